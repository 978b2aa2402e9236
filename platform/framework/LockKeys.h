#pragma once
// The toggle state of the lock keys as the windowing system keeps it: on X11 the keyboard
// extension's named indicators ("Caps Lock", "Num Lock", "Scroll Lock", "Kana"). Where no
// such state is offered (Wayland, the offscreen platform) the state is unknown.

#include <optional>

namespace platform {

enum class LockKey { Caps, Num, Scroll, Kana };

// Whether the lock is toggled on; nothing when the windowing system does not tell.
std::optional<bool> IsLockKeyOn(LockKey key);

}  // namespace platform

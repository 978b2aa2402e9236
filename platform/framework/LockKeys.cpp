#include "LockKeys.h"

#include <QGuiApplication>

// Xlib's headers define macros (None, Bool, Status) that clash with Qt's names: they come last.
#include <X11/XKBlib.h>

namespace platform {
namespace {

const char* IndicatorName(LockKey key) {
  switch (key) {
    case LockKey::Caps: return "Caps Lock";
    case LockKey::Num: return "Num Lock";
    case LockKey::Scroll: return "Scroll Lock";
    case LockKey::Kana: return "Kana";
  }
  return "";
}

}  // namespace

std::optional<bool> IsLockKeyOn(LockKey key) {
  const auto* x11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return std::nullopt;
  // A keymap without the indicator has no such lock, which is never on. Xlib keeps the atoms
  // it has seen, so asking again costs no round trip.
  const Atom name = XInternAtom(display, IndicatorName(key), True);
  Bool on = False;
  if (name == None || !XkbGetNamedIndicator(display, name, nullptr, &on, nullptr, nullptr))
    return false;
  return on != False;
}

}  // namespace platform

#pragma once
// The colour that the drawing primitives and everything above them pass around: 0x00BBGGRR,
// red in the low byte. Nothing here knows Qt; QtColor.h converts to and from Qt's colours.

#include <cstdint>

namespace platform {

// A colour as 0x00BBGGRR.
using ColorRef = std::uint32_t;

constexpr ColorRef MakeColorRef(int red, int green, int blue) {
  return static_cast<ColorRef>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

}  // namespace platform

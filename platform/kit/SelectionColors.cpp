/*
 * Converts a colour to hue, lightness and saturation, scales it and converts it back for the
 * inactive selection background. The text colour instead scales each byte channel directly.
 */
#include "SelectionColors.h"

#include <algorithm>
#include <cmath>

#include "draw/QtColor.h"

namespace platform {

namespace {

struct Hls {
  double hue;  // 0 to 1, a whole turn
  double lightness;
  double saturation;
};

double Channel(ColorRef color, int shift) { return ((color >> shift) & 0xFF) / 255.0; }

Hls ToHls(ColorRef color) {
  const double red = Channel(color, 0);
  const double green = Channel(color, 8);
  const double blue = Channel(color, 16);
  const double high = std::max({red, green, blue});
  const double low = std::min({red, green, blue});
  // Lightness is the midpoint of the highest and lowest channels; a grey (range 0) keeps hue and
  // saturation at 0.
  Hls hls{0.0, (high + low) / 2.0, 0.0};
  const double range = high - low;
  if (range == 0.0) return hls;
  hls.saturation = hls.lightness <= 0.5 ? range / (high + low) : range / (2.0 - high - low);
  double hue;
  // The hue comes in sixths of a turn, chosen by which channel is highest. For example, red 255
  // and blue 128 give (0 - 0.5) / 1 = -0.5, divided by 6 that is -0.083, wrapped to 0.917.
  if (high == red) {
    hue = (green - blue) / range;
  } else if (high == green) {
    hue = 2.0 + (blue - red) / range;
  } else {
    hue = 4.0 + (red - green) / range;
  }
  hue /= 6.0;
  hls.hue = hue < 0.0 ? hue + 1.0 : hue;
  return hls;
}

double HueToChannel(double p, double q, double hue) {
  // Hues arrive as hue ± 1/3 with hue in 0..1, so one wrap brings them back into range.
  if (hue < 0.0) hue += 1.0;
  if (hue > 1.0) hue -= 1.0;
  if (hue < 1.0 / 6.0) return p + (q - p) * 6.0 * hue;
  if (hue < 1.0 / 2.0) return q;
  if (hue < 2.0 / 3.0) return p + (q - p) * (2.0 / 3.0 - hue) * 6.0;
  return p;
}

ColorRef FromHls(const Hls& hls) {
  double red = hls.lightness;
  double green = hls.lightness;
  double blue = hls.lightness;
  if (hls.saturation != 0.0) {
    const double q = hls.lightness <= 0.5
                         ? hls.lightness * (1.0 + hls.saturation)
                         : hls.lightness + hls.saturation - hls.lightness * hls.saturation;
    const double p = 2.0 * hls.lightness - q;
    red = HueToChannel(p, q, hls.hue + 1.0 / 3.0);
    green = HueToChannel(p, q, hls.hue);
    blue = HueToChannel(p, q, hls.hue - 1.0 / 3.0);
  }
  const auto toByte = [](double channel) {
    // Clamping before rounding keeps each channel within 0..255.
    return static_cast<int>(std::lround(std::clamp(channel, 0.0, 1.0) * 255.0));
  };
  return MakeColorRef(toByte(red), toByte(green), toByte(blue));
}

}  // namespace

ColorRef InactiveSelectionBackColor(ColorRef selBackColor) {
  Hls hls = ToHls(selBackColor);
  // A lightness of 0.5 becomes 0.55, while 0.95 caps at 1.0 and gives white.
  hls.lightness = std::min(1.0, hls.lightness * 1.1);
  hls.saturation = std::min(1.0, hls.saturation * 1.1);
  return FromHls(hls);
}

ColorRef InactiveSelectionTextColor(ColorRef selTextColor) {
  const auto brighter = [&](int shift) {
    // With integer division, 200 gives 220, 240 caps at 255, and channels below 10 stay as they
    // are.
    return std::min(255, static_cast<int>((selTextColor >> shift) & 0xFF) * 110 / 100);
  };
  return MakeColorRef(brighter(0), brighter(8), brighter(16));
}

}  // namespace platform

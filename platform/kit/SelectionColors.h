#pragma once
// The colours of a selection in a window without the keyboard focus, derived from the active
// selection colours so that they follow the system's highlight: the background a little lighter
// and more saturated, the text channels a tenth brighter.

#include "ColorTables.h"

namespace platform {

// Lightness and saturation (hue, lightness, saturation each from 0 to 1) times 1.1, capped at
// 1.0, hue kept; each channel of the result rounded to the nearest integer.
ColorRef InactiveSelectionBackColor(ColorRef selBackColor);
// Each channel times 110 / 100 (integer division), capped at 255.
ColorRef InactiveSelectionTextColor(ColorRef selTextColor);

}  // namespace platform

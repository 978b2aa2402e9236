#pragma once
// Conversions between the 0x00BBGGRR colours (ColorRef.h) and Qt's.

#include <QColor>

#include "ColorRef.h"

namespace platform {

inline QColor ToQColor(ColorRef color) {
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

inline ColorRef FromQColor(const QColor& color) {
  return MakeColorRef(color.red(), color.green(), color.blue());
}

}  // namespace platform

#pragma once
// The toolbar's button images, drawn in code in the look of the classic 16-colour toolbars.

#include <QImage>
#include <QSize>

inline constexpr QSize kToolbarButtonSize(16, 15);
inline constexpr int kToolbarImageCount = 8;

// The 8 images side by side in button order (new, open, save, cut, copy, paste, print,
// about) on light gray, 128 x 15 pixels; every pixel is one of the 16 standard colours.
QImage DrawToolbarStrip();

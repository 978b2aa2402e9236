#pragma once
// The program's icon, drawn in code: a round blue badge with a white and red train.

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QString>
#include <array>

// The sizes the icon carries, largest first. Sizes up to 32 get a plainer picture that stays
// readable in a handful of pixels.
inline constexpr std::array<int, 6> kProgramIconSizes{256, 128, 64, 48, 32, 16};

// The picture at size x size pixels, on a transparent ground.
QImage DrawProgramIcon(int size);

// The icon with one image per size of kProgramIconSizes.
QIcon ProgramIcon();

// The picture as a PNG image of size x size pixels, for the desktop's icon theme (written at
// start for the file association, and at build time for installing); empty when the size is
// not positive.
QByteArray ProgramIconPng(int size);

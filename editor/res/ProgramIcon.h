#pragma once
// The program's icon, drawn in code: a round blue badge with a white and red train.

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

// Writes the picture as a PNG file of size x size pixels, for the desktop entry of the file
// association. Missing folders on the way are created; an existing file is replaced whole
// or not at all. False when the size is not positive or the file cannot be written.
bool WriteProgramIconPng(const QString& path, int size);

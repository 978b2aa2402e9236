/*
 * Draws the program icon with QPainter at any pixel size: sizes up to 32 use a plain picture laid
 * out on a 32-unit grid, larger sizes a detailed one on a 256-unit grid, and each is scaled to
 * fill the image. ProgramIcon puts one pixmap per listed size into a QIcon. ProgramIconPng encodes
 * one size as PNG bytes. Both draw through DrawProgramIcon, so every size shares one palette and
 * outline.
 */
#include "res/ProgramIcon.h"

#include <QBuffer>
#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

namespace {
const QColor kRim(255, 255, 255);
const QColor kRimShadow(20, 40, 90);
const QColor kSkyLight(80, 140, 215);
const QColor kSkyDark(20, 50, 125);
const QColor kGround(15, 35, 85);
const QColor kRail(205, 210, 220);
const QColor kBodyLight(255, 255, 255);
const QColor kBodyShade(218, 222, 232);
const QColor kOutline(45, 55, 80);
const QColor kRed(210, 30, 45);
const QColor kGlass(35, 45, 75);
const QColor kWheel(55, 60, 72);
const QColor kLamp(255, 240, 170);

// The detailed picture, on a 256 x 256 grid.
void DrawDetailedBadge(QPainter& p) {
  const QPointF center(128, 128);
  p.setPen(Qt::NoPen);
  p.setBrush(kRimShadow);
  // The dark disc of radius 126 under the white disc of radius 121 leaves a 5-unit shadow ring
  // outside the white rim.
  p.drawEllipse(center, 126, 126);
  p.setBrush(kRim);
  p.drawEllipse(center, 121, 121);

  QPainterPath face;
  face.addEllipse(center, 110, 110);
  // The face clip stays in force for everything after it, so the sky, ground, rail and train never
  // cross the white rim.
  p.setClipPath(face);
  QRadialGradient sky(QPointF(100, 80), 190);
  sky.setColorAt(0, kSkyLight);
  sky.setColorAt(1, kSkyDark);
  p.fillRect(QRectF(0, 0, 256, 256), sky);
  // The rail band (y 184 to 190) is drawn after the ground (from 186), so it covers the ground's
  // top 4 units.
  p.fillRect(QRectF(0, 186, 256, 70), kGround);
  p.fillRect(QRectF(0, 184, 256, 6), kRail);

  // The train runs to the right; its tail leaves the badge at the left edge.
  QPainterPath body;
  // The body starts at x = -10, outside the face, so the face clip cuts the tail off at the
  // badge's left edge.
  body.moveTo(-10, 96);
  body.lineTo(150, 96);
  body.cubicTo(190, 96, 222, 124, 236, 168);
  body.lineTo(-10, 168);
  body.closeSubpath();

  // The wheels are drawn before the body, which ends at y 168, so of each wheel (y 166 to 186)
  // only the part below the body shows.
  for (int x : {30, 62, 150, 182}) {
    p.setBrush(kWheel);
    p.drawEllipse(QPointF(x, 176), 10, 10);
  }

  QLinearGradient shade(0, 96, 0, 168);
  shade.setColorAt(0, kBodyLight);
  shade.setColorAt(1, kBodyShade);
  p.setBrush(shade);
  p.drawPath(body);

  // save and restore keep the face clip for the lamp and outline; the intersected clip confines
  // stripe, skirt and windows to the body.
  p.save();
  p.setClipPath(body, Qt::IntersectClip);
  p.fillRect(QRectF(-10, 136, 256, 13), kRed);  // the stripe
  p.fillRect(QRectF(-10, 157, 256, 12), kRed);  // the skirt
  p.setBrush(kGlass);
  for (int x : {8, 50, 92}) p.drawRoundedRect(QRectF(x, 108, 32, 20), 4, 4);
  QPolygonF windshield;
  windshield << QPointF(146, 106) << QPointF(180, 108) << QPointF(206, 130) << QPointF(146, 130);
  p.drawPolygon(windshield);
  p.restore();

  p.setBrush(kLamp);
  p.drawEllipse(QPointF(224, 150), 4, 4);
  p.setBrush(Qt::NoBrush);
  // The outline is drawn last and with no brush, so it lies over the edges of the stripe and
  // windows without filling the body again.
  p.setPen(QPen(kOutline, 3));
  p.drawPath(body);
}

// The plain picture, on a 32 x 32 grid: badge, body, stripe, window band, rail.
void DrawSimpleBadge(QPainter& p) {
  const QPointF center(16, 16);
  p.setPen(Qt::NoPen);
  p.setBrush(kRim);
  p.drawEllipse(center, 15.5, 15.5);
  p.setBrush(kSkyDark);
  p.drawEllipse(center, 13.5, 13.5);

  QPainterPath face;
  face.addEllipse(center, 13.5, 13.5);
  p.setClipPath(face);
  p.fillRect(QRectF(0, 22, 32, 2), kRail);

  QPainterPath body;
  body.moveTo(0, 10);
  body.lineTo(19, 10);
  body.quadTo(27, 11, 30, 21);
  body.lineTo(0, 21);
  body.closeSubpath();
  p.fillPath(body, kBodyLight);
  p.setClipPath(body, Qt::IntersectClip);
  p.fillRect(QRectF(0, 16, 32, 3), kRed);
  p.fillRect(QRectF(3, 12, 15, 2.5), kGlass);
}
}  // namespace

QImage DrawProgramIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool plain = size <= 32;
  // For example, size 64 gives 64 / 256 = 0.25, size 48 gives 0.1875, and size 16 gives 16 / 32 =
  // 0.5.
  const qreal scale = size / (plain ? 32.0 : 256.0);
  painter.scale(scale, scale);
  if (plain) {
    DrawSimpleBadge(painter);
  } else {
    DrawDetailedBadge(painter);
  }
  return image;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : kProgramIconSizes) icon.addPixmap(QPixmap::fromImage(DrawProgramIcon(size)));
  return icon;
}

QByteArray ProgramIconPng(int size) {
  // A non-positive size returns before any image is made; a failed PNG encoding also yields an
  // empty array.
  if (size <= 0) return {};
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!DrawProgramIcon(size).save(&buffer, "PNG")) return {};
  return png;
}

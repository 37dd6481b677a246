#pragma once
// How drawing texts are measured and set, the same on every device. A font engine sets a font at a
// whole number of pixels with advances to match, so at a screen's few pixels a text came out several
// per cent longer or shorter than on paper. Every face is therefore laid out once at a large
// reference size, where its advances are its design advances, and scaled from there to the size
// asked: the renderer draws it so, and whoever places texts measures it so.

#include "platform/cad/drawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>

namespace cad {

struct TextFace {
  explicit TextFace(const QString& family);

  QFont font;  // at the reference size, unhinted and unkerned
  QFontMetricsF metrics;
  double capHeight;  // a capital's height at the reference size, in pixels
  double raise;      // how far the face's baseline sits above the drawing's, in pixels at the reference size
};

// The face of that installed family at the reference size, made once per family.
const TextFace& TextFaceOf(const QString& family);

// The installed family a text of `drawing` is set in: that of its style's font.
QString TextFamily(const Drawing& drawing, const TextShape& text);

// The length of `value` set in `family` with capitals `height` high and no width factor, in the units
// of `height`: the advance the renderer gives it on screen and on paper alike.
double TextAdvance(const QString& family, double height, const QString& value);

}  // namespace cad

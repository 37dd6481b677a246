#pragma once
// How long drawing texts are, the same on every device. A font engine sets a font at a whole number
// of pixels with advances to match, so at a screen's few pixels a text came out several per cent
// longer or shorter than on paper. Texts are therefore measured in each face laid out once at a
// large reference size, where its advances are its design advances: the renderer places and scales
// them by that length, and whoever places texts measures them so.

#include "platform/cad/drawing.h"

#include <QCache>
#include <QFont>
#include <QFontMetricsF>
#include <QString>

namespace cad {

struct TextFace {
  explicit TextFace(const QString& family);

  // The advance of `value` at the reference size, in pixels. A page repeats its values and is set
  // again at every zoom, so the last few thousand are kept rather than laid out afresh each time.
  double Advance(const QString& value) const;

  QFont font;  // at the reference size, unhinted and unkerned
  QFontMetricsF metrics;
  double capHeight;  // a capital's height at the reference size, in pixels
  double raise;      // how far the face's baseline sits above the drawing's, in pixels at the reference size

 private:
  mutable QCache<QString, double> advances_;
};

// The face of that installed family at the reference size, made once per family. Faces are made and
// used on the user-interface thread only.
const TextFace& TextFaceOf(const QString& family);

// The installed family a text of `drawing` is set in: that of its style's font.
QString TextFamily(const Drawing& drawing, const TextShape& text);

// The length of `value` set in `family` with capitals `height` high and no width factor, in the units
// of `height`: the advance the renderer gives it on screen and on paper alike.
double TextAdvance(const QString& family, double height, const QString& value);

}  // namespace cad

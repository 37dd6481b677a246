#pragma once
// How long drawing texts are, the same on every device. A font engine sets a font at a whole number
// of pixels with advances to match, so at a screen's few pixels a text came out several per cent
// longer or shorter than on paper. Texts are therefore measured in each face at a large reference
// size, where its advances are its design advances: the renderer places and scales them by that
// length, and whoever places texts measures them so.
//
// The faces are set unkerned and unshaped (only scripts that cannot do without it are shaped), on
// screen and paper as when measured, so a text of characters that stand alone (Hangul
// syllables, Latin, digits, punctuation: no combining marks, conjoining jamo, complex scripts or
// control characters) is exactly as long as the sum of its characters' advances. Each face keeps
// those advances as they are first asked for, and such a text is measured by adding them up: a big
// survey's values are new on every page and every plot, and laying each out at the reference size
// cost more than drawing it. Any other text, or one with a character the face lacks and takes from
// another font, is laid out whole.

#include "platform/cad/drawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QRectF>
#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace cad {

struct TextFace {
  explicit TextFace(const QString& family);

  // The advance of `value` at the reference size, in pixels, as the font engine lays it out.
  double Advance(const QString& value) const;

  // Where the ink of `value` lies at the reference size, in pixels from the left end of the face's
  // baseline, y downwards. Kept once measured: the texts measured are a page's own, the same on every
  // build of the page.
  QRectF Ink(const QString& value) const;

  QFont font;  // at the reference size, unhinted, unkerned and unshaped; the renderer draws with its copies
  QFontMetricsF metrics;
  double capHeight;  // a capital's height at the reference size, in pixels
  double raise;      // how far the face's baseline sits above the drawing's, in pixels at the reference size
  double ascent;     // the most the face reaches above its baseline and below it, in pixels at the
  double descent;    // reference size

 private:
  // The advance of a UTF-16 code unit that is set alone in this face, or a negative value when a
  // text holding it must be laid out whole.
  double UnitAdvance(char16_t unit) const;

  QRawFont raw_;  // the face itself, without the fonts that stand in for characters it lacks
  // Advances of code units by their high and low byte, a block of 256 made when one of them is first
  // asked for; a block marks the advances not asked for yet.
  using Block = std::array<double, 256>;
  mutable std::array<std::unique_ptr<Block>, 256> units_;
  mutable QHash<QString, QRectF> inks_;
};

// The face of that installed family at the reference size, made once per family. Faces are made and
// used on the user-interface thread only.
const TextFace& TextFaceOf(const QString& family);

// The installed family a text of `drawing` is set in: that of its style's font.
QString TextFamily(const Drawing& drawing, const TextShape& text);

// The length of `value` set in `family` with capitals `height` high and no width factor, in the units
// of `height`: the advance the renderer gives it on screen and on paper alike.
double TextAdvance(const QString& family, double height, const QString& value);
double TextAdvance(const TextFace& face, double height, const QString& value);

// How far the middle of the capitals of a text set in `family` lies above its anchor, by its
// vertical alignment as the renderer sets it: half its height above a baseline, at a middle, half
// its height below a top, and above a bottom (the lowest the face reaches) by the face's descent too.
// Texts fitted between two points have their anchor on the baseline.
double CapitalsMiddleAboveAnchor(const QString& family, const TextShape& text);

// How far the ink of a text set in `family` with capitals `height` high can reach above and below
// the middle of its capitals: the face's ascent and descent, which hold every character it sets.
struct LineReach {
  double above = 0.0;
  double below = 0.0;
};
LineReach TextLineReach(const QString& family, double height);
LineReach TextLineReach(const TextFace& face, double height);

// Where the ink of `text` of `drawing` lies on the drawing, as the renderer sets it (its face,
// alignment, width factor and rotation, and the points of a text fitted between two): nullopt for a
// text without ink.
std::optional<Extents> TextInk(const Drawing& drawing, const TextShape& text);

}  // namespace cad

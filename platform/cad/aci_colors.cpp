/*
 * Builds the colour-index palette once, on first use, and answers both ways: index to colour by
 * table lookup, and colour to index by a nearest-colour search over squared RGB distance. Both
 * directions read the same table, so a colour taken from an index maps back to an index drawing
 * that same colour.
 */
#include "platform/cad/aci_colors.h"

#include <QColor>

#include <array>
#include <cmath>

namespace cad {
namespace {

// 1..9 are named colours; 10..249 run through 24 hues in steps of 15 degrees, each in five
// brightnesses, full and half saturated; 250..255 are greys.
std::array<QRgb, 256> MakePalette() {
  std::array<QRgb, 256> p{};
  p[0] = qRgb(0, 0, 0);
  p[1] = qRgb(255, 0, 0);
  p[2] = qRgb(255, 255, 0);
  p[3] = qRgb(0, 255, 0);
  p[4] = qRgb(0, 255, 255);
  p[5] = qRgb(0, 0, 255);
  p[6] = qRgb(255, 0, 255);
  p[7] = qRgb(0, 0, 0);
  p[8] = qRgb(128, 128, 128);
  p[9] = qRgb(192, 192, 192);
  constexpr std::array<int, 5> kValues = {255, 204, 153, 127, 76};
  for (int i = 10; i < 250; ++i) {
    // Each hue owns ten consecutive indexes; e.g. i = 25 gives hue (15 / 10) * 15 = 15, step 5,
    // value kValues[2] = 153, and saturation 127 because the step is odd.
    const int hue = ((i - 10) / 10) * 15;
    const int step = (i - 10) % 10;
    const int value = kValues[static_cast<std::size_t>(step / 2)];
    const int saturation = step % 2 == 0 ? 255 : 127;
    p[static_cast<std::size_t>(i)] = QColor::fromHsv(hue, saturation, value).rgb();
  }
  constexpr std::array<int, 6> kGreys = {51, 91, 132, 173, 214, 255};
  for (int i = 250; i < 256; ++i) {
    const int g = kGreys[static_cast<std::size_t>(i - 250)];
    p[static_cast<std::size_t>(i)] = qRgb(g, g, g);
  }
  return p;
}

const std::array<QRgb, 256>& Palette() {
  static const std::array<QRgb, 256> palette = MakePalette();
  return palette;
}

}  // namespace

QRgb AciColor(int index) {
  if (index < 1 || index > 255) return qRgb(0, 0, 0);
  return Palette()[static_cast<std::size_t>(index)];
}

int AciFromRgb(QRgb rgb) {
  const int r = qRed(rgb), g = qGreen(rgb), b = qBlue(rgb);
  // Pure black and pure white return 7 here; the search skips 7 and never looks at 0, so only
  // these two colours give 7.
  if ((r == 0 && g == 0 && b == 0) || (r == 255 && g == 255 && b == 255)) return 7;
  int best = 7;
  long bestDistance = -1;
  for (int i = 1; i < 256; ++i) {
    if (i == 7) continue;
    const QRgb c = Palette()[static_cast<std::size_t>(i)];
    const long dr = qRed(c) - r, dg = qGreen(c) - g, db = qBlue(c) - b;
    const long d = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lower index on ties: qRgb(255, 0, 0) matches both 1 and 10
    // exactly and gives 1.
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

}  // namespace cad

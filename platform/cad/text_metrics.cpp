#include "platform/cad/text_metrics.h"

#include "platform/cad/cad_fonts.h"

#include <map>

namespace cad {
namespace {

// Large enough that the font engine's rounding of advances to 1/64 pixel is lost in the fourth
// decimal, small enough for any face.
constexpr int kReferencePixels = 1024;
// Values kept per face: more than the texts of a few book pages.
constexpr int kKeptAdvances = 8192;

QFont ReferenceFont(const QString& family) {
  QFont font(family);
  font.setPixelSize(kReferencePixels);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  return font;
}

}  // namespace

TextFace::TextFace(const QString& family)
    : font(ReferenceFont(family)),
      metrics(font),
      capHeight(CapBoxOf(family).height * kReferencePixels),
      raise(CapBoxOf(family).belowBaseline * kReferencePixels),
      advances_(kKeptAdvances) {}

double TextFace::Advance(const QString& value) const {
  if (const double* kept = advances_.object(value)) return *kept;
  const double advance = metrics.horizontalAdvance(value);
  advances_.insert(value, new double(advance));
  return advance;
}

const TextFace& TextFaceOf(const QString& family) {
  // A map: the faces handed out must stay where they are when another one is made.
  static std::map<QString, TextFace> faces;
  auto it = faces.find(family);
  if (it == faces.end()) it = faces.try_emplace(family, family).first;
  return it->second;
}

QString TextFamily(const Drawing& drawing, const TextShape& text) {
  if (text.style >= 0 && static_cast<std::size_t>(text.style) < drawing.Styles().size()) {
    const TextStyle& style = drawing.Styles()[static_cast<std::size_t>(text.style)];
    return FontFamilyFor(style.fontName.isEmpty() ? style.primaryFont : style.fontName);
  }
  return kKoreanFace;
}

double TextAdvance(const QString& family, double height, const QString& value) {
  const TextFace& face = TextFaceOf(family);
  return face.Advance(value) * height / face.capHeight;
}

}  // namespace cad

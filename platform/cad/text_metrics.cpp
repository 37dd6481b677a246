#include "platform/cad/text_metrics.h"

#include "platform/cad/cad_fonts.h"

#include <map>

namespace cad {
namespace {

// Large enough that the font engine's rounding of advances to 1/64 pixel is lost in the fourth
// decimal, small enough for any face.
constexpr int kReferencePixels = 1024;

// Marks in a block of unit advances.
constexpr double kNotAskedYet = -2.0;
constexpr double kLaidOutWhole = -1.0;

QFont ReferenceFont(const QString& family) {
  QFont font(family);
  font.setPixelSize(kReferencePixels);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  // No ligatures or other substitutions where a script does not need them: a text is then set glyph
  // by glyph, as it is measured, by every size of the face the renderer draws with.
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

// Conjoining jamo make syllables with their neighbours when a text is shaped.
bool IsConjoiningJamo(char16_t unit) {
  return (unit >= 0x1100 && unit <= 0x11FF) || (unit >= 0xA960 && unit <= 0xA97F) ||
         (unit >= 0xD7B0 && unit <= 0xD7FF);
}

// Whether a code unit's advance in a text is its advance alone: not half of a pair, no mark or
// control that acts on its neighbours, and of a script the font engine sets without shaping.
bool SetsAlone(char16_t unit) {
  const QChar c(unit);
  if (c.isSurrogate() || IsConjoiningJamo(unit)) return false;
  switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return false;
    default:
      break;
  }
  switch (c.script()) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Hangul:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Bopomofo:
      return true;
    default:
      return false;
  }
}

}  // namespace

TextFace::TextFace(const QString& family)
    : font(ReferenceFont(family)),
      metrics(font),
      capHeight(CapBoxOf(family).height * kReferencePixels),
      raise(CapBoxOf(family).belowBaseline * kReferencePixels),
      raw_(QRawFont::fromFont(font)) {}

double TextFace::UnitAdvance(char16_t unit) const {
  std::unique_ptr<Block>& block = units_[unit >> 8];
  if (!block) {
    block = std::make_unique<Block>();
    block->fill(kNotAskedYet);
  }
  double& advance = (*block)[unit & 0xFF];
  if (advance == kNotAskedYet) {
    // A character the face lacks is set in whichever font stands in for it in the script of the text
    // around it, so its advance alone may not be its advance there.
    const QChar c(unit);
    advance = SetsAlone(unit) && raw_.supportsCharacter(c) ? metrics.horizontalAdvance(QString(c)) : kLaidOutWhole;
  }
  return advance;
}

double TextFace::Advance(const QString& value) const {
  // Advances are whole 1/64 pixels, so their sum is exact.
  double sum = 0.0;
  for (const QChar c : value) {
    const char16_t unit = c.unicode();
    const Block* block = units_[unit >> 8].get();
    double advance = block ? (*block)[unit & 0xFF] : kNotAskedYet;
    if (advance < 0.0) advance = UnitAdvance(unit);
    if (advance == kLaidOutWhole) return metrics.horizontalAdvance(value);
    sum += advance;
  }
  return sum;
}

const TextFace& TextFaceOf(const QString& family) {
  // A map: the faces handed out must stay where they are when another one is made.
  static std::map<QString, TextFace> faces;
  // The texts of a page or a plot are set in one face or two, one after the other.
  static const std::pair<const QString, TextFace>* last = nullptr;
  if (last && last->first == family) return last->second;
  auto it = faces.find(family);
  if (it == faces.end()) it = faces.try_emplace(family, family).first;
  last = &*it;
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

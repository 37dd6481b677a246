#include "platform/cad/text_metrics.h"

#include "platform/cad/cad_fonts.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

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

bool FittedBetweenTwoPoints(const TextShape& text) {
  return text.hAlign == kAlignAligned || text.hAlign == kAlignFit;
}

}  // namespace

TextFace::TextFace(const QString& family)
    : font(ReferenceFont(family)),
      metrics(font),
      capHeight(CapBoxOf(family).height * kReferencePixels),
      raise(CapBoxOf(family).belowBaseline * kReferencePixels),
      ascent(metrics.ascent()),
      descent(metrics.descent()),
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

QRectF TextFace::Ink(const QString& value) const {
  const auto found = inks_.constFind(value);
  if (found != inks_.constEnd()) return *found;
  // Its outline as the font engine lays the text out, a run for each font and script it takes: the
  // metrics' own tight rectangle joins such runs' heights wrongly.
  QPainterPath outline;
  outline.addText(QPointF(0.0, 0.0), font, value);
  return *inks_.insert(value, outline.boundingRect());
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
  return TextAdvance(TextFaceOf(family), height, value);
}

double TextAdvance(const TextFace& face, double height, const QString& value) {
  return face.Advance(value) * height / face.capHeight;
}

double CapitalsMiddleAboveAnchor(const QString& family, const TextShape& text) {
  const double h = text.height;
  if (FittedBetweenTwoPoints(text)) return h / 2.0;
  switch (text.hAlign == kAlignMiddle ? kAlignVMiddle : text.vAlign) {
    case kAlignVMiddle: return 0.0;
    case kAlignTop: return -h / 2.0;
    case kAlignBottom: {
      const TextFace& face = TextFaceOf(family);
      return (face.descent - face.raise) * h / face.capHeight + h / 2.0;
    }
    default: return h / 2.0;
  }
}

LineReach TextLineReach(const QString& family, double height) { return TextLineReach(TextFaceOf(family), height); }

LineReach TextLineReach(const TextFace& face, double height) {
  const double perPixel = height / face.capHeight;
  // The glyphs stand on a baseline raised by what the face's capitals reach below its own.
  return {(face.ascent + face.raise) * perPixel - height / 2.0, height / 2.0 + (face.descent - face.raise) * perPixel};
}

std::optional<Extents> TextInk(const Drawing& drawing, const TextShape& t) {
  if (t.value.isEmpty() || !(t.height > 0.0)) return std::nullopt;
  const TextFace& face = TextFaceOf(TextFamily(drawing, t));
  const QRectF ink = face.Ink(t.value);
  if (ink.isEmpty()) return std::nullopt;
  const double advance = face.Advance(t.value);  // at the reference size
  const bool twoPoints = FittedBetweenTwoPoints(t);
  const bool byItsEnd = twoPoints || t.hAlign == kAlignCenter || t.hAlign == kAlignMiddle || t.hAlign == kAlignRight;
  if (byItsEnd && !(advance > 0.0)) return std::nullopt;  // nothing the renderer could place

  double height = t.height;
  double widthFactor = t.widthFactor > 0.0 ? t.widthFactor : 1.0;
  double rotation = t.rotation * std::numbers::pi / 180.0;
  const Vec3& anchor = t.UsesAlignmentPoint() && !twoPoints ? t.alignment : t.insertion;
  double along = 0.0;  // from the anchor to the baseline's left end, in pixels at the reference size
  double down = 0.0;   // from the anchor down to the baseline
  if (twoPoints) {
    const double length = std::hypot(t.alignment.x - t.insertion.x, t.alignment.y - t.insertion.y);
    if (length > 0.0) {
      rotation = std::atan2(t.alignment.y - t.insertion.y, t.alignment.x - t.insertion.x);
      const double setLength = advance * height / face.capHeight;
      // Fitted: the width follows the points. Aligned: the height does, the width factor stays.
      if (t.hAlign == kAlignFit) widthFactor = length / setLength;
      else height *= length / (setLength * widthFactor);
    }
  } else {
    if (t.hAlign == kAlignCenter || t.hAlign == kAlignMiddle) along = -advance / 2.0;
    else if (t.hAlign == kAlignRight) along = -advance;
    switch (t.hAlign == kAlignMiddle ? kAlignVMiddle : t.vAlign) {
      case kAlignBottom: down = face.raise - face.descent; break;
      case kAlignVMiddle: down = face.capHeight / 2.0; break;
      case kAlignTop: down = face.capHeight; break;
      default: break;
    }
  }
  const double perPixel = height / face.capHeight;
  const double c = std::cos(rotation), s = std::sin(rotation);
  Extents box{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
              -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
  for (const double x : {ink.left(), ink.right()}) {
    for (const double y : {ink.top(), ink.bottom()}) {
      // Along the baseline and upwards from it, in drawing units; then turned about the anchor.
      const double u = (along + x) * widthFactor * perPixel;
      const double v = -(down - face.raise + y) * perPixel;
      const double px = anchor.x + u * c - v * s, py = anchor.y + u * s + v * c;
      box.Left = std::min(box.Left, px);
      box.Right = std::max(box.Right, px);
      box.Bottom = std::min(box.Bottom, py);
      box.Top = std::max(box.Top, py);
    }
  }
  return box;
}

}  // namespace cad

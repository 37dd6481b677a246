#include "platform/cad/text_metrics.h"

#include "platform/cad/cad_fonts.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <tuple>
#include <vector>

namespace cad {
namespace {

struct TextCase {
  const char* what;
  const char16_t* value;
  bool ofASurvey;  // of the characters a survey's values are made of, each set alone
};

// Values as the plot and the books set them, and characters that make a text be laid out whole.
const TextCase kTexts[] = {
    {"empty", u"", true},
    {"Hangul point name", u"경계보조12", true},
    {"Hangul with a hyphen and digits", u"도근-1234", true},
    {"digits and a decimal point", u"545321.0450", true},
    {"Latin with ligature and kerning pairs", u"Office fifl AVATAR Ta To WA", true},
    {"punctuation", u"()[],.;:-+/~*%#&", true},
    {"degrees, minutes, seconds", u"127°01'32.3256\"", true},
    {"mixed, with spaces", u"127°01'32.3256\" 경계보조12 GRS80", true},
    {"Hangul compatibility jamo", u"ㄱㅏ", true},
    {"a character the face lacks", u"점☃12", false},
    {"a surrogate pair", u"점𝐀12", false},
    {"a combining mark", u"cafe\u0301", false},
    {"conjoining jamo", u"\u1100\u1161\u11A8", false},
    {"a tab", u"1\t2", false},
};

class TextFaceAdvanceTest : public ::testing::TestWithParam<TextCase> {};

// Whichever way a value is measured, it is as long as the font engine lays it out whole.
TEST_P(TextFaceAdvanceTest, IsTheAdvanceOfTheWholeText) {
  const TextFace& face = TextFaceOf(kKoreanFace);
  const QString value = QString::fromUtf16(GetParam().value);
  const double whole = face.metrics.horizontalAdvance(value);
  EXPECT_EQ(face.Advance(value), whole);
  // Again, with every character's advance known.
  EXPECT_EQ(face.Advance(value), whole);
  if (!value.isEmpty()) {
    EXPECT_GT(whole, 0.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Values, TextFaceAdvanceTest, ::testing::ValuesIn(kTexts),
                         [](const ::testing::TestParamInfo<TextCase>& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

TEST(TextFaceTest, TheFallbackCaseIsACharacterTheFaceLacks) {
  const QRawFont raw = QRawFont::fromFont(TextFaceOf(kKoreanFace).font);
  EXPECT_FALSE(raw.supportsCharacter(QChar(u'☃')));
  EXPECT_TRUE(raw.supportsCharacter(QChar(u'경')));
}

// The glyphs of `value` laid out in `font`, each at its pen position, from left to right (the layout
// hands them out in runs of a script each).
std::vector<std::tuple<qreal, qreal, quint32>> Glyphs(const QFont& font, const QString& value) {
  QTextLayout layout(value, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  std::vector<std::tuple<qreal, qreal, quint32>> glyphs;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size(); ++i) glyphs.emplace_back(positions[i].x(), positions[i].y(), indexes[i]);
  }
  std::sort(glyphs.begin(), glyphs.end());
  return glyphs;
}

// The face is set without shaping so that a text is drawn glyph by glyph as it is measured: for the
// values of a survey that leaves every glyph and its place as shaping would have set them, at the
// reference size and at the whole pixel sizes the renderer draws with.
TEST(TextFaceTest, SettingWithoutShapingChangesNoGlyphOfASurveysValues) {
  const TextFace& face = TextFaceOf(kKoreanFace);
  for (const int pixels : {1024, 7, 12, 31}) {
    QFont unshaped = face.font;
    unshaped.setPixelSize(pixels);
    QFont shaped = unshaped;
    shaped.setStyleStrategy(QFont::PreferDefault);
    for (const TextCase& c : kTexts) {
      if (!c.ofASurvey) continue;
      const QString value = QString::fromUtf16(c.value);
      EXPECT_EQ(Glyphs(unshaped, value), Glyphs(shaped, value)) << c.what << " at " << pixels << " pixels";
    }
  }
}

}  // namespace
}  // namespace cad

// The cover page: the eight cover texts written into the placeholders of the template loaded once,
// fill after fill.
#include "book_pages_support.h"

#include "main/input_page.h"
#include "main/table_cells.h"
#include "platform/cad/text_metrics.h"

#include <array>

namespace book_pages_test {
namespace {

using CoverTexts = std::array<QString, data::DiF01::kTextCount>;

class CoverPageTest : public BookPagesTest {
 protected:
  static void Fill(app::TF1& w, const CoverTexts& texts) {
    for (int i = 0; i < data::DiF01::kTextCount; ++i) w.Document().CoverHeader.Text[i] = texts[i];
    w.FillCoverPage();
  }

  // The text of each cover placeholder "A001" to "A008", and how many texts each layer holds.
  static void ExpectCover(const frame::TframePaintBox* view, const CoverTexts& texts) {
    for (int i = 0; i < data::DiF01::kTextCount; ++i) {
      const QString layer = QStringLiteral("A%1").arg(i + 1, 3, 10, QLatin1Char('0'));
      SCOPED_TRACE(layer.toStdString());
      const QString expected = i == 3 ? texts[i] + QStringLiteral(" 지구") : texts[i];
      EXPECT_EQ(LayerText(view, layer), expected);
      EXPECT_EQ(Texts(view, layer).size(), 1u);
    }
  }
};

TEST_F(CoverPageTest, EveryFillReplacesTheTextsOfTheFillBefore) {
  const CoverTexts full{QStringLiteral("기초측량"), QStringLiteral("이동측량"), QStringLiteral("충청남도 공주시"),
                        QStringLiteral("웅진"),     QStringLiteral("2024년      05월     14일"),
                        QStringLiteral("홍길동"),   QStringLiteral("2024년      05월     20일"),
                        QStringLiteral("김검사")};
  const CoverTexts empty{};
  CoverTexts some = full;
  some[2] = QString();
  some[3] = QString();
  some[7] = QStringLiteral("이검사");
  struct Case {
    const char* name;
    CoverTexts first;
    CoverTexts second;
  };
  const Case cases[] = {
      {"filled, then filled anew", full, some},
      {"empty, then filled", empty, full},
      {"filled, then empty", full, empty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto w = Make();
    const cad::Drawing* cover = w->CoverView->GetCadImage();
    ASSERT_NE(cover, nullptr);
    ASSERT_EQ(TemplateOf(w->CoverView), QStringLiteral("f001.dll"));

    Fill(*w, c.first);
    ExpectCover(w->CoverView, c.first);
    Fill(*w, c.second);
    ExpectCover(w->CoverView, c.second);

    // Written in place: the template loaded at the first show is never loaded again.
    EXPECT_EQ(w->CoverView->GetCadImage(), cover);
    EXPECT_FALSE(w->CoverView->sgPaintBox()->isHidden());
  }
}

TEST_F(CoverPageTest, ResettingTheInputPageKeepsTheCoverOfTheLastCapture) {
  auto w = Make();
  data::InputPageValues values = w->InputPageWidget()->Values();
  values.e1_02 = QStringLiteral("웅진");
  values.e1_03 = QStringLiteral("홍길동");
  w->InputPageWidget()->Load(values);
  w->AdvGlowButton15Click();
  ASSERT_EQ(LayerText(w->CoverView, QStringLiteral("A004")), QStringLiteral("웅진 지구"));

  w->AdvGlowButton16Click();  // "자료 초기화"

  EXPECT_EQ(LayerText(w->CoverView, QStringLiteral("A004")), QStringLiteral("웅진 지구"));
  EXPECT_EQ(LayerText(w->CoverView, QStringLiteral("A006")), QStringLiteral("홍길동"));
}

// A cover whose location cell, ruled at x 60 and 140, holds its placeholder centred at x 100 and set
// narrower than its face by the template; the other placeholders stand free.
void WriteRuledCover(const QString& path) {
  cad::Drawing d;
  d.AddEntity(cad::Entity{cad::LineShape{{0, 0, 0}, {210, 297, 0}}, QStringLiteral("0")});
  d.AddEntity(cad::Entity{cad::LineShape{{60, 140, 0}, {60, 160, 0}}, QStringLiteral("0")});
  d.AddEntity(cad::Entity{cad::LineShape{{140, 140, 0}, {140, 160, 0}}, QStringLiteral("0")});
  for (const QString& layer : NumberedLayers(u'A', 1, 8)) {
    d.LayerByName(layer);
    cad::TextShape t;
    t.height = 3.0;
    t.hAlign = cad::kAlignCenter;
    t.vAlign = cad::kAlignVMiddle;
    t.alignment = {100.0, layer == u"A003" ? 150.0 : 250.0, 0.0};
    t.widthFactor = 0.8;
    d.AddEntity(cad::Entity{t, layer});
  }
  cad::SaveDxfFile(d, path);
}

TEST_F(CoverPageTest, ALocationWiderThanItsCellIsNarrowedAndOneThatFitsGoesBackToTheTemplateWidth) {
  WriteRuledCover(Path(QStringLiteral("f001.dll")));
  auto w = Make();
  CoverTexts texts{};
  auto location = [&w](const QString& value, CoverTexts& t) {
    t[2] = value;
    Fill(*w, t);
    const auto written = Texts(w->CoverView, QStringLiteral("A003"));
    return written.empty() ? cad::TextShape{} : written.front();
  };
  const QString wide = QStringLiteral("경상북도 포항시 남구 구룡포읍 구룡포리 산123-45번지 외 12필지");
  const QString narrow = QStringLiteral("포항시 구룡포읍");

  // The room about x 100: 40 to either rule less the gap.
  const cad::TextShape first = location(wide, texts);
  ASSERT_EQ(first.value, wide);
  EXPECT_LT(first.widthFactor, 0.8);
  const double room = 2.0 * (40.0 - app::TableRules::kGap);
  EXPECT_NEAR(cad::TextAdvance(cad::TextFamily(*w->CoverView->GetCadImage(), first), 3.0, wide) * first.widthFactor,
              room, 1e-9);
  EXPECT_EQ(first.alignment.x, 100.0);
  EXPECT_EQ(first.height, 3.0);

  EXPECT_EQ(location(narrow, texts).widthFactor, 0.8);
  EXPECT_EQ(location(wide, texts).widthFactor, first.widthFactor);

  // Too long for the least readable factor: set at that factor and lower, about the same middle, to
  // fill the room; a text that fits afterwards gets the template's height and factor back.
  const QString longest = wide + u' ' + wide + u' ' + wide;
  const cad::TextShape lowered = location(longest, texts);
  EXPECT_EQ(lowered.widthFactor, app::TableRules::kLeastWidthFactor);
  EXPECT_LT(lowered.height, 3.0);
  EXPECT_NEAR(cad::TextAdvance(cad::TextFamily(*w->CoverView->GetCadImage(), lowered), lowered.height, longest) *
                  lowered.widthFactor,
              room, 1e-9);
  EXPECT_EQ(lowered.alignment, first.alignment);
  const cad::TextShape again = location(narrow, texts);
  EXPECT_EQ(again.widthFactor, 0.8);
  EXPECT_EQ(again.height, 3.0);
  EXPECT_EQ(again.alignment, first.alignment);
  // The free placeholders keep the template's width, whatever they hold.
  EXPECT_EQ(Texts(w->CoverView, QStringLiteral("A004")).front().widthFactor, 0.8);
}

}  // namespace
}  // namespace book_pages_test

// The result book's pages: templates, header texts, and the nine table texts of every accepted point.
#include "book_pages_support.h"

#include "data/blank_text.h"
#include "data/checks.h"

namespace book_pages_test {
namespace {

// Layer that holds the result table's texts, as passed to Texts().
const QString kTable = QStringLiteral("C030");

// Grid3 with one row per name (an empty name is a row the table passes over); the cells of a row are
// "<name>.<column>", column 0 its number.
void FillGrid3(data::SurveyDocument& doc, const std::vector<QString>& names) {
  grid::StringGrid& g = doc.Grid3;
  // Row 0 is kept and the rows are rebuilt from 1; the count leaves one row after the last name.
  g.ClearRows(1);
  g.SetRowCount(static_cast<int>(names.size()) + 2);
  int filled = 0;
  for (std::size_t k = 0; k < names.size(); ++k) {
    const int row = static_cast<int>(k) + 1;
    g.SetCell(0, row, QString::number(row));
    g.SetCell(1, row, names[k]);
    // Each cell gets a distinct "<name>.<column>" text, so every table text can be traced to its
    // cell.
    for (int col = 2; col < data::kGrid3Columns; ++col) g.SetCell(col, row, QStringLiteral("%1.%2").arg(names[k]).arg(col));
    filled += data::IsFilled(names[k]);
  }
  // The total counts only names that IsFilled accepts. Going by the cases below, page one holds 17
  // points and each further page 34, so 51 names give 2 pages and 52 give 3.
  doc.lbl03_tot_pg.Set(data::PageTotal(filled, data::kResultFirstPagePoints, data::kResultFurtherPagePoints));
  doc.lbl03_cur_pg.Set(1);
  // Distinct header texts, so each B### layer can be matched to its index.
  for (int i = 0; i < data::DiF03::kTextCount; ++i) doc.ResultHeader.Text[i] = QStringLiteral("결과 %1").arg(i);
}

std::vector<QString> Names(int count) {
  std::vector<QString> out;
  for (int k = 1; k <= count; ++k) out.push_back(QStringLiteral("R%1").arg(k));
  return out;
}

class ResultPagesTest : public BookPagesTest {};

TEST_F(ResultPagesTest, FirstPageHasTheHeaderTheLabelAndNineTextsPerPoint) {
  auto w = Make();
  data::SurveyDocument& doc = w->Document();
  FillGrid3(doc, {QStringLiteral("R1"), QStringLiteral("R2")});
  // Row 2's column 8 is blank; its text is still emitted, so every row keeps nine texts (texts[17]
  // below).
  doc.Grid3.SetCell(8, 2, QString());  // an empty remark still gets its text
  // A marker from before the build; the empty Overlays() check shows that building the page clears
  // it.
  w->ResultView->AddPointMarker(18, Qt::red, 50, 50, 18, QString(), QStringLiteral("old"));

  w->ShowResultPage(1);

  const frame::TframePaintBox* view = w->ResultView;
  EXPECT_EQ(TemplateOf(view), QStringLiteral("f0031.dll"));
  EXPECT_EQ(doc.ResultHeader.PageIndex, 1);
  for (int i = 0; i < data::DiF03::kTextCount; ++i) {
    // Layer names are zero-padded to three digits: i = 5 gives "B005".
    EXPECT_EQ(LayerText(view, QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0'))), doc.ResultHeader.Text[i]);
  }
  EXPECT_EQ(LayerText(view, QStringLiteral("P040")), QStringLiteral("1/1"));
  EXPECT_TRUE(view->Overlays().empty());
  EXPECT_FALSE(view->sgPaintBox()->isHidden());

  struct Column {
    double x;
    int hAlign;
  };
  // Anchor x and horizontal alignment of the nine columns in order; column 0 is the row number,
  // which is why texts[9] is "2".
  const Column columns[] = {{30.2256, 1}, {41.5311, 1},  {69.8382, 2},  {92.821, 2}, {109.8931, 2},
                            {129.7909, 2}, {149.7258, 2}, {166.7442, 2}, {176.185, 1}};
  // Consecutive rows are 6.5132 apart (136.2573 − 129.7441), the step the later cases use.
  const double rowY[] = {136.2573, 129.7441};
  const auto texts = Texts(view, kTable);  // the template's stale text is gone
  ASSERT_EQ(texts.size(), 18u);
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 9; ++col) {
      SCOPED_TRACE(testing::Message() << "row " << row << " column " << col);
      const cad::TextShape& t = texts[row * 9 + col];
      EXPECT_EQ(t.value, doc.Grid3.Cell(col, row + 1));
      EXPECT_NEAR(t.alignment.x, columns[col].x, 1e-9);
      EXPECT_NEAR(t.alignment.y, rowY[row], 1e-9);
      EXPECT_EQ(t.alignment.z, 0.0);
      EXPECT_EQ(t.hAlign, columns[col].hAlign);
      EXPECT_EQ(t.vAlign, 2);
      EXPECT_EQ(t.height, 2.0);
      EXPECT_EQ(t.rotation, 0.0f);
      EXPECT_EQ(FontOf(view, t), QStringLiteral("돋움"));
    }
  }
  EXPECT_EQ(texts[17].value, QString());
  EXPECT_EQ(texts[9].value, QStringLiteral("2"));
}

TEST_F(ResultPagesTest, EachPageHoldsItsRowsFromItsFirstRow) {
  struct Case {
    int rows;
    int page;
    int first;  // the number of the first point on the page, from 1
    int count;
    double firstY, lastY;
  };
  // Page one starts at y 136.2573; later pages start at 246.925 and hold 34 rows. On page 2 of 51
  // points, the last row sits at 246.925 − 33 × 6.5132 = 31.9894.
  const Case cases[] = {
      {17, 1, 1, 17, 136.2573, 136.2573 - 16 * 6.5132},
      {18, 1, 1, 17, 136.2573, 136.2573 - 16 * 6.5132},
      {18, 2, 18, 1, 246.925, 246.925},
      {51, 2, 18, 34, 246.925, 246.925 - 33 * 6.5132},
      {52, 3, 52, 1, 246.925, 246.925},
      {90, 3, 52, 34, 246.925, 246.925 - 33 * 6.5132},
  };
  auto w = Make();
  data::SurveyDocument& doc = w->Document();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " points, page " << c.page);
    FillGrid3(doc, Names(c.rows));
    // Reset, because asking for the page already held in PageIndex builds nothing (see below);
    // consecutive cases ask for the same page.
    doc.ResultHeader.PageIndex = 0;
    w->ShowResultPage(c.page);

    const frame::TframePaintBox* view = w->ResultView;
    EXPECT_EQ(doc.ResultHeader.PageIndex, c.page);
    EXPECT_EQ(TemplateOf(view), c.page == 1 ? QStringLiteral("f0031.dll") : QStringLiteral("f0032.dll"));
    EXPECT_EQ(LayerText(view, QStringLiteral("P040")), QStringLiteral("%1/%2").arg(c.page).arg(doc.lbl03_tot_pg.Caption));
    if (c.page > 1) {
      // Later pages repeat header text 0 on layer C000.
      EXPECT_EQ(LayerText(view, QStringLiteral("C000")), doc.ResultHeader.Text[0]);
    }
    const auto texts = Texts(view, kTable);
    ASSERT_EQ(texts.size(), static_cast<std::size_t>(9 * c.count));
    // Column 1 of each row holds the name: R18 opens page 2.
    for (int k = 0; k < c.count; ++k) EXPECT_EQ(texts[9 * k + 1].value, QStringLiteral("R%1").arg(c.first + k));
    EXPECT_NEAR(texts[1].alignment.y, c.firstY, 1e-9);
    EXPECT_NEAR(texts[9 * (c.count - 1) + 1].alignment.y, c.lastY, 1e-9);
  }
}

TEST_F(ResultPagesTest, RowsWithABlankNameArePassedOverAndAOneSpaceNameTakesItsPlace) {
  auto w = Make();
  data::SurveyDocument& doc = w->Document();
  // The empty name and the tab-led "\tB" are skipped; the lone space takes a row, so the three
  // kept rows sit one step apart.
  FillGrid3(doc, {QStringLiteral("A"), QString(), QStringLiteral(" "), QStringLiteral("\tB"), QStringLiteral("C")});
  w->ShowResultPage(1);
  const auto texts = Texts(w->ResultView, kTable);
  ASSERT_EQ(texts.size(), 27u);
  const QString names[] = {QStringLiteral("A"), QStringLiteral(" "), QStringLiteral("C")};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(texts[9 * k + 1].value, names[k]);
    EXPECT_NEAR(texts[9 * k + 1].alignment.y, 136.2573 - k * 6.5132, 1e-9);
  }
}

TEST_F(ResultPagesTest, AOneSpaceNameCanPushTheLastRowPastThePageTotal) {
  auto w = Make();
  data::SurveyDocument& doc = w->Document();
  std::vector<QString> names = Names(51);
  // 52 rows but 51 filled, so the total stays 2. The space still takes a slot: page one holds
  // R1–R5, the space and R6–R16; page 2 holds R17–R50; R51 falls onto page 3.
  names.insert(names.begin() + 5, QStringLiteral(" "));
  FillGrid3(doc, names);
  ASSERT_EQ(doc.lbl03_tot_pg.Tag, 2);

  w->ShowResultPage(2);
  const auto page2 = Texts(w->ResultView, kTable);
  ASSERT_EQ(page2.size(), 34u * 9u);
  EXPECT_EQ(page2.back().value, QStringLiteral("R50.8"));
  w->ShowResultPage(3);
  const auto page3 = Texts(w->ResultView, kTable);
  ASSERT_EQ(page3.size(), 9u);
  EXPECT_EQ(page3[1].value, QStringLiteral("R51"));
}

TEST_F(ResultPagesTest, WithoutAcceptedPointsPageOneHasTheHeaderAndAnEmptyTable) {
  auto w = Make();
  data::SurveyDocument& doc = w->Document();
  FillGrid3(doc, {});
  ASSERT_EQ(doc.lbl03_tot_pg.Tag, 1);
  w->ShowResultPage(1);
  EXPECT_EQ(LayerText(w->ResultView, QStringLiteral("B020")), doc.ResultHeader.Text[20]);
  EXPECT_EQ(LayerText(w->ResultView, QStringLiteral("P040")), QStringLiteral("1/1"));
  EXPECT_TRUE(Texts(w->ResultView, kTable).empty());
}

TEST_F(ResultPagesTest, RequestsThatBuildNothingLeaveTheViewAlone) {
  auto w = Make();
  data::SurveyDocument& doc = w->Document();
  FillGrid3(doc, Names(20));
  w->ShowResultPage(2);
  // The drawing pointer and its revision together show whether anything was rebuilt or edited.
  const cad::Drawing* built = w->ResultView->GetCadImage();
  const auto revision = built->Revision();
  HideCounter hides(w->ResultView->sgPaintBox());

  // Page 0, a negative page and the page already shown build nothing and never hide the view.
  for (int page : {0, -3, 2}) {
    w->ShowResultPage(page);
    EXPECT_EQ(hides.count, 0) << page;
  }
  // A grid of fewer than two rows has no table at all.
  doc.Grid3.SetRowCount(1);
  w->ShowResultPage(1);
  EXPECT_EQ(hides.count, 0);
  EXPECT_EQ(w->ResultView->GetCadImage(), built);
  EXPECT_EQ(built->Revision(), revision);
  EXPECT_EQ(doc.ResultHeader.PageIndex, 2);

  // A page past the last row: hidden and shown again, the page built before stays.
  FillGrid3(doc, Names(20));
  // With 20 points there are only 2 pages. Page 3 hides the view and shows it again, keeping the
  // old drawing and PageIndex.
  w->ShowResultPage(3);
  EXPECT_EQ(hides.count, 1);
  EXPECT_FALSE(w->ResultView->sgPaintBox()->isHidden());
  EXPECT_EQ(w->ResultView->GetCadImage(), built);
  EXPECT_EQ(built->Revision(), revision);
  EXPECT_EQ(doc.ResultHeader.PageIndex, 2);
}

TEST_F(ResultPagesTest, ApplyingTheInputPageBuildsTheSamePageAgainWithTheNewHeader) {
  auto w = Make();
  data::SurveyDocument& doc = w->Document();
  FillGrid3(doc, Names(20));
  w->ShowResultPage(2);
  const QString before = LayerText(w->ResultView, QStringLiteral("C000"));

  // The click zeroes PageIndex, so the same page builds again. C000 then differs from FillGrid3's
  // text and equals Text[0], so the click replaced the header texts.
  w->AdvGlowButton15Click();
  ASSERT_EQ(doc.ResultHeader.PageIndex, 0);
  w->ShowResultPage(2);

  EXPECT_EQ(doc.ResultHeader.PageIndex, 2);
  EXPECT_NE(LayerText(w->ResultView, QStringLiteral("C000")), before);
  EXPECT_EQ(LayerText(w->ResultView, QStringLiteral("C000")), doc.ResultHeader.Text[0]);
  // 20 points leave R18–R20 for page 2.
  EXPECT_EQ(Texts(w->ResultView, kTable).size(), 3u * 9u);
}

TEST_F(ResultPagesTest, ATemplateThatFailsToLoadKeepsThePageBuiltBeforeOnView) {
  auto w = Make();
  data::SurveyDocument& doc = w->Document();
  FillGrid3(doc, Names(20));
  w->ShowResultPage(2);
  ASSERT_TRUE(QFile::remove(Path(QStringLiteral("f0031.dll"))));

  // Page 1's template is gone, so the build throws; PageIndex, the template and the visible view
  // all still belong to page 2.
  EXPECT_THROW(w->ShowResultPage(1), std::exception);
  EXPECT_EQ(doc.ResultHeader.PageIndex, 2);
  EXPECT_EQ(TemplateOf(w->ResultView), QStringLiteral("f0032.dll"));
  EXPECT_FALSE(w->ResultView->sgPaintBox()->isHidden());
}

}  // namespace
}  // namespace book_pages_test

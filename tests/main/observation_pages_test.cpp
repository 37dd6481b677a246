// The observation record's pages: which template, which header texts, and where each table text of a
// printable pair lands on the sheet.
#include "book_pages_support.h"

#include "data/checks.h"
#include "main/input_page.h"

#include <QLabel>
#include <QPushButton>

namespace book_pages_test {
namespace {

// Layer that carries the pair texts of the table; Texts(view, kTable) reads only this layer, so
// header and page-number texts are never counted with the pairs.
const QString kTable = QStringLiteral("C020");

// How a pair of Grid1 rows is filled; only the first three kinds are printable pairs.
enum class Pair {
  Printable,
  SpaceRemark,     // column 18 of session 2 is one space: not filled, so still printable
  SpacePrecision,  // column 9 of session 2 is one space: not blank, so still printable
  // Horizontal precision of session 1 left empty, which takes the pair out of the printable ones;
  // BlankPrecision2 does the same through session 2.
  BlankPrecision1,
  BlankPrecision2,
  // A remark on session 1 takes the pair out of the printable ones; Remark2 does the same through
  // session 2.
  Remark1,
  Remark2,
};

// FillGrid1 names pairs by this split, and the tests expect only the P names on the sheet.
bool IsPrintable(Pair p) { return p == Pair::Printable || p == Pair::SpaceRemark || p == Pair::SpacePrecision; }

// Gives each grid cell a text of its own, e.g. Cell("P2", 9, 2) is "P2.9.2", so a sheet text shows
// which pair, column and session it came from.
QString Cell(const QString& name, int col, int session) { return QStringLiteral("%1.%2.%3").arg(name).arg(col).arg(session); }

// Printable pairs are named P1, P2, ... in order; the others X1, X2, ...
void FillGrid1(data::SurveyDocument& doc, const std::vector<Pair>& pairs) {
  grid::StringGrid& g = doc.Grid1;
  g.ClearRows(1);
  // Two rows per pair after row 0; with three pairs the grid gets 8 rows, the pairs filling rows 1
  // to 6.
  g.SetRowCount(static_cast<int>(pairs.size()) * 2 + 2);
  int printable = 0, other = 0;
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    // Pair k takes rows 2k+1 (session 1) and 2k+2 (session 2): the third pair, k = 2, sits on rows
    // 5 and 6.
    const int row = static_cast<int>(k) * 2 + 1;
    // Separate counters keep the printable names without gaps: {Printable, Remark2, Printable}
    // gives P1, X1, P2, so the sheet's P numbers count printable pairs only; the name goes on the
    // session 1 row alone.
    const QString name = IsPrintable(pairs[k]) ? QStringLiteral("P%1").arg(++printable) : QStringLiteral("X%1").arg(++other);
    g.SetCell(data::kColName, row, name);
    for (int s = 0; s < 2; ++s) {
      g.SetCell(data::kColRowNumber, row + s, QString::number(row + s));
      g.SetCell(data::kColSession, row + s, QStringLiteral("세션"));
      // Every column from start time to elevation mask gets its Cell text first; the switch below
      // then overwrites at most one cell to give the pair its kind.
      for (int col = data::kColStartTime; col <= data::kColElevationMask; ++col) g.SetCell(col, row + s, Cell(name, col, s + 1));
    }
    // Kinds ending in 1 touch the session 1 row; the rest touch the session 2 row.
    switch (pairs[k]) {
      case Pair::Printable: break;
      case Pair::SpaceRemark: g.SetCell(data::kColRemarks, row + 1, QStringLiteral(" ")); break;
      case Pair::SpacePrecision: g.SetCell(data::kColHorzPrecision, row + 1, QStringLiteral(" ")); break;
      case Pair::BlankPrecision1: g.SetCell(data::kColHorzPrecision, row, QString()); break;
      case Pair::BlankPrecision2: g.SetCell(data::kColHorzPrecision, row + 1, QString()); break;
      case Pair::Remark1: g.SetCell(data::kColRemarks, row, QStringLiteral("[PDOP 3.1 ]")); break;
      case Pair::Remark2: g.SetCell(data::kColRemarks, row + 1, QStringLiteral("[수직정밀도 0.051 ]")); break;
    }
  }
  // The total counts printable pairs only; the page cases further down show 11 pairs on page 1 and
  // 22 on each later page, so 12 pairs give 2 pages and 34 give 3.
  doc.lbl02_tot_pg.Set(data::PageTotal(printable, data::kObservationFirstPagePairs, data::kObservationFurtherPagePairs));
  doc.lbl02_cur_pg.Set(1);
  // Distinct texts "관측 0", "관측 1", ... let each header layer be matched to its own index.
  for (int i = 0; i < data::DiF02::kTextCount; ++i) doc.ObservationHeader.Text[i] = QStringLiteral("관측 %1").arg(i);
}

// `printable` printable pairs with every kind of other pair mixed in between them.
std::vector<Pair> MixedPairs(int printable) {
  const Pair others[] = {Pair::BlankPrecision1, Pair::BlankPrecision2, Pair::Remark1, Pair::Remark2};
  const Pair kinds[] = {Pair::Printable, Pair::SpaceRemark, Pair::SpacePrecision};
  std::vector<Pair> out;
  for (int k = 0; k < printable; ++k) {
    // Before every third printable pair (k = 1, 4, 7, 10, ...) one other kind goes in, chosen by k
    // % 4: k = 1 adds BlankPrecision2, 4 BlankPrecision1, 7 Remark2 and 10 Remark1, so all four
    // appear from 11 printable pairs on.
    if (k % 3 == 1) out.push_back(others[k % 4]);
    out.push_back(kinds[k % 3]);
  }
  // The grid always ends with a pair that is not printable; MixedPairs(3) gives Printable,
  // BlankPrecision2, SpaceRemark, SpacePrecision, Remark1.
  out.push_back(Pair::Remark1);
  return out;
}

// The x of each text of a session line after the session number, by Grid1 column.
struct ColumnX {
  int col;
  double x;
};
// Eight columns per session line; both sessions use the same x values and differ only in y.
const ColumnX kSessionColumns[] = {{3, 56.4342},  {4, 73.1141},   {9, 89.6337},  {10, 104.7686},
                                   {11, 122.2616}, {12, 140.2993}, {13, 155.659}, {14, 174.1989}};

struct Placed {
  QString text;
  double x;
  double y;
};

// The 19 texts of one pair as the sheet expects them, from the pair's three line heights.
std::vector<Placed> PairTexts(const grid::StringGrid& g, int row, double nameY, double y1, double y2) {
  // The 19 texts come in this order: name, "1", the eight session 1 cells, "2", the eight session
  // 2 cells, so index 10 is "2" and indexes 11 to 18 are session 2's columns.
  std::vector<Placed> out{{g.Cell(1, row), 31.8707, nameY}, {QStringLiteral("1"), 43.6476, y1}};
  for (const auto& c : kSessionColumns) out.push_back({g.Cell(c.col, row), c.x, y1});
  out.push_back({QStringLiteral("2"), 43.6476, y2});
  for (const auto& c : kSessionColumns) out.push_back({g.Cell(c.col, row + 1), c.x, y2});
  return out;
}

class ObservationPagesTest : public BookPagesTest {};

TEST_F(ObservationPagesTest, FirstPageHasTheHeaderTheLabelAndNineteenTextsPerPair) {
  auto w = Make();
  data::SurveyDocument& doc = w->Document();
  // The Remark2 pair is skipped, so P2 is the third grid pair, on rows 5 and 6.
  FillGrid1(doc, {Pair::Printable, Pair::Remark2, Pair::Printable});
  // Row 6 is session 2 of P2; its end time lands at index 19 + 12 = 31 of the table texts.
  doc.Grid1.SetCell(data::kColEndTime, 6, QString());  // an empty cell still gets its text
  // A marker placed before the build must be gone from the overlays afterwards.
  w->ObservationView->AddPointMarker(18, Qt::red, 50, 50, 18, QString(), QStringLiteral("old"));

  w->ShowObservationPage(1);

  const frame::TframePaintBox* view = w->ObservationView;
  // Page 1 uses f0021.dll, while later pages use f0022.dll.
  EXPECT_EQ(TemplateOf(view), QStringLiteral("f0021.dll"));
  EXPECT_EQ(doc.ObservationHeader.PageIndex, 1);
  for (int i = 0; i < data::DiF02::kTextCount; ++i) {
    // Header layers are named with three digits, e.g. i = 7 reads layer "B007".
    EXPECT_EQ(LayerText(view, QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0'))), doc.ObservationHeader.Text[i]);
  }
  // P040 shows the current page over the total, here 1 of 1.
  EXPECT_EQ(LayerText(view, QStringLiteral("P040")), QStringLiteral("1/1"));
  EXPECT_TRUE(view->Overlays().empty());
  EXPECT_FALSE(view->sgPaintBox()->isHidden());

  // Pairs step down 10.1707 each (134.7091 - 124.5384 for session 1); on page 1 the name sits
  // 1.7127 below the session 1 line and session 2 sits 5.08535 below it.
  std::vector<Placed> expected = PairTexts(doc.Grid1, 1, 132.9964, 134.7091, 129.62375);
  for (const Placed& p : PairTexts(doc.Grid1, 5, 122.8257, 124.5384, 119.45305)) expected.push_back(p);
  const auto texts = Texts(view, kTable);  // the template's stale text is gone
  ASSERT_EQ(texts.size(), expected.size());
  for (std::size_t k = 0; k < texts.size(); ++k) {
    const cad::TextShape& t = texts[k];
    SCOPED_TRACE(k);
    EXPECT_EQ(t.value, expected[k].text);
    EXPECT_NEAR(t.alignment.x, expected[k].x, 1e-9);
    EXPECT_NEAR(t.alignment.y, expected[k].y, 1e-9);
    // Every table text shares one style: height 2.5, no rotation, alignments 1 and 2, and the font
    // 돋움.
    EXPECT_EQ(t.alignment.z, 0.0);
    EXPECT_EQ(t.height, 2.5);
    EXPECT_EQ(t.rotation, 0.0f);
    EXPECT_EQ(t.hAlign, 1);
    EXPECT_EQ(t.vAlign, 2);
    EXPECT_EQ(FontOf(view, t), QStringLiteral("돋움"));
  }
  EXPECT_EQ(texts[31].value, QString());  // the emptied end time of the second pair's session 2
  for (const auto& e : view->GetCadImage()->Entities()) {
    if (e.layer == kTable) {
      EXPECT_EQ(e.lineWeight, 0);
    }
  }
}

TEST_F(ObservationPagesTest, EachPageHoldsItsPrintablePairsFromItsFirstRow) {
  struct Case {
    int printable;
    int page;
    int first;  // the number of the first pair on the page, counting printable pairs from 1
    int count;
    double nameY, y1, y2;          // first pair
    double lastY1, lastY2;         // last pair
  };
  // On page 1, 11 pairs starting at y 134.7091 end at 134.7091 - 10 × 10.1707 = 33.0021; later
  // pages start at 246.5866, and 22 pairs end at 33.0019; with 60 pairs, page 3 holds P34 to P55,
  // a full page.
  const Case cases[] = {
      {11, 1, 1, 11, 132.9964, 134.7091, 129.62375, 33.0021, 27.91675},
      {12, 1, 1, 11, 132.9964, 134.7091, 129.62375, 33.0021, 27.91675},
      {12, 2, 12, 1, 244.0439, 246.5866, 241.50125, 246.5866, 241.50125},
      {33, 2, 12, 22, 244.0439, 246.5866, 241.50125, 33.0019, 27.91655},
      {34, 3, 34, 1, 244.0439, 246.5866, 241.50125, 246.5866, 241.50125},
      {60, 3, 34, 22, 244.0439, 246.5866, 241.50125, 33.0019, 27.91655},
  };
  auto w = Make();
  data::SurveyDocument& doc = w->Document();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.printable << " pairs, page " << c.page);
    // The same window is refilled for every case, so each case must force a build of its own.
    FillGrid1(doc, MixedPairs(c.printable));
    // Resetting the page index makes the requested page count as not built; without it, a case
    // asking for the page just shown would keep the old sheet.
    doc.ObservationHeader.PageIndex = 0;
    w->ShowObservationPage(c.page);

    const frame::TframePaintBox* view = w->ObservationView;
    EXPECT_EQ(TemplateOf(view), c.page == 1 ? QStringLiteral("f0021.dll") : QStringLiteral("f0022.dll"));
    EXPECT_EQ(LayerText(view, QStringLiteral("P040")), QStringLiteral("%1/%2").arg(c.page).arg(doc.lbl02_tot_pg.Caption));
    EXPECT_EQ(doc.ObservationHeader.PageIndex, c.page);
    const auto texts = Texts(view, kTable);
    // Nineteen texts per pair and nothing else on the table layer.
    ASSERT_EQ(texts.size(), static_cast<std::size_t>(19 * c.count));
    for (int k = 0; k < c.count; ++k) {
      EXPECT_EQ(texts[19 * k].value, QStringLiteral("P%1").arg(c.first + k));
      EXPECT_EQ(texts[19 * k + 1].value, QStringLiteral("1"));
      EXPECT_EQ(texts[19 * k + 10].value, QStringLiteral("2"));
    }
    EXPECT_NEAR(texts[0].alignment.y, c.nameY, 1e-9);
    EXPECT_NEAR(texts[1].alignment.y, c.y1, 1e-9);
    EXPECT_NEAR(texts[10].alignment.y, c.y2, 1e-9);
    EXPECT_NEAR(texts[19 * (c.count - 1) + 1].alignment.y, c.lastY1, 1e-9);
    EXPECT_NEAR(texts[19 * (c.count - 1) + 10].alignment.y, c.lastY2, 1e-9);
  }
}

TEST_F(ObservationPagesTest, ThePageAlreadyBuiltAndPagesBelowOneLeaveTheViewAlone) {
  auto w = Make();
  data::SurveyDocument& doc = w->Document();
  // Five grid pairs, three of them printable, all on page 1.
  FillGrid1(doc, MixedPairs(3));
  w->ShowObservationPage(1);
  const cad::Drawing* built = w->ObservationView->GetCadImage();
  const auto revision = built->Revision();
  HideCounter hides(w->ObservationView->sgPaintBox());

  // Page 0, a negative page and the page already shown all return before anything changes: no
  // hide, the same drawing, the same revision and the same page index.
  for (int page : {0, -1, 1}) {
    w->ShowObservationPage(page);
    EXPECT_EQ(hides.count, 0) << page;
    EXPECT_EQ(w->ObservationView->GetCadImage(), built) << page;
    EXPECT_EQ(built->Revision(), revision) << page;
    EXPECT_EQ(doc.ObservationHeader.PageIndex, 1) << page;
  }
  // A page past the last pair gets past the guards: the view is hidden and shown again.
  w->ShowObservationPage(2);
  // The build hides the paint box once, and the box ends visible.
  EXPECT_EQ(hides.count, 1);
  EXPECT_FALSE(w->ObservationView->sgPaintBox()->isHidden());
}

TEST_F(ObservationPagesTest, AFurtherPageBeyondThePrintablePairsKeepsThePageOnView) {
  auto w = Make();
  data::SurveyDocument& doc = w->Document();
  // Twelve printable pairs make two pages, and page 2 holds only P12.
  FillGrid1(doc, MixedPairs(12));
  w->ShowObservationPage(2);
  const cad::Drawing* built = w->ObservationView->GetCadImage();
  const auto revision = built->Revision();

  // Page 3 has no pairs, so page 2 stays with the same drawing, unchanged, and page index 2.
  w->ShowObservationPage(3);
  EXPECT_EQ(w->ObservationView->GetCadImage(), built);
  EXPECT_EQ(built->Revision(), revision);
  EXPECT_EQ(doc.ObservationHeader.PageIndex, 2);
  EXPECT_FALSE(w->ObservationView->sgPaintBox()->isHidden());
}

TEST_F(ObservationPagesTest, WithoutPrintablePairsPageOneHasTheHeaderAndAnEmptyTable) {
  auto w = Make();
  data::SurveyDocument& doc = w->Document();
  // There is no printable pair, yet the total is 1 page and page 1 still gets its header.
  FillGrid1(doc, {Pair::Remark1, Pair::BlankPrecision2});
  w->ShowObservationPage(1);
  EXPECT_EQ(LayerText(w->ObservationView, QStringLiteral("B015")), doc.ObservationHeader.Text[15]);
  EXPECT_EQ(LayerText(w->ObservationView, QStringLiteral("P040")), QStringLiteral("1/1"));
  EXPECT_TRUE(Texts(w->ObservationView, kTable).empty());
}

TEST_F(ObservationPagesTest, ApplyingTheInputPageBuildsTheSamePageAgainWithTheNewHeader) {
  auto w = Make();
  data::SurveyDocument& doc = w->Document();
  FillGrid1(doc, MixedPairs(2));
  w->ShowObservationPage(1);
  const QString before = LayerText(w->ObservationView, QStringLiteral("B001"));

  data::InputPageValues values = w->InputPageWidget()->Values();
  values.e1_02 = QStringLiteral("새마을");
  values.e2_01 = QStringLiteral("새마을 지구");
  w->InputPageWidget()->Load(values);
  // This resets the observation page index to 0, so the next ShowObservationPage(1) builds again
  // with the new header texts.
  w->AdvGlowButton15Click();
  ASSERT_EQ(doc.ObservationHeader.PageIndex, 0);
  w->ShowObservationPage(1);

  EXPECT_EQ(doc.ObservationHeader.PageIndex, 1);
  EXPECT_NE(LayerText(w->ObservationView, QStringLiteral("B001")), before);
  EXPECT_EQ(LayerText(w->ObservationView, QStringLiteral("B001")), doc.ObservationHeader.Text[1]);
  // The two printable pairs of MixedPairs(2), 19 texts each.
  EXPECT_EQ(Texts(w->ObservationView, kTable).size(), 2u * 19u);
}

TEST_F(ObservationPagesTest, TemplateWithoutAPlaceholderOrTableLayerStillGetsItsTable) {
  // A template with header layers, B007 removed, and no C020 table layer.
  std::vector<QString> layers = NumberedLayers(u'B', 0, 15);
  layers.erase(layers.begin() + 7);  // no "B007"
  layers.push_back(QStringLiteral("P040"));
  WriteTemplate(Path({}), {QStringLiteral("f0021.dll"), layers, QString()});
  auto w = Make();
  data::SurveyDocument& doc = w->Document();
  FillGrid1(doc, MixedPairs(2));

  w->ShowObservationPage(1);

  EXPECT_EQ(LayerText(w->ObservationView, QStringLiteral("B007")), QStringLiteral("(none)"));
  EXPECT_EQ(LayerText(w->ObservationView, QStringLiteral("B008")), doc.ObservationHeader.Text[8]);
  EXPECT_EQ(Texts(w->ObservationView, kTable).size(), 2u * 19u);
  // The build adds the table layer the template lacked.
  EXPECT_GE(w->ObservationView->GetCadImage()->FindLayer(kTable), 0);
}

TEST_F(ObservationPagesTest, ATemplateThatFailsToLoadLeavesThePageBuiltBeforeOnView) {
  auto w = Make();
  data::SurveyDocument& doc = w->Document();
  FillGrid1(doc, MixedPairs(12));
  w->ShowObservationPage(1);
  // Without f0022.dll, the next page's template cannot load.
  ASSERT_TRUE(QFile::remove(Path(QStringLiteral("f0022.dll"))));
  messages.messages.clear();

  w->findChild<QPushButton*>(QStringLiteral("AdvGlowButton18"))->click();  // "다음"

  // One plain message names the missing template, while the page index, template and visible view
  // stay those of page 1.
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].kind, ui::RecordedMessage::Kind::Plain);
  EXPECT_TRUE(messages.messages[0].text.contains(QStringLiteral("f0022.dll")));
  EXPECT_EQ(doc.ObservationHeader.PageIndex, 1);
  EXPECT_EQ(TemplateOf(w->ObservationView), QStringLiteral("f0021.dll"));
  EXPECT_FALSE(w->ObservationView->sgPaintBox()->isHidden());

  // Back on page 1 the builder has nothing to do, and the page is still to be seen.
  w->findChild<QPushButton*>(QStringLiteral("AdvGlowButton17"))->click();  // "이전"
  // Going back sets the current page to 1, which matches the page index still held, so nothing is
  // rebuilt and the sheet stays visible.
  EXPECT_EQ(doc.lbl02_cur_pg.Tag, 1);
  EXPECT_FALSE(w->ObservationView->sgPaintBox()->isHidden());
}

}  // namespace
}  // namespace book_pages_test

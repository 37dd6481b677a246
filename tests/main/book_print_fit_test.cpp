// The record books printed through the program's own printing with the longest values their tables
// take: every value stands on the paper as a word of its own, between the rules of its column and
// clear of them. The rules come from the page drawings, the values' extents from the printed PDF.
#include "book_print_support.h"

#include "data/checks.h"
#include "data/observation_grid.h"
#include "frame/frame_paint_box.h"
#include "main/table_cells.h"

#include <algorithm>

namespace main_window_test {
namespace {

// The longest values of each table column, by grid column.
struct LongValue {
  int col;
  QString text;
};

const QString kLongName = QStringLiteral("도근2986-1");
const std::vector<LongValue> kObservationValues{
    {data::kColStartTime, QStringLiteral("23:59:58")},   {data::kColEndTime, QStringLiteral("23:59:59")},
    {data::kColHorzPrecision, QStringLiteral("0.029")},  {data::kColVertPrecision, QStringLiteral("0.049")},
    {data::kColAntennaHeight, QStringLiteral("12.345")}, {data::kColPdop, QStringLiteral("2.999")},
    {data::kColSatellites, QStringLiteral("24")},        {data::kColElevationMask, QStringLiteral("15")}};
const std::vector<LongValue> kResultValues{
    {0, QStringLiteral("1234")},          {1, kLongName},
    {2, QStringLiteral("37°33'59.1234\"")}, {3, QStringLiteral("127°01'32.3256\"")},
    {4, QStringLiteral("1234.567")},      {5, QStringLiteral("545169.814")},
    {6, QStringLiteral("-12345.678")},    {7, QStringLiteral("1234.567")}};

// Both books with `pairs` printable pairs and `points` result rows, every cell holding the longest
// value of its column; two pages each, the first current, no page built yet.
void FillWithTheLongestValues(data::SurveyDocument& doc, int pairs, int points) {
  grid::StringGrid& g1 = doc.Grid1;
  g1.ClearRows(1);
  g1.SetRowCount(2 * pairs + 2);
  for (int k = 0; k < pairs; ++k) {
    const int row = 2 * k + 1;
    g1.SetCell(data::kColName, row, kLongName);
    for (const LongValue& v : kObservationValues) {
      g1.SetCell(v.col, row, v.text);
      g1.SetCell(v.col, row + 1, v.text);
    }
    g1.SetCell(data::kColRemarks, row, QString());
    g1.SetCell(data::kColRemarks, row + 1, QString());
  }
  grid::StringGrid& g3 = doc.Grid3;
  g3.ClearRows(1);
  g3.SetRowCount(points + 2);
  for (int k = 1; k <= points; ++k) {
    for (const LongValue& v : kResultValues) g3.SetCell(v.col, k, v.text);
  }
  doc.lbl02_tot_pg.Set(2);
  doc.lbl03_tot_pg.Set(2);
  doc.lbl02_cur_pg.Set(1);
  doc.lbl03_cur_pg.Set(1);
  doc.ObservationHeader.PageIndex = 0;
  doc.ResultHeader.PageIndex = 0;
}

class BookPrintFitTest : public BookPrintTest {
 protected:
  // Every value of the page is a word of its own, `rows` times at least, clear between the rules of
  // the page's template.
  void ExpectInsideTheRules(const QString& pdf, int page, const QString& templateFile,
                            const std::vector<QString>& values, int rows) {
    SCOPED_TRACE(templateFile.toStdString());
    const auto drawing = test::ReadPageTemplate(templateFile);
    ASSERT_TRUE(drawing);
    const std::vector<test::Rule> rules = test::RulesOf(*drawing);
    const std::vector<Word> words = WordsOfPage(pdf, page);
    for (const QString& value : values) {
      SCOPED_TRACE(value.toStdString());
      EXPECT_GE(PrintedClearOfTheRules(rules, words, value).size(), static_cast<std::size_t>(rows))
          << "not printed whole as often as the page has rows";
    }
  }
};

TEST_F(BookPrintFitTest, TheLongestValuesStandInsideTheirColumnsOnFirstAndFurtherPages) {
  auto w = MakeWithSurvey(kSmallSurvey);
  data::SurveyDocument& doc = w->Document();

  // A first page and one row of a further page in each book.
  const int pairs = data::kObservationFirstPagePairs + 1;
  const int points = data::kResultFirstPagePoints + 1;
  FillWithTheLongestValues(doc, pairs, points);

  const QString observation = PrintBook(*w, "AdvGlowButton11");
  const QString result = PrintBook(*w, "AdvGlowButton9");
  ASSERT_TRUE(Boxes().empty()) << Boxes().front().text.toStdString();
  ASSERT_EQ(frame::test::ReadPdfInfo(observation).value_or(frame::test::PdfInfo{}).pages, 2);
  ASSERT_EQ(frame::test::ReadPdfInfo(result).value_or(frame::test::PdfInfo{}).pages, 2);

  std::vector<QString> observationTexts{kLongName};
  for (const LongValue& v : kObservationValues) observationTexts.push_back(v.text);
  std::vector<QString> resultTexts;
  for (const LongValue& v : kResultValues) resultTexts.push_back(v.text);
  ExpectInsideTheRules(observation, 1, QStringLiteral("f0021.dll"), observationTexts, pairs - 1);
  ExpectInsideTheRules(observation, 2, QStringLiteral("f0022.dll"), observationTexts, 1);
  ExpectInsideTheRules(result, 1, QStringLiteral("f0031.dll"), resultTexts, points - 1);
  ExpectInsideTheRules(result, 2, QStringLiteral("f0032.dll"), resultTexts, 1);
}

// Point names of eight characters with none to eight Hangul among them.
const std::vector<QString> kEightCharacterNames{
    QStringLiteral("12345678"),       QStringLiteral("도1234567"),       QStringLiteral("도근123456"),
    QStringLiteral("도근점12345"),    QStringLiteral("경계보조1234"),    QStringLiteral("경계보조점123"),
    QStringLiteral("지적도근점측12"), QStringLiteral("지적도근점측량1"), QStringLiteral("지적도근점측량점")};

// Long names and five-digit sequence numbers: a value wider than its column is narrowed about the
// point the page places it by, at its height, until it stands clear of the rules; the others are set
// as they always were.
TEST_F(BookPrintFitTest, ValuesWiderThanTheirColumnsAreNarrowedIntoTheirCells) {
  auto w = MakeWithSurvey(kSmallSurvey);
  data::SurveyDocument& doc = w->Document();
  const int names = static_cast<int>(kEightCharacterNames.size());

  // Every name on the first page and again on a further page of each book.
  const int pairs = data::kObservationFirstPagePairs + names;
  const int points = data::kResultFirstPagePoints + names;
  FillWithTheLongestValues(doc, pairs, points);
  for (int k = 0; k < pairs; ++k) doc.Grid1.SetCell(data::kColName, 2 * k + 1, kEightCharacterNames[k % names]);
  for (int k = 1; k <= points; ++k) {
    doc.Grid3.SetCell(0, k, QString::number(90000 + k));
    doc.Grid3.SetCell(1, k, kEightCharacterNames[(k - 1) % names]);
  }

  const QString observation = PrintBook(*w, "AdvGlowButton11");
  const QString result = PrintBook(*w, "AdvGlowButton9");
  ASSERT_TRUE(Boxes().empty()) << Boxes().front().text.toStdString();

  // On paper: every value clear between the rules of its column; the narrowed ones centred where the
  // page centres them and as high as a value that fits.
  struct PrintedPage {
    QString pdf;
    int page;
    QString templateFile;
    std::vector<QString> centred;  // values narrowed about the centre x
    double centreX;
    std::vector<QString> others;
  };
  std::vector<QString> sequence1, sequence2;
  for (int k = 1; k <= points; ++k) (k <= data::kResultFirstPagePoints ? sequence1 : sequence2).push_back(QString::number(90000 + k));
  std::vector<QString> observationOthers, resultOthers;
  for (const LongValue& v : kObservationValues) observationOthers.push_back(v.text);
  for (const LongValue& v : kResultValues) {
    if (v.col > 1) resultOthers.push_back(v.text);
  }
  const std::vector<PrintedPage> printed{
      {observation, 1, QStringLiteral("f0021.dll"), kEightCharacterNames, 31.8707, observationOthers},
      {observation, 2, QStringLiteral("f0022.dll"), kEightCharacterNames, 31.8707, observationOthers},
      {result, 1, QStringLiteral("f0031.dll"), kEightCharacterNames, 41.5311, resultOthers},
      {result, 2, QStringLiteral("f0032.dll"), kEightCharacterNames, 41.5311, resultOthers},
      {result, 1, QStringLiteral("f0031.dll"), sequence1, 30.2256, {}},
      {result, 2, QStringLiteral("f0032.dll"), sequence2, 30.2256, {}},
  };
  for (const PrintedPage& p : printed) {
    SCOPED_TRACE(p.templateFile.toStdString());
    const auto drawing = test::ReadPageTemplate(p.templateFile);
    ASSERT_TRUE(drawing);
    const std::vector<test::Rule> rules = test::RulesOf(*drawing);
    const std::vector<Word> words = WordsOfPage(p.pdf, p.page);
    // A value of the table set at its full width gives the height of every table text of the page.
    const QString reference = p.pdf == observation ? QStringLiteral("23:59:58") : QStringLiteral("1234.567");
    const auto full = std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.text == reference; });
    ASSERT_NE(full, words.end());
    for (const auto* values : {&p.centred, &p.others}) {
      for (const QString& value : *values) {
        SCOPED_TRACE(value.toStdString());
        const std::vector<Word> found = PrintedClearOfTheRules(rules, words, value);
        for (const Word& w : found) {
          EXPECT_NEAR(w.height, full->height, 0.02);
          if (values == &p.centred) {
            EXPECT_NEAR((w.left + w.right) / 2.0, p.centreX, 0.05);
          }
        }
        EXPECT_FALSE(found.empty()) << "not printed whole";
      }
    }
  }

  // In the drawing: the page's own point and height for every value, narrowed only where it does not
  // fit. The longest values of the other columns, the short names and the session numbers fit.
  const std::vector<QString> fitting{QStringLiteral("12345678"), QStringLiteral("도1234567"), QStringLiteral("1"),
                                     QStringLiteral("2")};
  const std::vector<QString> narrowed{QStringLiteral("도근점12345"), QStringLiteral("지적도근점측량점"),
                                      QStringLiteral("90001")};
  for (frame::TframePaintBox* view : {w->ObservationView, w->ResultView}) {
    const bool isObservation = view == w->ObservationView;
    SCOPED_TRACE(isObservation ? "observation record" : "result book");
    const QString layer = isObservation ? QStringLiteral("C020") : QStringLiteral("C030");
    const std::vector<QString>& others = isObservation ? observationOthers : resultOthers;
    int narrowedSeen = 0;
    for (const auto& e : view->GetCadImage()->Entities()) {
      const auto* t = std::get_if<cad::TextShape>(&e.shape);
      if (!t || e.layer != layer) continue;
      SCOPED_TRACE(t->value.toStdString());
      EXPECT_EQ(t->height, isObservation ? 2.5 : 2.0);
      EXPECT_LE(t->widthFactor, 1.0);
      if (std::find(fitting.begin(), fitting.end(), t->value) != fitting.end() ||
          std::find(others.begin(), others.end(), t->value) != others.end()) {
        EXPECT_EQ(t->widthFactor, 1.0);
      }
      if (std::find(narrowed.begin(), narrowed.end(), t->value) != narrowed.end()) {
        ++narrowedSeen;
        EXPECT_LT(t->widthFactor, 0.95);
        EXPECT_EQ(t->alignment.x, t->value == QStringLiteral("90001") ? 30.2256 : isObservation ? 31.8707 : 41.5311);
      }
    }
    EXPECT_GE(narrowedSeen, 2);
  }
}

// A name too long for its column even at the least readable width is set at that width and lower,
// about the middle of its line, so that it stands between the rules of its column like any other.
TEST_F(BookPrintFitTest, AValueTooWideForTheLeastWidthIsSetLowerBetweenTheRulesOfItsColumn) {
  auto w = MakeWithSurvey(kSmallSurvey);
  data::SurveyDocument& doc = w->Document();
  const QString longest = QStringLiteral("지적도근점측량점지적도근점측량점지적도근");
  const int pairs = data::kObservationFirstPagePairs + 1;
  const int points = data::kResultFirstPagePoints + 1;
  FillWithTheLongestValues(doc, pairs, points);
  for (int k = 0; k < pairs; ++k) doc.Grid1.SetCell(data::kColName, 2 * k + 1, longest);
  for (int k = 1; k <= points; ++k) doc.Grid3.SetCell(1, k, longest);

  const QString observation = PrintBook(*w, "AdvGlowButton11");
  const QString result = PrintBook(*w, "AdvGlowButton9");
  ASSERT_TRUE(Boxes().empty()) << Boxes().front().text.toStdString();

  struct Book {
    QString pdf;
    const frame::TframePaintBox* view;
    QString layer;
    double height, centreX;
    QString templateFile, reference;  // a value of the page set at its full size
  };
  for (const Book& b : {Book{observation, w->ObservationView, QStringLiteral("C020"), 2.5, 31.8707,
                             QStringLiteral("f0021.dll"), QStringLiteral("23:59:58")},
                        Book{result, w->ResultView, QStringLiteral("C030"), 2.0, 41.5311, QStringLiteral("f0031.dll"),
                             QStringLiteral("1234.567")}}) {
    SCOPED_TRACE(b.templateFile.toStdString());
    // In the drawing: the least factor, lower, at the page's own point.
    int lowered = 0;
    for (const auto& e : b.view->GetCadImage()->Entities()) {
      const auto* t = std::get_if<cad::TextShape>(&e.shape);
      if (!t || e.layer != b.layer || t->value != longest) continue;
      ++lowered;
      EXPECT_EQ(t->widthFactor, app::TableRules::kLeastWidthFactor);
      EXPECT_LT(t->height, 0.8 * b.height);
      EXPECT_EQ(t->alignment.x, b.centreX);
    }
    EXPECT_GT(lowered, 0);
    // On paper: between the rules of its column, centred there, lower than a value at its full size.
    const auto drawing = test::ReadPageTemplate(b.templateFile);
    ASSERT_TRUE(drawing);
    const std::vector<Word> words = WordsOfPage(b.pdf, 1);
    const auto full = std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.text == b.reference; });
    ASSERT_NE(full, words.end());
    const std::vector<Word> found = PrintedClearOfTheRules(test::RulesOf(*drawing), words, longest);
    EXPECT_GE(found.size(), 10u);
    for (const Word& word : found) {
      EXPECT_LT(word.height, 0.8 * full->height);
      EXPECT_NEAR((word.left + word.right) / 2.0, b.centreX, 0.05);
    }
  }
}

}  // namespace
}  // namespace main_window_test

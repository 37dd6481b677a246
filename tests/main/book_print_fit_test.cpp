// The record books printed through the program's own printing with the longest values their tables
// take: every value stands on the paper as a word of its own, between the rules of its column and
// clear of them. The rules come from the page drawings, the values' extents from the printed PDF.
#include "main_window_fixture.h"

#include "data/checks.h"
#include "data/observation_grid.h"
#include "platform/cad/drawing_formats.h"
#include "tests/frame/pdf_probe.h"
#include "tests/tools/page_sheet.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace main_window_test {
namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;
constexpr double kSheetHeight = 297.0;
// The least gap between a value's printed extent and the middle of a rule, beyond the rule's half width.
constexpr double kClearance = 0.25;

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

struct Word {
  double left, right, middle;  // millimetres on the sheet, y upwards
  QString text;
};

std::vector<Word> WordsOfPage(const QString& pdf, int page) {
  const QString n = QString::number(page);
  const auto out = frame::test::RunTool(frame::test::kPdfToText, {QStringLiteral("-bbox"), QStringLiteral("-f"), n,
                                                                  QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
  EXPECT_TRUE(out) << "pdftotext failed on page " << page;
  std::vector<Word> words;
  if (!out) return words;
  static const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)</word>"));
  for (auto it = word.globalMatch(QString::fromUtf8(*out)); it.hasNext();) {
    const auto m = it.next();
    QString text = m.captured(5);
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    const double middle = (m.captured(2).toDouble() + m.captured(4).toDouble()) / 2.0;
    words.push_back({m.captured(1).toDouble() * kMmPerPoint, m.captured(3).toDouble() * kMmPerPoint,
                     kSheetHeight - middle * kMmPerPoint, text});
  }
  return words;
}

// Why the word does not stand clear between two rules of the page; empty when it does.
QString ColumnFault(const std::vector<test::Rule>& rules, const Word& w) {
  bool left = false, right = false;
  for (const test::Rule& r : rules) {
    if (r.a.x != r.b.x || std::min(r.a.y, r.b.y) > w.middle || std::max(r.a.y, r.b.y) < w.middle) continue;
    const double c = kClearance + r.width / 2.0;
    if (r.a.x >= w.left - c && r.a.x <= w.right + c) return QStringLiteral("the rule at x %1 runs through it").arg(r.a.x);
    left = left || r.a.x < w.left;
    right = right || r.a.x > w.right;
  }
  return left && right ? QString() : QStringLiteral("no rule on %1 side").arg(left ? u"the right" : u"the left");
}

class BookPrintFitTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    if (!frame::test::PopplerInstalled()) GTEST_SKIP() << "poppler-utils is not installed";
    ASSERT_TRUE(dir.isValid());
  }

  // Prints the book with `button`, as a job of its own into a PDF file; gives the file.
  QString PrintBook(app::TF1& w, const char* button) {
    const QString pdf = dir.filePath(QString::fromLatin1(button) + QStringLiteral(".pdf"));
    w.beforePrintJob = [pdf](QPrinter& printer, const QString&) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
    };
    Click(w, button);
    return pdf;
  }

  // Every value of the page is a word of its own, `rows` times at least, clear between the rules of
  // the page's template.
  void ExpectInsideTheRules(const QString& pdf, int page, const QString& templateFile,
                            const std::vector<QString>& values, int rows) {
    SCOPED_TRACE(templateFile.toStdString());
    QFile file(QDir(QStringLiteral(APP_DIR)).filePath(templateFile));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto drawing = cad::ReadTemplateDrawing(file.readAll());
    ASSERT_TRUE(drawing);
    const std::vector<test::Rule> rules = test::RulesOf(*drawing);
    const std::vector<Word> words = WordsOfPage(pdf, page);
    for (const QString& value : values) {
      SCOPED_TRACE(value.toStdString());
      int found = 0;
      for (const Word& w : words) {
        if (w.text != value) continue;
        ++found;
        const QString fault = ColumnFault(rules, w);
        EXPECT_TRUE(fault.isEmpty()) << "printed from x " << w.left << " to " << w.right << " mm at y " << w.middle
                                     << ": " << fault.toStdString();
      }
      EXPECT_GE(found, rows) << "not printed whole as often as the page has rows";
    }
  }

  QTemporaryDir dir;
};

TEST_F(BookPrintFitTest, TheLongestValuesStandInsideTheirColumnsOnFirstAndFurtherPages) {
  auto w = MakeWithSurvey(kSmallSurvey);
  data::SurveyDocument& doc = w->Document();

  // A first page and one row of a further page in each book.
  const int pairs = data::kObservationFirstPagePairs + 1;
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
  const int points = data::kResultFirstPagePoints + 1;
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

}  // namespace
}  // namespace main_window_test

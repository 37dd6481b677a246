// The printed pages of the exported books. By the workbook's own page setup (manual breaks, paper,
// margins, scale) every page of the observation record and the result book ends on a row with the
// closing border; printed by LibreOffice the same holds, and the longest values (point names of eight
// Hangul syllables among them) stand whole in their cells, in the raw observations too, whose fourteen
// columns stand across one page.
#include "main/xls_export.h"
#include "xls_export_support.h"

#include "platform/ui/recording_message_port.h"
#include "tests/frame/pdf_probe.h"
#include "tests/platform/xls/xls_test_support.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

namespace xls_export_test {
namespace {

constexpr int kMediumBorder = 2;
constexpr double kPointsPerInch = 72.0;
constexpr double kA4HeightPt = 297.0 / 25.4 * kPointsPerInch;
constexpr int kA4 = 9;

int BottomBorder(xls::Format* f) { return (xls::biff::U32(f->Bytes(), 10) >> 12) & 0x0F; }

// The books' sheets: which sheet, how many columns, and where its pages start after the template's
// first one (the table fills rows 22 on; a further page every `step` rows after the second page's end).
struct Book {
  int sheet;
  int columns;
  int secondPageEnd;
  int step;
  // Whether the paper's height alone ends every page after the second where the breaks do. The
  // result book cannot: its second page holds a row more than the pages after it.
  bool pagedByHeight;
};
constexpr Book kObservation{1, 10, 75, 36, true};
constexpr Book kResult{2, 11, 75, 35, false};

// The first rows of the pages after the first, for a table that ends before row `end`.
std::vector<int> PageStarts(const Book& b, int end) {
  std::vector<int> starts{40};
  for (int r = b.secondPageEnd + 1; r < end; r += b.step) starts.push_back(r);
  return starts;
}

// The last rows of the pages a reader makes from row `from` to the row before `end` by the paper's
// height alone: a page ends before the row that would overflow it.
std::vector<int> PageEndsByHeight(xls::Sheet& s, int from, int end, double room) {
  std::vector<int> ends;
  double used = 0;
  for (int r = from; r < end; ++r) {
    const double h = s.RowHeight(r);
    if (used > 0 && used + h > room) {
      ends.push_back(r - 1);
      used = 0;
    }
    used += h;
  }
  if (end > from) ends.push_back(end - 1);
  return ends;
}

bool Closes(xls::Sheet& s, const Book& b, int row) {
  for (int c = 0; c < b.columns; ++c) {
    if (BottomBorder(s.CellFormat(row, c)) != kMediumBorder) return false;
  }
  return true;
}

// The page setup of each worksheet as the workbook stream records it.
struct PageSetup {
  int paper = 0;
  int scale = 100;
  bool fitToPage = false;
  double top = 0.75, bottom = 0.75;  // inches
};

std::vector<PageSetup> PageSetups(const QString& path) {
  using xls::biff::U16;
  std::vector<PageSetup> setups;
  int depth = 0;
  for (const xls::biff::Record& r : test::Records(test::WorkbookStream(path))) {
    if (r.type == xls::biff::kBof) {
      if (depth++ == 0) setups.emplace_back();
      continue;
    }
    if (r.type == xls::biff::kEof) {
      --depth;
      continue;
    }
    if (setups.empty()) continue;
    PageSetup& p = setups.back();
    auto margin = [&](double& m) {
      if (r.data.size() >= 8) std::memcpy(&m, r.data.constData(), sizeof m);
    };
    switch (r.type) {
      case 0x00A1:  // SETUP
        p.paper = U16(r.data, 0);
        p.scale = U16(r.data, 2);
        break;
      case 0x0081:  // WSBOOL
        p.fitToPage = U16(r.data, 0) & 0x0100;
        break;
      case 0x0028:
        margin(p.top);
        break;
      case 0x0029:
        margin(p.bottom);
        break;
      default:
        break;
    }
  }
  return setups;  // [0] the globals, then one per sheet
}

class XlsPrintPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath(QStringLiteral("측량.xls"));
  }

  QTemporaryDir dir_;
  QString path_;
  ui::RecordingMessagePort messages_;
};

// --- by the workbook's own page setup ---

struct RowsCase {
  int pairs;
  int results;
};

class PageBreaksByTheSetup : public XlsPrintPagesTest, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(PageBreaksByTheSetup, EveryPageEndsOnAClosingRowAndFitsItsPaper) {
  const RowsCase c = GetParam();
  ASSERT_EQ(app::ExportXls(MakeDocument(c.pairs, c.results), kTemplate, path_, messages_), app::kXlsSaved);
  xls::Book book;
  ASSERT_TRUE(book.Load(path_)) << book.ErrorMessage().toStdString();
  const std::vector<PageSetup> setups = PageSetups(path_);
  ASSERT_EQ(setups.size(), 5u);

  for (const auto& [b, end] : {std::pair{kObservation, 22 + 2 * c.pairs}, std::pair{kResult, 22 + c.results}}) {
    SCOPED_TRACE(b.sheet);
    xls::Sheet& s = *book.GetSheet(b.sheet);
    std::vector<int> expected = PageStarts(b, end);
    const bool capped = static_cast<int>(expected.size()) > xls::kMaxRowBreaks;
    if (capped) expected.resize(xls::kMaxRowBreaks);
    EXPECT_EQ(s.RowBreaks(), expected);

    const PageSetup& p = setups[static_cast<std::size_t>(b.sheet) + 1];
    EXPECT_EQ(p.paper, kA4);
    EXPECT_FALSE(p.fitToPage);
    const double room = (kA4HeightPt - (p.top + p.bottom) * kPointsPerInch) * 100.0 / p.scale;
    // Each page ends on a closing row and holds its rows within the paper's height.
    std::vector<int> ends;
    for (int start : expected) ends.push_back(start - 1);
    if (end > 40 && !capped) ends.push_back(end - 1);
    int first = 0;
    for (int last : ends) {
      EXPECT_TRUE(Closes(s, b, last)) << "page ending at row " << last;
      double height = 0;
      for (int r = first; r <= last; ++r) height += s.RowHeight(r);
      EXPECT_LE(height, room) << "rows " << first << " to " << last;
      first = last + 1;
    }
    if (!b.pagedByHeight) continue;
    // By the height alone a reader ends the same pages, also beyond the last break a sheet can hold.
    const std::vector<int> byHeight = PageEndsByHeight(s, 40, end, room);
    if (!capped) {
      EXPECT_EQ(byHeight, std::vector<int>(ends.begin() + 1, ends.end()));
    } else {
      for (int last : byHeight) EXPECT_TRUE(Closes(s, b, last)) << "page ending at row " << last;
      EXPECT_EQ(byHeight.back(), end - 1);
    }
  }
}

// The template's first page alone, the second page just filled and just overrun, several pages, and a
// table longer than a sheet's manual breaks reach.
INSTANTIATE_TEST_SUITE_P(Rows, PageBreaksByTheSetup,
                         ::testing::Values(RowsCase{9, 18}, RowsCase{27, 54}, RowsCase{28, 55}, RowsCase{46, 90},
                                           RowsCase{120, 80}, RowsCase{18500, 36000}),
                         [](const auto& info) {
                           return "Pairs" + std::to_string(info.param.pairs) + "Results" +
                                  std::to_string(info.param.results);
                         });

// --- printed by LibreOffice ---

const QString kSoffice = QStringLiteral("/usr/bin/soffice");

struct Word {
  double xMin, yMin, xMax, yMax;
  QString text;
};

struct Page {
  double width = 0, height = 0;
  std::vector<Word> words;
};

std::optional<Page> ReadPage(const QString& pdf, int number) {
  const QString n = QString::number(number);
  const auto out = frame::test::RunTool(frame::test::kPdfToText,
                                        {QStringLiteral("-bbox"), QStringLiteral("-f"), n, QStringLiteral("-l"), n,
                                         pdf, QStringLiteral("-")});
  if (!out) return std::nullopt;
  const QString html = QString::fromUtf8(*out);
  Page page;
  static const QRegularExpression size(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
  const auto m = size.match(html);
  if (!m.hasMatch()) return std::nullopt;
  page.width = m.captured(1).toDouble();
  page.height = m.captured(2).toDouble();
  static const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)</word>"));
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const auto w = it.next();
    QString text = w.captured(5);
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    page.words.push_back({w.captured(1).toDouble(), w.captured(2).toDouble(), w.captured(3).toDouble(),
                          w.captured(4).toDouble(), text});
  }
  return page;
}

// The grid rows whose cell texts ("r7c3" from Grid1, "g7c3" from Grid3) stand on the page.
std::vector<int> GridRowsOn(const Page& page, QChar grid) {
  static const QRegularExpression cell(QStringLiteral("([rg])(\\d+)c\\d+"));
  std::vector<int> rows;
  for (const Word& w : page.words) {
    for (auto it = cell.globalMatch(w.text); it.hasNext();) {
      const auto m = it.next();
      if (m.captured(1) == grid) rows.push_back(m.captured(2).toInt());
    }
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Page `number` drawn at 288 dpi in grey; a null image when the tool failed.
QImage PageImage(const QString& pdf, int number, const QString& outPrefix) {
  const QString n = QString::number(number);
  if (!frame::test::RunTool(frame::test::kPdfToPpm,
                            {QStringLiteral("-f"), n, QStringLiteral("-l"), n, QStringLiteral("-r"), QStringLiteral("288"),
                             QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                             outPrefix})) {
    return {};
  }
  return QImage(outPrefix + QStringLiteral(".png"));
}

// Positions (in points from the left) of the vertical rules that a line across the page at `yPt`
// meets, from the page drawn at 288 dpi.
std::vector<double> RulesAcross(const QImage& image, double yPt) {
  constexpr double kPixelsPerPt = 4.0;
  const int y = static_cast<int>(yPt * kPixelsPerPt);
  std::vector<double> rules;
  int runStart = -1;
  for (int x = 0; x <= image.width(); ++x) {
    const bool dark = x < image.width() && qGray(image.pixel(x, y)) < 128;
    if (dark && runStart < 0) runStart = x;
    if (!dark && runStart >= 0) {
      rules.push_back((runStart + x) / 2.0 / kPixelsPerPt);
      runStart = -1;
    }
  }
  return rules;
}

// The longest values the books hold, each with the sheet column it is written to.
struct LongValue {
  int gridCol;
  QString text;
};

const std::vector<LongValue> kLongPairRow1{
    {1, QStringLiteral("도근1234-5")}, {2, QStringLiteral("1")},      {3, QStringLiteral("23:59:58")},
    {4, QStringLiteral("23:59:59")},   {9, QStringLiteral("0.029")},  {10, QStringLiteral("0.049")},
    {11, QStringLiteral("12.345")},    {12, QStringLiteral("2.999")}, {13, QStringLiteral("24")},
    {14, QStringLiteral("15")}};
const std::vector<LongValue> kLongResultRow{
    {0, QStringLiteral("1234")},          {1, QStringLiteral("도근1234-5")},       {2, QStringLiteral("37°33'59.1234\"")},
    {3, QStringLiteral("127°01'32.3256\"")}, {4, QStringLiteral("1234.567")},      {5, QStringLiteral("545169.814")},
    {6, QStringLiteral("-12345.678")},    {7, QStringLiteral("1234.567")}};

// Point names of eight characters, as surveyors give them; eight Hangul syllables are the widest. Each
// stands in a row of its own after the row of the longest values.
const std::vector<QString> kLongNames{QStringLiteral("도근점1234"), QStringLiteral("경계보조12"),
                                      QStringLiteral("경계보조점가나다")};

std::vector<LongValue> WithLongNames(std::vector<LongValue> values) {
  for (const QString& name : kLongNames) values.push_back({1, name});
  return values;
}

// Each value is one word on the page, with a rule of its own row on either side and none through it.
void ExpectWhole(const Page& page, const QImage& image, const std::vector<LongValue>& values) {
  for (const LongValue& v : values) {
    SCOPED_TRACE(v.text.toStdString());
    const auto w = std::find_if(page.words.begin(), page.words.end(), [&](const Word& w) { return w.text == v.text; });
    ASSERT_NE(w, page.words.end()) << "not printed as a word of its own";
    const std::vector<double> rules = RulesAcross(image, w->yMin - 0.8);
    constexpr double kGap = 0.5;
    const bool left = std::any_of(rules.begin(), rules.end(), [&](double x) { return x < w->xMin - kGap; });
    const bool right = std::any_of(rules.begin(), rules.end(), [&](double x) { return x > w->xMax + kGap; });
    const bool through =
        std::any_of(rules.begin(), rules.end(), [&](double x) { return x >= w->xMin - kGap && x <= w->xMax + kGap; });
    EXPECT_TRUE(left && right && !through) << "text from " << w->xMin << " to " << w->xMax << " pt";
  }
}

TEST_F(XlsPrintPagesTest, LibreOfficePrintsEveryPageToAClosingRowAndTheLongestValuesWhole) {
  if (!QFileInfo::exists(kSoffice)) GTEST_SKIP() << "LibreOffice (libreoffice-calc-nogui) is not installed";
  if (!frame::test::PopplerInstalled()) GTEST_SKIP() << "poppler-utils is not installed";

  constexpr int kPairs = 120, kResults = 80;
  data::SurveyDocument doc = MakeDocument(kPairs, kResults);
  constexpr int kLongPair = 3, kLongResult = 5;  // well inside the first page
  for (const LongValue& v : kLongPairRow1) doc.Grid1.SetCell(v.gridCol, 2 * kLongPair + 1, v.text);
  for (const LongValue& v : kLongPairRow1) {
    if (v.gridCol != 1) doc.Grid1.SetCell(v.gridCol, 2 * kLongPair + 2, v.text);
  }
  for (const LongValue& v : kLongResultRow) doc.Grid3.SetCell(v.gridCol, kLongResult, v.text);
  for (int i = 0; i < static_cast<int>(kLongNames.size()); ++i) {
    doc.Grid1.SetCell(1, 2 * (kLongPair + 1 + i) + 1, kLongNames[static_cast<std::size_t>(i)]);
    doc.Grid3.SetCell(1, kLongResult + 1 + i, kLongNames[static_cast<std::size_t>(i)]);
  }
  ASSERT_EQ(app::ExportXls(doc, kTemplate, path_, messages_), app::kXlsSaved);

  // A profile of its own, so that tests running side by side do not share one.
  QProcess soffice;
  soffice.start(kSoffice, {QStringLiteral("-env:UserInstallation=file://") + dir_.filePath(QStringLiteral("profile")),
                           QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                           QStringLiteral("--outdir"), dir_.path(), path_});
  ASSERT_TRUE(soffice.waitForFinished(300000)) << "LibreOffice did not finish";
  const QString pdf = dir_.filePath(QStringLiteral("측량.pdf"));
  ASSERT_TRUE(QFileInfo::exists(pdf)) << soffice.readAllStandardError().toStdString();
  const auto info = frame::test::ReadPdfInfo(pdf);
  ASSERT_TRUE(info);

  xls::Book book;
  ASSERT_TRUE(book.Load(path_)) << book.ErrorMessage().toStdString();
  struct Printed {
    const Book& book;
    QChar grid;
    int lastRow;  // the table's last sheet row
    std::vector<LongValue> longValues;
    int nextRow = 22;
    int pages = 0;
  };
  Printed books[] = {{kObservation, u'r', 21 + 2 * kPairs, WithLongNames(kLongPairRow1)},
                     {kResult, u'g', 21 + kResults, WithLongNames(kLongResultRow)}};
  // The raw observations hold grid columns 1 to 13 (and the remarks, empty here) of every row.
  std::vector<LongValue> rawValues;
  for (const LongValue& v : WithLongNames(kLongPairRow1)) {
    if (v.gridCol <= 13) rawValues.push_back(v);
  }
  int rawPages = 0;
  for (int n = 1; n <= info->pages; ++n) {
    SCOPED_TRACE("page " + std::to_string(n));
    const auto page = ReadPage(pdf, n);
    ASSERT_TRUE(page);
    if (page->width > page->height) {  // the raw observations, printed across
      if (rawPages++ == 0) {
        const QImage image = PageImage(pdf, n, dir_.filePath(QStringLiteral("page%1").arg(n)));
        ASSERT_FALSE(image.isNull());
        // The head names the columns, the first and the last (the remarks) on this one page.
        auto head = [&](const QString& text) {
          return std::find_if(page->words.begin(), page->words.end(), [&](const Word& w) { return w.text == text; });
        };
        ASSERT_NE(head(QStringLiteral("점명")), page->words.end());
        EXPECT_NE(head(QStringLiteral("비고")), page->words.end());
        // Every row is ruled as the head, each value between its own row's rules.
        ExpectWhole(*page, image, rawValues);
      }
      continue;
    }
    for (Printed& p : books) {
      std::vector<int> rows = GridRowsOn(*page, p.grid);
      if (rows.empty()) continue;
      // The pages follow one another without a gap, each ending on a closing row.
      xls::Sheet& s = *book.GetSheet(p.book.sheet);
      const int first = rows.front() + 21, last = rows.back() + 21;
      EXPECT_EQ(first, p.nextRow);
      EXPECT_TRUE(Closes(s, p.book, last)) << "the page ends with row " << last;
      if (p.pages == 0) {
        const QImage image = PageImage(pdf, n, dir_.filePath(QStringLiteral("page%1").arg(n)));
        ASSERT_FALSE(image.isNull());
        ExpectWhole(*page, image, p.longValues);
      }
      p.nextRow = last + 1;
      ++p.pages;
    }
  }
  EXPECT_GT(rawPages, 0);
  for (const Printed& p : books) {
    SCOPED_TRACE(p.book.sheet);
    EXPECT_EQ(p.nextRow, p.lastRow + 1) << "the table is printed to its last row";
    EXPECT_EQ(p.pages, static_cast<int>(PageStarts(p.book, p.lastRow + 1).size()) + 1);
  }
}

}  // namespace
}  // namespace xls_export_test

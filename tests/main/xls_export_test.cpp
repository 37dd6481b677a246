// ExportXls on a copy of the template: where every header text and grid cell lands, the red fault
// marks, the heights, merges and formats of the table rows beyond the template's first page, and
// every result. The filled workbook is read back with this program's reader and with xlrd.
#include "main/xls_export.h"
#include "xls_export_support.h"

#include "platform/ui/recording_message_port.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/xls_probe.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <set>

namespace xls_export_test {
namespace {

struct Expected {
  int sheet, row, col;
  QString text;
};

class XlsExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath(QStringLiteral("측량.xls"));
  }

  void CopyTemplate(const QString& from = kTemplate) { WriteAll(path_, ReadAll(from)); }

  int Export(const data::SurveyDocument& doc) { return app::ExportXls(doc, path_, messages_); }

  xls::Book& Reload() {
    EXPECT_TRUE(book_.Load(path_)) << book_.ErrorMessage().toStdString();
    return book_;
  }

  QTemporaryDir dir_;
  QString path_;
  ui::RecordingMessagePort messages_;
  xls::Book book_;
};

// --- the template ---

int BottomBorder(xls::Format* f) { return (xls::biff::U32(f->Bytes(), 10) >> 12) & 0x0F; }
constexpr int kThin = 1, kMedium = 2, kDotted = 4;

TEST_F(XlsExportTest, TheShippedTemplateHoldsWhatTheExportReliesOn) {
  xls::Book book;
  ASSERT_TRUE(book.Load(kTemplate)) << book.ErrorMessage().toStdString();
  ASSERT_EQ(book.SheetCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(book.GetSheet(i)->IsWorksheet()) << i;
  xls::Sheet* obs = book.GetSheet(1);
  xls::Sheet* res = book.GetSheet(2);
  EXPECT_EQ(obs->ReadText(1, 0), QStringLiteral("실시간 이동측량 관측기록부"));
  EXPECT_EQ(res->ReadText(1, 0), QStringLiteral("실시간 이동측량 결과부"));

  // The observation record's first table page: nine pairs in rows 22 to 39, the name spanning its
  // pair, a dotted rule between the sessions, and the page closed below row 39.
  for (int r : {22, 23, 38, 39}) EXPECT_GT(obs->RowHeight(r), 0.0) << r;
  const auto obsMerges = obs->Merges();
  for (int r = 22; r < 40; r += 2) {
    EXPECT_NE(std::find(obsMerges.begin(), obsMerges.end(), xls::CellRange{r, r + 1, 0, 0}), obsMerges.end()) << r;
  }
  for (int c = 1; c < 10; ++c) {
    EXPECT_EQ(BottomBorder(obs->CellFormat(22, c)), kDotted) << c;
    EXPECT_EQ(BottomBorder(obs->CellFormat(23, c)), kThin) << c;
    EXPECT_EQ(BottomBorder(obs->CellFormat(38, c)), kDotted) << c;
    EXPECT_EQ(BottomBorder(obs->CellFormat(39, c)), kMedium) << c;
  }
  EXPECT_EQ(BottomBorder(obs->CellFormat(38, 0)), kMedium);  // the last name cell spans rows 38 and 39

  // The result book's: eighteen rows with latitude and longitude over two columns each.
  for (int r : {22, 39}) EXPECT_GT(res->RowHeight(r), 0.0) << r;
  const auto resMerges = res->Merges();
  for (int r = 22; r < 40; ++r) {
    EXPECT_NE(std::find(resMerges.begin(), resMerges.end(), xls::CellRange{r, r, 2, 3}), resMerges.end()) << r;
    EXPECT_NE(std::find(resMerges.begin(), resMerges.end(), xls::CellRange{r, r, 4, 5}), resMerges.end()) << r;
  }
  for (int c = 0; c < 11; ++c) {
    EXPECT_EQ(BottomBorder(res->CellFormat(22, c)), kThin) << c;
    EXPECT_EQ(BottomBorder(res->CellFormat(39, c)), kMedium) << c;
  }

  // The raw observations: the cells of row 1 whose formats the fault marks copy.
  xls::Sheet* raw = book.GetSheet(3);
  for (int c : {0, 8, 9, 11}) EXPECT_EQ(BottomBorder(raw->CellFormat(1, c)), kThin) << c;
}

TEST_F(XlsExportTest, TheFirstTablePageOfBothBooksEndsWithRow39OnAnA4Sheet) {
  xls::Book book;
  ASSERT_TRUE(book.Load(kTemplate)) << book.ErrorMessage().toStdString();
  QString error;
  auto root = xls::ReadCompoundFile(ReadAll(kTemplate), error);
  ASSERT_TRUE(root) << error.toStdString();
  const auto records = *xls::biff::SplitRecords(root->Child(QStringLiteral("Workbook"))->data, nullptr);
  const double kA4Points = 297.0 / 25.4 * 72.0;
  int substream = -1;
  double margins[2] = {0, 0};   // top, bottom in inches
  int scale = 100;               // percent, as the page setup prints the sheet
  std::set<int> breaks[4];       // the rows before which a page begins
  for (const xls::biff::Record& r : records) {
    if (r.type == xls::biff::kBof) ++substream;
    if (substream != 2 && substream != 3) continue;  // the observation record and the result book
    if (r.type == 0x0028 || r.type == 0x0029) std::memcpy(&margins[r.type - 0x0028], r.data.constData(), 8);
    if (r.type == 0x00A1) scale = xls::biff::U16(r.data, 2);
    if (r.type == 0x001B) {
      for (int k = 0; k < xls::biff::U16(r.data, 0); ++k) breaks[substream].insert(xls::biff::U16(r.data, 2 + 6 * k));
    }
    if (r.type == 0x0014 || r.type == 0x0015) {
      EXPECT_LE(r.data.size(), 3) << "a header or footer takes room";
    }
    if (r.type == xls::biff::kEof && substream >= 2) {
      double rows = 0;
      for (int row = 0; row < 40; ++row) rows += book.GetSheet(substream - 1)->RowHeight(row);
      EXPECT_LE(rows * scale / 100.0 + (margins[0] + margins[1]) * 72.0, kA4Points) << substream - 1;
      EXPECT_EQ(breaks[substream], std::set<int>{40}) << substream - 1;
    }
  }
}

// --- texts ---

TEST_F(XlsExportTest, HeaderTextsAndGridCellsLandWhereTheBooksShowThem) {
  // Pairs at rows 1, 3, 5, 7; the second has a remark and the fourth no horizontal precision in its
  // first row, so neither is printable. Result row 2 has no name.
  data::SurveyDocument doc = MakeDocument(4, 3);
  doc.Grid1.SetCell(18, 4, QStringLiteral("수평정밀도 초과"));
  doc.Grid1.SetCell(9, 7, QString());
  doc.Grid3.SetCell(1, 2, QString());
  CopyTemplate();
  ASSERT_EQ(Export(doc), app::kXlsSaved);
  EXPECT_TRUE(messages_.messages.empty());

  std::vector<Expected> expected = {
      {0, 6, 6, QStringLiteral("기초측량")},
      {0, 7, 6, QStringLiteral("표지1")},
      {0, 9, 3, QStringLiteral("표지2")},
      {0, 11, 4, QStringLiteral("표지3 지구")},
      {0, 13, 8, QStringLiteral("2024년 05월 14일")},
      {0, 15, 8, QStringLiteral("표지5")},
      {0, 17, 8, QStringLiteral("2024년 06월 03일")},
      {0, 19, 8, QStringLiteral("표지7")},
      {1, 1, 0, QStringLiteral("실시간 이동측량 관측기록부(기초측량)")},
      {1, 5, 1, QStringLiteral("2024년 05월 15일")},
      {2, 1, 0, QStringLiteral("실시간 이동측량 결과부(기초측량)")},
      {2, 6, 2, QStringLiteral("2024년 05월 16일")},
      {2, 13, 7, QStringLiteral("결과19")},
      {2, 13, 9, QStringLiteral("결과20")},
  };
  const std::pair<std::array<int, 2>, int> observationHeader[] = {
      {{4, 1}, 1},  {{6, 1}, 3},  {{5, 6}, 4},  {{6, 6}, 5},  {{10, 3}, 6}, {{11, 3}, 7},  {{12, 2}, 8},
      {{13, 2}, 9}, {{12, 7}, 10}, {{13, 7}, 11}, {{14, 3}, 12}, {{15, 3}, 13}, {{16, 2}, 14}, {{14, 7}, 15}};
  for (const auto& [cell, slot] : observationHeader) expected.push_back({1, cell[0], cell[1], QStringLiteral("관측%1").arg(slot)});
  const std::pair<std::array<int, 2>, int> resultHeader[] = {
      {{4, 2}, 1}, {{5, 2}, 2}, {{7, 2}, 4}, {{6, 7}, 5}, {{7, 7}, 6}};
  for (const auto& [cell, slot] : resultHeader) expected.push_back({2, cell[0], cell[1], QStringLiteral("결과%1").arg(slot)});
  for (int k = 0; k < 4; ++k) {
    expected.push_back({2, 13 + k, 0, QStringLiteral("결과%1").arg(7 + 3 * k)});
    expected.push_back({2, 13 + k, 3, QStringLiteral("결과%1").arg(8 + 3 * k)});
    expected.push_back({2, 13 + k, 5, QStringLiteral("결과%1").arg(9 + 3 * k)});
  }
  // The observation table: the printable pairs of grid rows 1-2 and 5-6 in sheet rows 22 to 25.
  const std::pair<int, int> obsColumns[] = {{1, 2}, {2, 3}, {3, 4}, {4, 9}, {5, 10}, {6, 11}, {7, 12}, {8, 13}, {9, 14}};
  for (const auto& [sheetRow, gridRow] : {std::pair{22, 1}, std::pair{24, 5}}) {
    expected.push_back({1, sheetRow, 0, Grid1Text(gridRow, 1)});
    expected.push_back({1, sheetRow + 1, 0, QString()});  // the name stands in the first row only
    for (const auto& [sheetCol, gridCol] : obsColumns) {
      expected.push_back({1, sheetRow, sheetCol, Grid1Text(gridRow, gridCol)});
      expected.push_back({1, sheetRow + 1, sheetCol, Grid1Text(gridRow + 1, gridCol)});
    }
  }
  expected.push_back({1, 26, 1, QString()});
  // The result table: named result rows 1 and 3 in sheet rows 22 and 23.
  const std::pair<int, int> resColumns[] = {{0, 0}, {1, 1}, {2, 2}, {4, 3}, {6, 4}, {7, 5}, {8, 6}, {9, 7}, {10, 8}};
  for (const auto& [sheetRow, gridRow] : {std::pair{22, 1}, std::pair{23, 3}}) {
    for (const auto& [sheetCol, gridCol] : resColumns) expected.push_back({2, sheetRow, sheetCol, Grid3Text(gridRow, gridCol)});
  }
  expected.push_back({2, 24, 1, QString()});
  // The raw observations: every grid row, the non-printable pairs and the empty last row included.
  for (int r = 1; r < doc.Grid1.RowCount(); ++r) {
    for (int c = 0; c <= 12; ++c) expected.push_back({3, r, c, doc.Grid1.Cell(c + 1, r)});
    expected.push_back({3, r, 13, doc.Grid1.Cell(18, r)});
  }

  xls::Book& book = Reload();
  xls::Book shipped;
  ASSERT_TRUE(shipped.Load(kTemplate)) << shipped.ErrorMessage().toStdString();
  for (const Expected& e : expected) {
    EXPECT_EQ(book.GetSheet(e.sheet)->ReadText(e.row, e.col), e.text) << e.sheet << ":" << e.row << "," << e.col;
    // A written text has no format of its own: the cell shows what the template gives it.
    EXPECT_EQ(book.GetSheet(e.sheet)->CellFormat(e.row, e.col)->Bytes(),
              shipped.GetSheet(e.sheet)->CellFormat(e.row, e.col)->Bytes())
        << e.sheet << ":" << e.row << "," << e.col;
  }

  const test::XlsProbeResult probe = test::ProbeXls(path_);
  if (probe.unavailable) GTEST_SKIP() << probe.why.toStdString();
  ASSERT_TRUE(probe.json) << probe.why.toStdString();
  const QJsonArray sheets = (*probe.json)[QStringLiteral("sheets")].toArray();
  for (const Expected& e : expected) {
    const QJsonObject texts = sheets[e.sheet].toObject()[QStringLiteral("texts")].toObject();
    const QString key = QStringLiteral("%1,%2").arg(e.row).arg(e.col);
    EXPECT_EQ(texts[key].toString(), e.text) << e.sheet << ":" << e.row << "," << e.col;
  }
  // Written cells of the raw observations are text cells, the empty ones too.
  const QJsonObject rawTexts = sheets[3].toObject()[QStringLiteral("texts")].toObject();
  EXPECT_TRUE(rawTexts.contains(QStringLiteral("%1,0").arg(doc.Grid1.RowCount() - 1)));
}

// A header text or point name holding half of a surrogate pair (a paste cut in the middle of a
// character): the workbook is read by xlrd, the half shown as U+FFFD and everything else as typed.
TEST_F(XlsExportTest, AHalfOfASurrogatePairIsExportedAsTheReplacementCharacter) {
  const QChar high(0xD840), low(0xDC00), replacement(QChar::ReplacementCharacter);
  data::SurveyDocument doc = MakeDocument(2, 1);
  doc.CoverHeader.Text[5] = QStringLiteral("남궁민수") + high;
  doc.ObservationHeader.Text[1] = low + QStringLiteral("구룡포1-2 지구");
  doc.Grid1.SetCell(1, 1, QStringLiteral("포항") + high + QStringLiteral("01"));
  doc.ResultHeader.Text[5] = QStringLiteral("황보\U00020000석");  // a whole pair stays
  CopyTemplate();
  ASSERT_EQ(Export(doc), app::kXlsSaved);
  const Expected expected[] = {
      {0, 15, 8, QStringLiteral("남궁민수") + replacement},
      {1, 4, 1, replacement + QStringLiteral("구룡포1-2 지구")},
      {1, 22, 0, QStringLiteral("포항") + replacement + QStringLiteral("01")},
      {3, 1, 0, QStringLiteral("포항") + replacement + QStringLiteral("01")},
      {2, 6, 7, QStringLiteral("황보\U00020000석")},
  };
  const test::XlsProbeResult probe = test::ProbeXls(path_);
  if (probe.unavailable) GTEST_SKIP() << probe.why.toStdString();
  ASSERT_TRUE(probe.json) << "xlrd refused the workbook: " << probe.why.toStdString();
  const QJsonArray sheets = (*probe.json)[QStringLiteral("sheets")].toArray();
  for (const Expected& e : expected) {
    const QJsonObject texts = sheets[e.sheet].toObject()[QStringLiteral("texts")].toObject();
    EXPECT_EQ(texts[QStringLiteral("%1,%2").arg(e.row).arg(e.col)].toString(), e.text) << e.sheet << ":" << e.row << "," << e.col;
  }
}

// --- red fault marks ---

TEST_F(XlsExportTest, FaultFlagsOfFourColumnsShowTheirRawCellsInRed) {
  data::SurveyDocument doc = MakeDocument(4, 1);
  doc.Grid1.SetCell(18, 3, QStringLiteral("dNE 초과"));  // the pair at rows 3-4 is missing from sheet 1
  struct Flag {
    int gridCol, row;
    QString value;
    int redSheetCol;  // -1: no mark
  };
  const Flag flags[] = {
      {1, 1, QStringLiteral("1"), 0},     // position or height of the pair
      {9, 2, QStringLiteral("1"), 8},     // horizontal precision
      {10, 3, QStringLiteral("1"), 9},    // vertical precision, of the pair with a remark
      {12, 4, QStringLiteral("1"), 11},   // PDOP
      {1, 3, QStringLiteral("1"), 0},
      {12, 9, QStringLiteral("1"), 11},   // the empty last row is a row of the sheet as well
      {5, 5, QStringLiteral("1"), -1},    // other columns have no marks
      {13, 5, QStringLiteral("1"), -1},
      {18, 6, QStringLiteral("1"), -1},
      {9, 6, QStringLiteral("11"), -1},   // only exactly "1" marks
      {10, 6, QStringLiteral(" 1"), -1},
      {12, 7, QStringLiteral("0"), -1},
  };
  for (const Flag& f : flags) doc.Grid2.SetCell(f.gridCol, f.row, f.value);
  CopyTemplate();
  xls::Book before;
  ASSERT_TRUE(before.Load(path_));
  ASSERT_EQ(Export(doc), app::kXlsSaved);
  xls::Book& book = Reload();
  xls::Sheet* raw = book.GetSheet(3);

  std::set<std::pair<int, int>> red;
  for (const Flag& f : flags) {
    if (f.redSheetCol >= 0) red.insert({f.row, f.redSheetCol});
  }
  for (int r = 1; r < doc.Grid1.RowCount(); ++r) {
    for (int c = 0; c <= 13; ++c) {
      xls::Format* format = raw->CellFormat(r, c);
      if (red.count({r, c})) {
        EXPECT_EQ(format->FillPattern(), xls::kFillSolid) << r << "," << c;
        EXPECT_EQ(format->PatternColour(), xls::kColourRed) << r << "," << c;
        // Everything but the fill is the format of the column's cell in row 1 of the template.
        const QByteArray source = before.GetSheet(3)->CellFormat(1, c)->Bytes();
        const QByteArray mark = format->Bytes();
        EXPECT_EQ(mark.left(9), source.left(9));
        EXPECT_EQ(mark.mid(10, 4), source.mid(10, 4));
        EXPECT_EQ(xls::biff::U32(mark, 14) & 0x01FFFFFF, xls::biff::U32(source, 14) & 0x01FFFFFF);
      } else {
        EXPECT_EQ(format->Index(), before.GetSheet(3)->CellFormat(r, c)->Index()) << r << "," << c;
      }
    }
  }
  // The pair with a remark is on sheet 3 only.
  EXPECT_EQ(book.GetSheet(1)->ReadText(24, 0), Grid1Text(5, 1));

  const test::XlsProbeResult probe = test::ProbeXls(path_);
  if (probe.unavailable) GTEST_SKIP() << probe.why.toStdString();
  ASSERT_TRUE(probe.json) << probe.why.toStdString();
  const QJsonArray formats = (*probe.json)[QStringLiteral("formats")].toArray();
  const QJsonObject cellFormats = (*probe.json)[QStringLiteral("sheets")].toArray()[3].toObject()[QStringLiteral("formats")].toObject();
  for (int r = 1; r < doc.Grid1.RowCount(); ++r) {
    for (int c = 0; c <= 13; ++c) {
      const QJsonObject f = formats[cellFormats[QStringLiteral("%1,%2").arg(r).arg(c)].toInt()].toObject();
      const bool isRed = f[QStringLiteral("pattern")].toInt() == 1 && f[QStringLiteral("colour")].toInt() == 10;
      EXPECT_EQ(isRed, red.count({r, c}) > 0) << r << "," << c;
    }
  }
  EXPECT_EQ((*probe.json)[QStringLiteral("palette10")].toArray(), (QJsonArray{255, 0, 0}));
}

// --- the raw observations' rows ---

// The borders and alignment of format `xf` as xlrd reads them.
QJsonArray Look(const QJsonObject& probe, int xf) {
  const QJsonObject f = probe[QStringLiteral("formats")].toArray()[xf].toObject();
  return {f[QStringLiteral("borders")], f[QStringLiteral("align")]};
}

// The template holds one data row; the export writes a row per grid row below it. As an independent
// reader sees the workbook, every written cell is bordered and aligned as its column's cell in the
// template's data row, the red fault marks as well.
TEST_F(XlsExportTest, EveryRawObservationCellIsBorderedAndAlignedAsTheTemplatesDataRow) {
  data::SurveyDocument doc = MakeDocument(120, 1);
  doc.Grid2.SetCell(9, 7, QStringLiteral("1"));
  doc.Grid2.SetCell(1, 201, QStringLiteral("1"));
  CopyTemplate();
  ASSERT_EQ(Export(doc), app::kXlsSaved);
  const test::XlsProbeResult exported = test::ProbeXls(path_);
  if (exported.unavailable) GTEST_SKIP() << exported.why.toStdString();
  ASSERT_TRUE(exported.json) << exported.why.toStdString();
  const test::XlsProbeResult shipped = test::ProbeXls(kTemplate);
  ASSERT_TRUE(shipped.json) << shipped.why.toStdString();

  // The template's data row: a cell's own format, else its column's.
  const QJsonObject rawTemplate = (*shipped.json)[QStringLiteral("sheets")].toArray()[3].toObject();
  const QJsonObject templateCells = rawTemplate[QStringLiteral("formats")].toObject();
  const QJsonObject templateColumns = rawTemplate[QStringLiteral("columns")].toObject();
  constexpr int kColumns = 14;
  std::array<QJsonArray, kColumns> expected;
  for (int c = 0; c < kColumns; ++c) {
    const QString key = QStringLiteral("1,%1").arg(c);
    const QJsonValue xf = templateCells.contains(key) ? templateCells[key] : templateColumns[QString::number(c)];
    ASSERT_TRUE(xf.isDouble()) << "column " << c << " has no format in the template";
    expected[c] = Look(*shipped.json, xf.toInt());
    EXPECT_EQ(expected[c][0].toArray(), (QJsonArray{kThin, kThin, kThin, kThin})) << c;
  }

  const QJsonObject cells =
      (*exported.json)[QStringLiteral("sheets")].toArray()[3].toObject()[QStringLiteral("formats")].toObject();
  int unlike = 0;
  QString first;
  for (int r = 1; r < doc.Grid1.RowCount(); ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const QString key = QStringLiteral("%1,%2").arg(r).arg(c);
      ASSERT_TRUE(cells.contains(key)) << key.toStdString();
      if (Look(*exported.json, cells[key].toInt()) != expected[c] && unlike++ == 0) first = key;
    }
  }
  EXPECT_EQ(unlike, 0) << "of " << (doc.Grid1.RowCount() - 1) * kColumns << " cells, the first at "
                       << first.toStdString();
}

// --- table pages beyond the template's first ---

class XlsExportPagesTest : public XlsExportTest {
 protected:
  void SetUp() override {
    XlsExportTest::SetUp();
    marked_ = dir_.filePath(QStringLiteral("marked.xls"));
    WriteMarkedTemplate(marked_);
    ASSERT_TRUE(template_.Load(marked_));
    CopyTemplate(marked_);
  }

  // The formats of `sheet` at and below row `from` that the export left as the template has them.
  void ExpectUntouchedFrom(xls::Sheet* exported, int sheet, int from, int columns) {
    for (int r = from; r < from + 3; ++r) {
      EXPECT_DOUBLE_EQ(exported->RowHeight(r), template_.GetSheet(sheet)->RowHeight(r)) << r;
      EXPECT_EQ(exported->ReadText(r, 0), QString()) << r;
      for (int c = 0; c < columns; ++c) {
        EXPECT_EQ(exported->CellFormat(r, c)->Index(), template_.GetSheet(sheet)->CellFormat(r, c)->Index()) << r << "," << c;
      }
    }
    for (const xls::CellRange& m : exported->Merges()) EXPECT_LT(m.rowFirst, std::max(from, 40)) << m.rowFirst;
  }
  // Rows 22 to 39 keep the template's own formats.
  void ExpectFirstPageAlone(xls::Sheet* exported, int sheet, int columns) {
    for (int r = 22; r < 40; ++r) {
      for (int c = 0; c < columns; ++c) {
        EXPECT_EQ(exported->CellFormat(r, c)->Index(), template_.GetSheet(sheet)->CellFormat(r, c)->Index()) << r << "," << c;
      }
    }
  }

  QString marked_;
  xls::Book template_;
};

struct ObservationCase {
  int pairs;
  std::set<int> pageEndRows;  // rows that take the copies of rows 38 and 39
  friend void PrintTo(const ObservationCase& c, std::ostream* os) { *os << c.pairs << " pairs"; }
};

class XlsObservationPagesTest : public XlsExportPagesTest, public ::testing::WithParamInterface<ObservationCase> {};

TEST_P(XlsObservationPagesTest, RowsBeyondTheFirstPageTakeHeightMergeAndFormatsOfThePairRows) {
  const ObservationCase& c = GetParam();
  ASSERT_EQ(Export(MakeDocument(c.pairs, 1)), app::kXlsSaved);
  xls::Sheet* s = Reload().GetSheet(1);
  const int n = 22 + 2 * c.pairs;
  const int templateFormats = template_.FormatCount();
  const auto merges = s->Merges();
  for (int r = 40; r < n; ++r) {
    EXPECT_DOUBLE_EQ(s->RowHeight(r), kObservationRowHeight) << r;
    const bool first = r % 2 == 0;
    const int source = c.pageEndRows.count(r) ? (first ? 38 : 39) : (first ? 22 : 23);
    for (int col = 0; col < 10; ++col) {
      xls::Format* f = s->CellFormat(r, col);
      EXPECT_EQ(f->PatternColour(), ObservationMarker(source, col)) << r << "," << col;
      EXPECT_GE(f->Index(), templateFormats) << r << "," << col;  // a copy, not the template's own
    }
    if (first) {
      EXPECT_NE(std::find(merges.begin(), merges.end(), xls::CellRange{r, r + 1, 0, 0}), merges.end()) << r;
    }
  }
  ExpectFirstPageAlone(s, 1, 10);
  ExpectUntouchedFrom(s, 1, std::max(n, 40), 10);
}

INSTANTIATE_TEST_SUITE_P(Pairs, XlsObservationPagesTest,
                         ::testing::Values(ObservationCase{0, {}},   // an empty table
                                           ObservationCase{9, {}},   // rows 22 to 39 exactly
                                           ObservationCase{10, {}},  // rows 40, 41 keep rows 22, 23
                                           ObservationCase{11, {42, 43}},
                                           ObservationCase{28, {74, 75, 76, 77}},
                                           ObservationCase{60, {74, 75, 110, 111, 140, 141}}));

struct ResultCase {
  int rows;
  std::set<int> pageEndRows;  // rows that take the copy of row 39
  friend void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.rows << " result rows"; }
};

class XlsResultPagesTest : public XlsExportPagesTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(XlsResultPagesTest, RowsBeyondTheFirstPageTakeHeightMergesAndTheFormatOfRow22) {
  const ResultCase& c = GetParam();
  ASSERT_EQ(Export(MakeDocument(1, c.rows)), app::kXlsSaved);
  xls::Sheet* s = Reload().GetSheet(2);
  const int n = 22 + c.rows;
  const int templateFormats = template_.FormatCount();
  const auto merges = s->Merges();
  for (int r = 40; r < n; ++r) {
    EXPECT_DOUBLE_EQ(s->RowHeight(r), kResultRowHeight) << r;
    const int source = c.pageEndRows.count(r) ? 39 : 22;
    for (int col = 0; col < 11; ++col) {
      xls::Format* f = s->CellFormat(r, col);
      EXPECT_EQ(f->PatternColour(), ResultMarker(source, col)) << r << "," << col;
      EXPECT_GE(f->Index(), templateFormats) << r << "," << col;
    }
    EXPECT_NE(std::find(merges.begin(), merges.end(), xls::CellRange{r, r, 2, 3}), merges.end()) << r;
    EXPECT_NE(std::find(merges.begin(), merges.end(), xls::CellRange{r, r, 4, 5}), merges.end()) << r;
  }
  ExpectFirstPageAlone(s, 2, 11);
  ExpectUntouchedFrom(s, 2, std::max(n, 40), 11);
}

INSTANTIATE_TEST_SUITE_P(Rows, XlsResultPagesTest,
                         ::testing::Values(ResultCase{18, {}},  // rows 22 to 39 exactly
                                           ResultCase{19, {}},  // row 40 keeps row 22
                                           ResultCase{20, {41}},
                                           ResultCase{80, {75, 101}}));

TEST_F(XlsExportPagesTest, TheRealTemplateReadsBackThroughXlrdWithTheNewRows) {
  // The page rules on the shipped template, as an independent reader sees them.
  CopyTemplate();
  ASSERT_EQ(Export(MakeDocument(11, 20)), app::kXlsSaved);
  const test::XlsProbeResult probe = test::ProbeXls(path_);
  if (probe.unavailable) GTEST_SKIP() << probe.why.toStdString();
  ASSERT_TRUE(probe.json) << probe.why.toStdString();
  const QJsonArray sheets = (*probe.json)[QStringLiteral("sheets")].toArray();
  const QJsonObject obs = sheets[1].toObject();
  const QJsonObject res = sheets[2].toObject();
  xls::Book shipped;
  ASSERT_TRUE(shipped.Load(kTemplate));
  const int height22 = static_cast<int>(shipped.GetSheet(1)->RowHeight(22) * 20);
  for (int r : {40, 41, 42, 43}) EXPECT_EQ(obs[QStringLiteral("heights")].toObject()[QString::number(r)].toInt(), height22) << r;
  for (const QJsonArray& m : {QJsonArray{40, 41, 0, 0}, QJsonArray{42, 43, 0, 0}}) {
    EXPECT_TRUE(obs[QStringLiteral("merged")].toArray().contains(m));
  }
  for (int r : {40, 41}) {
    EXPECT_TRUE(res[QStringLiteral("merged")].toArray().contains(QJsonArray{r, r, 2, 3})) << r;
    EXPECT_TRUE(res[QStringLiteral("merged")].toArray().contains(QJsonArray{r, r, 4, 5})) << r;
  }
  EXPECT_EQ(obs[QStringLiteral("texts")].toObject()[QStringLiteral("42,0")].toString(), Grid1Text(21, 1));
  EXPECT_EQ(res[QStringLiteral("texts")].toObject()[QStringLiteral("41,4")].toString(), Grid3Text(20, 3));
}

// --- results ---

TEST_F(XlsExportTest, AWorkbookWithoutOneOfTheFourSheetsIsNotSaved) {
  struct Case {
    int sheets;
    int chartAt;
    int result;
  };
  const Case cases[] = {
      {0, -1, app::kXlsNoCoverSheet},
      {1, -1, app::kXlsNoObservationSheet},
      {2, -1, app::kXlsNoResultOrRawSheet},
      {3, -1, app::kXlsNoResultOrRawSheet},
      {4, 1, app::kXlsFailed},  // a chart where the observation record should be
  };
  for (const Case& c : cases) {
    WriteSmallWorkbook(path_, c.sheets, c.chartAt);
    const QByteArray before = ReadAll(path_);
    EXPECT_EQ(Export(MakeDocument(2, 2)), c.result) << c.sheets;
    EXPECT_EQ(ReadAll(path_), before) << c.sheets;
  }
  EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(XlsExportTest, AFileThatIsNoWorkbookShowsTheReadersMessage) {
  struct Case {
    const char* what;
    QByteArray bytes;  // empty: no file
  };
  const Case cases[] = {{"no file", {}}, {"a text file", QByteArray("Tesk V2 DATA V1.1\r\n")}};
  for (const Case& c : cases) {
    QFile::remove(path_);
    if (!c.bytes.isEmpty()) WriteAll(path_, c.bytes);
    messages_.messages.clear();
    EXPECT_EQ(Export(MakeDocument(1, 1)), app::kXlsNotAWorkbook) << c.what;
    ASSERT_EQ(messages_.messages.size(), 1u) << c.what;
    EXPECT_EQ(messages_.messages[0].kind, ui::RecordedMessage::Kind::Plain) << c.what;
    EXPECT_FALSE(messages_.messages[0].text.isEmpty()) << c.what;
    EXPECT_EQ(ReadAll(path_), c.bytes) << c.what;
  }
}

TEST_F(XlsExportTest, AnErrorWhileFillingEndsTheExportWithoutSaving) {
  struct Case {
    const char* what;
    std::function<void(data::SurveyDocument&)> spoil;
    int result;
    bool says;  // shows why
  };
  const Case cases[] = {
      {"a date past the year 9999", [](data::SurveyDocument& d) { d.ObservationHeader.ObservationDate = 3.0e6; },
       app::kXlsFailed, false},
      {"a date that is no number", [](data::SurveyDocument& d) { d.CoverHeader.InspectionDate = std::nan(""); },
       app::kXlsFailed, false},
      // Rows past the last the format holds: the workbook would lose the observations beyond them.
      {"more grid rows than a sheet holds", [](data::SurveyDocument& d) { d.Grid1.SetRowCount(70000); },
       app::kXlsTooManyRows, true},
  };
  CopyTemplate();
  const QByteArray before = ReadAll(path_);
  for (const Case& c : cases) {
    messages_.messages.clear();
    data::SurveyDocument doc = MakeDocument(2, 2);
    c.spoil(doc);
    EXPECT_EQ(Export(doc), c.result) << c.what;
    EXPECT_EQ(ReadAll(path_), before) << c.what;
    EXPECT_EQ(messages_.messages.size(), c.says ? 1u : 0u) << c.what;
  }
}

// --- the one write over the chosen file ---

// The old workbook at the chosen path, byte for byte, and nothing beside it.
class XlsReplaceTest : public XlsExportTest {
 protected:
  void SetUp() override {
    XlsExportTest::SetUp();
    WriteAll(path_, old_);
  }
  void ExpectOldFileAlone() {
    EXPECT_EQ(ReadAll(path_), old_);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path_).fileName()});
  }
  const QByteArray old_ = QByteArray("the user's older workbook");
};

TEST_F(XlsReplaceTest, TheFilledTemplateReplacesTheFileAtOnce) {
  ASSERT_EQ(app::ExportXls(MakeDocument(3, 3), kTemplate, path_, messages_), app::kXlsSaved);
  EXPECT_EQ(Reload().GetSheet(3)->ReadText(1, 0), Grid1Text(1, 1));
  EXPECT_TRUE(messages_.messages.empty());
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path_).fileName()});
}

TEST_F(XlsReplaceTest, AnExportThatFailsLeavesTheOldFileAlone) {
  const QString templates = dir_.filePath(QStringLiteral("templates"));
  ASSERT_TRUE(QDir().mkdir(templates));
  const QString threeSheets = QDir(templates).filePath(QStringLiteral("three.xls"));
  WriteSmallWorkbook(threeSheets, 3);
  const QString cut = QDir(templates).filePath(QStringLiteral("cut.xls"));
  WriteAll(cut, ReadAll(kTemplate).left(3000));
  const QString dangling = QDir(templates).filePath(QStringLiteral("dangling.xls"));
  WriteAll(dangling, TemplateWithTextCellAt(1, 1, 0, 0xFFFFFFF0u));
  // The observation record's first ROW record made a formula's text result, or its array formula: the
  // sheet's cells follow where no cell may stand.
  const QString rowAsString = QDir(templates).filePath(QStringLiteral("string.xls"));
  WriteAll(rowAsString, TemplateWithFirstRowRetyped(1, xls::biff::kString));
  const QString rowAsArray = QDir(templates).filePath(QStringLiteral("array.xls"));
  WriteAll(rowAsArray, TemplateWithFirstRowRetyped(1, xls::biff::kArray));
  struct Case {
    const char* what;
    QString from;
    data::SurveyDocument doc;
    int result;
    bool says;  // shows the workbook's error text
  };
  data::SurveyDocument badDate = MakeDocument(2, 2);
  badDate.CoverHeader.SurveyDate = std::nan("");
  const Case cases[] = {
      {"a damaged template", cut, MakeDocument(2, 2), app::kXlsNotAWorkbook, true},
      {"a title cell pointing past the strings", dangling, MakeDocument(2, 2), app::kXlsNotAWorkbook, true},
      {"a ROW record made a STRING record", rowAsString, MakeDocument(2, 2), app::kXlsNotAWorkbook, true},
      {"a ROW record made an ARRAY record", rowAsArray, MakeDocument(2, 2), app::kXlsNotAWorkbook, true},
      {"no template", QDir(templates).filePath(QStringLiteral("none.xls")), MakeDocument(2, 2), app::kXlsNotAWorkbook,
       true},
      {"a template without the raw sheet", threeSheets, MakeDocument(2, 2), app::kXlsNoResultOrRawSheet, false},
      {"an error while filling", kTemplate, badDate, app::kXlsFailed, false},
  };
  for (const Case& c : cases) {
    messages_.messages.clear();
    EXPECT_EQ(app::ExportXls(c.doc, c.from, path_, messages_), c.result) << c.what;
    EXPECT_EQ(messages_.messages.size(), c.says ? 1u : 0u) << c.what;
    ExpectOldFileAlone();
  }
}

// Whatever record of a sheet the template has turned into one that only a formula has (two bytes
// changed), the export either refuses the template, leaving the older workbook, or saves a workbook
// that this program's reader loads again with every value of an export over the shipped template.
TEST_F(XlsReplaceTest, AWorkbookReportedAsSavedLoadsAgainWithTheExportedValues) {
  const data::SurveyDocument doc = MakeDocument(12, 20);  // both books run onto their second page
  const QString expectedPath = dir_.filePath(QStringLiteral("expected.xls"));
  ASSERT_EQ(app::ExportXls(doc, kTemplate, expectedPath, messages_), app::kXlsSaved);
  xls::Book expected;
  ASSERT_TRUE(expected.Load(expectedPath)) << expected.ErrorMessage().toStdString();
  ASSERT_TRUE(QFile::remove(expectedPath));
  constexpr int kRows = 50, kColumns = 14;  // beyond the last row and column any sheet is filled to

  const QString from = dir_.filePath(QStringLiteral("template/f014.dll"));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(from).path()));
  int saved = 0, refused = 0;
  for (int sheet = 0; sheet < 4; ++sheet) {
    int records = 0;
    TemplateWithSheetRecords(sheet, [&](xls::biff::Record&) { return ++records > 0; });
    for (int record = 0; record < records; ++record) {
      for (const std::uint16_t type : {xls::biff::kString, xls::biff::kArray, xls::biff::kTable}) {
        SCOPED_TRACE(testing::Message() << "sheet " << sheet << ", record " << record << " made 0x" << std::hex << type);
        int k = 0;
        WriteAll(from, TemplateWithSheetRecords(sheet, [&](xls::biff::Record& r) {
                   if (k++ != record) return false;
                   r.type = type;
                   return true;
                 }));
        if (app::ExportXls(doc, from, path_, messages_) != app::kXlsSaved) {
          ++refused;
          ExpectOldFileAlone();
          continue;
        }
        ++saved;
        xls::Book book;
        ASSERT_TRUE(book.Load(path_)) << book.ErrorMessage().toStdString();
        for (int s = 0; s < 4; ++s) {
          for (int row = 0; row < kRows; ++row) {
            for (int col = 0; col < kColumns; ++col) {
              ASSERT_EQ(book.GetSheet(s)->ReadText(row, col), expected.GetSheet(s)->ReadText(row, col))
                  << s << ":" << row << "," << col;
            }
          }
        }
        WriteAll(path_, old_);
      }
    }
  }
  // Both ways are taken: a sheet's settings may become anything unknown, its table may not.
  EXPECT_GT(saved, 0);
  EXPECT_GT(refused, 0);
}

// A sheet holds rows 0 to 65,535: the tables that end on its last row are written, one row more is
// refused with its reason before anything is written, and the older workbook stays.
TEST_F(XlsReplaceTest, ASurveyBeyondTheRowsOfASheetIsRefusedAndSaysWhy) {
  struct Case {
    const char* what;
    int pairs, results;
    int remarks;  // pairs from the first on that carry a remark: on the raw sheet, not on the record
    bool fits;
  };
  const Case cases[] = {
      {"the observation record ends on the last row", 32757, 1, 0, true},
      {"the observation record one pair beyond", 32758, 1, 0, false},
      {"the result book ends on the last row", 1, 65514, 0, true},
      {"the result book one row beyond", 1, 65515, 0, false},
      {"the raw observations end on the last row", 32767, 1, 10, true},
      {"the raw observations two rows beyond", 32768, 1, 11, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(path_, old_);
    messages_.messages.clear();
    data::SurveyDocument doc = MakeDocument(c.pairs, c.results);
    for (int p = 0; p < c.remarks; ++p) doc.Grid1.SetCell(18, 2 * p + 1, QStringLiteral("remark"));
    const int result = app::ExportXls(doc, kTemplate, path_, messages_);
    if (c.fits) {
      EXPECT_EQ(result, app::kXlsSaved);
      EXPECT_TRUE(messages_.messages.empty());
      EXPECT_NE(ReadAll(path_), old_);
    } else {
      EXPECT_EQ(result, app::kXlsTooManyRows);
      ASSERT_EQ(messages_.messages.size(), 1u);
      EXPECT_EQ(messages_.messages[0].kind, ui::RecordedMessage::Kind::Plain);
      EXPECT_EQ(messages_.messages[0].text, app::kTooManyRowsMessage);
      ExpectOldFileAlone();
    }
  }
}

#if defined(Q_OS_UNIX)
TEST_F(XlsReplaceTest, ASaveBeyondAFileSizeLimitSaysSoInKoreanAndLeavesTheOldFile) {
  // A limit above the template's size and below the filled book's: a copy of the template would fit.
  const auto limitBytes = static_cast<rlim_t>(ReadAll(kTemplate).size()) + 512;
  int result = 1;
  {
    test_support::FileSizeLimit limit(limitBytes);
    ASSERT_TRUE(limit.ok());
    result = app::ExportXls(MakeDocument(300, 300), kTemplate, path_, messages_);
  }
  EXPECT_EQ(result, app::kXlsSaveFailed);
  ExpectOldFileAlone();
  ASSERT_EQ(messages_.messages.size(), 1u);
  EXPECT_EQ(messages_.messages[0].kind, ui::RecordedMessage::Kind::Plain);
  EXPECT_EQ(messages_.messages[0].text,
            QStringLiteral("파일을 쓸 수 없습니다: %1 (파일이 허용된 크기를 넘습니다)").arg(path_));
}
#endif

TEST_F(XlsExportTest, AFolderAtTheChosenPathIsNamedAsSuch) {
  ASSERT_TRUE(QDir().mkdir(path_));
  EXPECT_EQ(app::ExportXls(MakeDocument(2, 2), kTemplate, path_, messages_), app::kXlsSaveFailed);
  EXPECT_TRUE(QFileInfo(path_).isDir());
  EXPECT_TRUE(QDir(path_).isEmpty());
  EXPECT_EQ(messages_.Texts(),
            std::vector<QString>{QStringLiteral("파일을 쓸 수 없습니다: %1 (같은 이름의 폴더가 있습니다)").arg(path_)});
}

}  // namespace
}  // namespace xls_export_test

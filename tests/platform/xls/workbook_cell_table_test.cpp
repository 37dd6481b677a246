// The order of a sheet's cell table: a formula's own records (its text result, shared or array formula,
// data table) stand right after it, an UNCALCED record right before it, and no row or cell stands after
// the table has ended; the page settings and protection that some writers put between the sheet's
// dimensions and its first row are settings still. A record out of that order is damage, on a small
// sheet and on the program's own template with one ROW record's type changed: a cell table read up to
// it would leave the cells behind it to be written again after the new table, over it.
#include "biff_builder.h"
#include "xls_test_support.h"

#include "platform/xls/workbook.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

using namespace xls::biff;
using test::Bytes;

const QString kDamaged = QStringLiteral("통합 문서가 손상되었습니다.");
constexpr std::uint16_t kChartBof = 0x0020;
constexpr std::uint16_t kFollowers[] = {kString, kArray, kTable, kShrFmla};

QByteArray LabelSst(int row, int col) { return test::CellHead(row, col, 15) + Bytes({0, 0, 0, 0}); }
// A formula whose result is a text, which a STRING record after it holds.
QByteArray TextFormula(int row, int col) {
  return test::CellHead(row, col, 15) + Bytes({0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 3, 0, 0x1E, 1, 0});
}
Record FormulaString() { return {kString, test::UnicodeString(QStringLiteral("fx"), false)}; }

// A workbook of one worksheet: the records of its cell table, then its window settings and `tail`.
QByteArray Workbook(const std::vector<Record>& table, const std::vector<Record>& tail = {}) {
  test::StreamBuilder b;
  b.Add(kBof, test::BofData(0x0005));
  for (int i = 0; i < 16; ++i) b.Add(kXf, test::XfData(i));
  const qsizetype bound = b.Add(kBoundSheet, QByteArray(4, '\0') + Bytes({0, 0, 1, 0, 'S'}));
  QByteArray sst;
  AddU32(sst, 1);
  AddU32(sst, 1);
  b.Add(kSst, sst + test::UnicodeString(QStringLiteral("가"), true));
  b.Add(kEof, {});
  b.PatchU32(bound, 0, static_cast<std::uint32_t>(b.Pos()));
  b.Add(kBof, test::BofData(0x0010));
  b.Add(kDimensions, QByteArray(14, '\0'));
  for (const Record& r : table) b.Add(r.type, r.data);
  b.Add(kWindow2, QByteArray(18, '\0'));
  for (const Record& r : tail) b.Add(r.type, r.data);
  b.Add(kEof, {});
  return b.bytes;
}

// Rows 0 and 1, a text cell in each.
std::vector<Record> TwoRows() {
  return {{kRow, test::RowData(0, 0, 1, 300)},
          {kRow, test::RowData(1, 0, 1, 300)},
          {kLabelSst, LabelSst(0, 0)},
          {kLabelSst, LabelSst(1, 0)}};
}

// The records xlwt writes after a sheet's dimensions, in its order: PRINTHEADERS, PRINTGRIDLINES,
// GRIDSET, HEADER, FOOTER, HCENTER, VCENTER, the four margins, SETUP; PROTECT, SCENPROTECT,
// WINDOWPROTECT, OBJPROTECT, PASSWORD.
std::vector<Record> XlwtSettings() {
  const QByteArray off = Bytes({0, 0});
  const QByteArray margin = QByteArray(8, '\0');
  return {{0x002A, off},          {0x002B, off},    {0x0082, Bytes({1, 0})}, {0x0014, Bytes({0, 0, 0})},
          {0x0015, Bytes({0, 0, 0})}, {0x0083, Bytes({1, 0})}, {0x0084, off}, {0x0026, margin},
          {0x0027, margin},       {0x0028, margin}, {0x0029, margin},      {0x00A1, QByteArray(34, '\0')},
          {0x0012, off},          {0x00DD, off},    {0x0019, off},         {0x0063, off},
          {0x0013, off}};
}

std::string TypeName(std::uint16_t type) {
  switch (type) {
    case kString: return "STRING";
    case kArray: return "ARRAY";
    case kTable: return "TABLE";
    case kShrFmla: return "SHRFMLA";
    default: return QStringLiteral("0x%1").arg(type, 4, 16, QLatin1Char('0')).toStdString();
  }
}

struct TableCase {
  std::string what;
  QByteArray stream;
  bool loads;
};

std::vector<TableCase> TableCases() {
  std::vector<TableCase> cases;
  // What a writer puts there: a formula's records after it, a CONTINUE after a cell, a chart with
  // cells of its own after the window settings.
  {
    std::vector<Record> t = TwoRows();
    t.push_back({kFormula, TextFormula(1, 1)});
    t.push_back({kShrFmla, Bytes({1, 0, 1, 0, 1, 1, 0, 1, 3, 0, 0x1E, 1, 0})});
    t.push_back(FormulaString());
    t.push_back({kFormula, TextFormula(1, 2)});
    t.push_back(FormulaString());
    t.push_back({kContinue, Bytes({0})});
    t.push_back({kDbCell, Bytes({0, 0, 0, 0})});
    cases.push_back({"formulas with their shared formula and text results", Workbook(t), true});
  }
  for (std::uint16_t type : {kArray, kTable}) {
    std::vector<Record> t = TwoRows();
    t.push_back({kFormula, TextFormula(1, 1)});
    t.push_back({type, QByteArray(14, '\0')});
    cases.push_back({"a formula with its " + TypeName(type), Workbook(t), true});
  }
  {
    // What xlwt writes between the sheet's dimensions and its first row: the print settings, the page
    // setup and the sheet's protection.
    std::vector<Record> t = XlwtSettings();
    for (const Record& r : TwoRows()) t.push_back(r);
    cases.push_back({"page settings and protection between DIMENSIONS and the first ROW, as xlwt writes them",
                     Workbook(t), true});
    t = {{0x004D, QByteArray(40, '\x02')}, {kContinue, QByteArray(20, '\x03')}};
    for (const Record& r : TwoRows()) t.push_back(r);
    cases.push_back({"the printer's settings running on into a CONTINUE record before the first ROW", Workbook(t), true});
  }
  {
    // A formula may begin with UNCALCED: after a formula, after a ROW record, after a text cell.
    std::vector<Record> t = TwoRows();
    t.insert(t.begin() + 2, Record{kUncalced, Bytes({0, 0})});
    t.insert(t.begin() + 3, Record{kFormula, TextFormula(0, 1)});
    t.insert(t.begin() + 4, FormulaString());
    t.push_back({kUncalced, Bytes({0, 0})});
    t.push_back({kFormula, TextFormula(1, 1)});
    t.push_back(FormulaString());
    t.push_back({kUncalced, Bytes({0, 0})});
    t.push_back({kFormula, TextFormula(1, 2)});
    t.push_back({kShrFmla, Bytes({1, 0, 1, 0, 1, 1, 0, 1, 3, 0, 0x1E, 1, 0})});
    t.push_back(FormulaString());
    cases.push_back({"formulas that begin with UNCALCED", Workbook(t), true});
  }
  cases.push_back({"a chart after the window settings, with cells of its own",
                   Workbook(TwoRows(), {{kBof, test::BofData(kChartBof)},
                                        {kNumber, test::CellHead(0, 0, 0) + QByteArray(8, '\0')},
                                        {kLabel, test::CellHead(0, 1, 0) + test::UnicodeString(QStringLiteral("a"), false)},
                                        {kEof, {}}}),
                   true});

  // Where a ROW record or a cell should stand: the table's first record, a row record between
  // others, a record after a cell.
  for (std::uint16_t type : kFollowers) {
    const Record follower{type, QByteArray(16, '\x01')};
    std::vector<Record> t = TwoRows();
    t[0] = follower;
    cases.push_back({TypeName(type) + " as the table's first record", Workbook(t), false});
    t = TwoRows();
    t[1] = follower;
    cases.push_back({TypeName(type) + " between two ROW records", Workbook(t), false});
    t = TwoRows();
    t.insert(t.begin() + 3, follower);
    cases.push_back({TypeName(type) + " after a text cell", Workbook(t), false});
    t = TwoRows();
    t.push_back({kFormula, TextFormula(1, 1)});
    t.push_back({kRow, test::RowData(2, 0, 1, 300)});
    t.push_back(follower);
    cases.push_back({TypeName(type) + " after a ROW record that follows a formula", Workbook(t), false});
    cases.push_back({TypeName(type) + " after the window settings", Workbook(TwoRows(), {follower}), false});
  }
  // UNCALCED begins a formula; one that no formula follows neither ends the table nor damages it.
  {
    const Record uncalced{kUncalced, Bytes({0, 0})};
    std::vector<Record> t = TwoRows();
    t.insert(t.begin() + 3, uncalced);
    cases.push_back({"UNCALCED before a text cell", Workbook(t), true});
    t = TwoRows();
    t.insert(t.begin() + 1, uncalced);
    cases.push_back({"UNCALCED between two ROW records", Workbook(t), true});
    t = TwoRows();
    t.push_back(uncalced);
    cases.push_back({"UNCALCED after the table's last cell, before the window settings", Workbook(t), true});
    t = {{kRow, test::RowData(0, 0, 1, 300)}, {kLabelSst, LabelSst(0, 0)}, {kFormula, TextFormula(0, 1)},
         FormulaString(), uncalced, {kDbCell, Bytes({0, 0, 0, 0})}, {kRow, test::RowData(1, 0, 1, 300)},
         {kLabelSst, LabelSst(1, 0)}, {kDbCell, Bytes({0, 0, 0, 0})}};
    cases.push_back({"UNCALCED after a formula, at the end of its row block", Workbook(t), true});
  }
  // Settings within the table end it: the rows and cells after them stand after its end.
  {
    std::vector<Record> t = TwoRows();
    t.insert(t.begin() + 1, XlwtSettings()[5]);
    cases.push_back({"a page setting between two ROW records", Workbook(t), false});
    t = TwoRows();
    t.insert(t.begin() + 3, XlwtSettings()[0]);
    cases.push_back({"a page setting between two cells", Workbook(t), false});
  }
  // Rows and cells after the table's end.
  cases.push_back({"a text cell after the window settings", Workbook(TwoRows(), {{kLabelSst, LabelSst(5, 0)}}), false});
  cases.push_back({"a ROW record after the window settings",
                   Workbook(TwoRows(), {{kRow, test::RowData(5, 0, 1, 300)}}), false});
  cases.push_back({"blank cells after the window settings",
                   Workbook(TwoRows(), {{kMulBlank, test::CellHead(5, 0, 15) + Bytes({15, 0, 1, 0})}}), false});
  cases.push_back({"a row block's end after the window settings",
                   Workbook(TwoRows(), {{kDbCell, Bytes({0, 0, 0, 0})}}), false});
  {
    // A cell record too short to say its place does not end the table: it is damage.
    std::vector<Record> t = TwoRows();
    t.insert(t.begin() + 2, Record{kNumber, Bytes({0, 0, 1})});
    cases.push_back({"a cell record too short for its place", Workbook(t), false});
  }
  return cases;
}

class WorkbookCellTableTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  // Loads the stream as a workbook; on success also saves it and loads the saved file.
  bool Loads(const QByteArray& stream, xls::Book& book) {
    const QString path = dir_.filePath(QStringLiteral("book.xls"));
    test::WriteWorkbookFile(path, stream);
    if (!book.Load(path)) return false;
    const QString again = dir_.filePath(QStringLiteral("again.xls"));
    EXPECT_TRUE(book.Save(again)) << book.ErrorMessage().toStdString();
    xls::Book saved;
    EXPECT_TRUE(saved.Load(again)) << saved.ErrorMessage().toStdString();
    EXPECT_EQ(saved.GetSheet(0)->ReadText(1, 0), book.GetSheet(0)->ReadText(1, 0));
    return true;
  }

  QTemporaryDir dir_;
};

TEST_F(WorkbookCellTableTest, FormulaRecordsFollowTheirFormulaAndNoCellFollowsTheTable) {
  for (const TableCase& c : TableCases()) {
    SCOPED_TRACE(c.what);
    xls::Book book;
    const bool loaded = Loads(c.stream, book);
    EXPECT_EQ(loaded, c.loads) << book.ErrorMessage().toStdString();
    if (loaded) {
      EXPECT_EQ(book.GetSheet(0)->ReadText(1, 0), QStringLiteral("가"));
    } else {
      EXPECT_EQ(book.ErrorMessage(), kDamaged);
      EXPECT_EQ(book.SheetCount(), 0);
    }
  }
}

// The types of the records of the workbook's one worksheet, its BOF and EOF left out.
std::vector<std::uint16_t> SheetRecordTypes(const QString& path) {
  std::vector<std::uint16_t> types;
  int substream = -1;
  for (const Record& r : test::Records(test::WorkbookStream(path))) {
    if (r.type == kBof) ++substream;
    if (substream == 1 && r.type != kBof && r.type != kEof) types.push_back(r.type);
  }
  return types;
}

// A sheet as xlwt lays it out, with formulas that begin with UNCALCED: its values load, the settings
// are written again where they stood, and every UNCALCED before its formula. A formula overwritten
// with a text loses its UNCALCED, which would otherwise stand before a cell that is no formula.
TEST_F(WorkbookCellTableTest, SettingsAfterTheDimensionsAndUncalcedStayWhereTheyStoodOnSaving) {
  const Record uncalced{kUncalced, Bytes({0, 0})};
  std::vector<Record> table = XlwtSettings();
  for (const Record& r : TwoRows()) table.push_back(r);
  for (int col : {1, 2, 3}) {
    table.push_back(uncalced);
    table.push_back({kFormula, TextFormula(1, col)});
    table.push_back(FormulaString());
  }
  // One that begins no formula: let go on saving, as it would otherwise stand before no formula.
  table.push_back(uncalced);
  table.push_back({kLabelSst, LabelSst(1, 4)});
  const QString path = dir_.filePath(QStringLiteral("book.xls"));
  test::WriteWorkbookFile(path, Workbook(table));
  xls::Book book;
  ASSERT_TRUE(book.Load(path)) << book.ErrorMessage().toStdString();
  xls::Sheet* sheet = book.GetSheet(0);
  for (int col : {1, 2, 3}) EXPECT_EQ(sheet->ReadText(1, col), QStringLiteral("fx")) << col;
  ASSERT_TRUE(sheet->WriteText(1, 2, QStringLiteral("나")));
  const QString saved = dir_.filePath(QStringLiteral("saved.xls"));
  ASSERT_TRUE(book.Save(saved)) << book.ErrorMessage().toStdString();

  xls::Book again;
  ASSERT_TRUE(again.Load(saved)) << again.ErrorMessage().toStdString();
  const std::vector<QString> expected{QStringLiteral("가"), QStringLiteral("fx"), QStringLiteral("나"),
                                      QStringLiteral("fx"), QStringLiteral("가")};
  for (int col = 0; col < 5; ++col) EXPECT_EQ(again.GetSheet(0)->ReadText(1, col), expected[col]) << col;

  const std::vector<std::uint16_t> types = SheetRecordTypes(saved);
  const auto dimensions = std::find(types.begin(), types.end(), kDimensions);
  ASSERT_NE(dimensions, types.end());
  std::vector<std::uint16_t> settings;
  for (const Record& r : XlwtSettings()) settings.push_back(r.type);
  EXPECT_TRUE(std::equal(settings.begin(), settings.end(), dimensions + 1)) << "the settings after DIMENSIONS";
  EXPECT_EQ(dimensions[1 + settings.size()], kRow);
  std::vector<std::uint16_t> aroundUncalced;
  for (auto it = types.begin(); it != types.end(); ++it) {
    if (*it == kUncalced) aroundUncalced.push_back(it + 1 != types.end() ? it[1] : 0);
  }
  EXPECT_EQ(aroundUncalced, (std::vector<std::uint16_t>{kFormula, kFormula}));
}

// The template's workbook stream with a ROW record of worksheet `sheet` given the type `type`: its
// first ROW record, or with `afterCells` the first that follows a cell (that of the second row block).
struct Retyped {
  QByteArray stream;
  int row;  // the row that record was of
};

std::optional<Retyped> TemplateWithRowRetyped(int sheet, bool afterCells, std::uint16_t type) {
  const QByteArray stream = test::WorkbookStream(test::TemplatePath());
  std::vector<Record> records = test::Records(stream);
  int substream = -1;
  bool sawCell = false;
  for (Record& r : records) {
    if (r.type == kBof) ++substream;
    if (substream != sheet + 1) continue;  // substream 0 is the globals
    if (r.type == kLabelSst || r.type == kMulBlank || r.type == kBlank) sawCell = true;
    if (r.type == kRow && sawCell == afterCells) {
      const int row = U16(r.data, 0);
      r.type = type;  // the length stays: two bytes of the file change
      QByteArray out;
      for (const Record& each : records) AppendRecord(out, each);
      return Retyped{out, row};
    }
  }
  return std::nullopt;
}

TEST_F(WorkbookCellTableTest, TheTemplateWithARowRecordOfTheObservationSheetRetypedIsDamaged) {
  constexpr int kObservationSheet = 1;
  for (std::uint16_t type : kFollowers) {
    // The first ROW record of the sheet, and the first of a row block after the first block's cells.
    for (bool afterCells : {false, true}) {
      SCOPED_TRACE(TypeName(type) + (afterCells ? " after the first block" : " as the first ROW record"));
      const auto retyped = TemplateWithRowRetyped(kObservationSheet, afterCells, type);
      ASSERT_TRUE(retyped);
      xls::Book book;
      EXPECT_FALSE(Loads(retyped->stream, book)) << "row " << retyped->row;
      EXPECT_EQ(book.ErrorMessage(), kDamaged);
    }
  }
}

}  // namespace

// What the workbook layer keeps and what it lays out again, on a workbook built record by record: a
// sheet with an index of its row blocks, a formula with its text result, a chart sheet, other
// streams of the compound file and records of types nobody knows.
#include "biff_builder.h"
#include "xls_test_support.h"

#include "platform/xls/workbook.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace xls::biff;
using test::Bytes;

constexpr std::uint16_t kChartBof = 0x0020;

// Types the layer writes afresh from its model; every other record must come back byte for byte.
bool Regenerated(std::uint16_t type) {
  static const std::set<std::uint16_t> kTypes{kIndex, kDimensions, kRow,      kDbCell,   kMergedCells, kSst,
                                              kContinue, kExtSst,  kXf,       kBoundSheet, kLabelSst,  kBlank,
                                              kMulBlank, kRk,      kMulRk,    kNumber,   kFormula,    kString};
  return kTypes.count(type) > 0;
}

struct Sample {
  QByteArray stream;
};

// Globals with unknown records around the formats and strings; "데이터" a worksheet whose rows 0 and 1
// hold two shared strings, a number, a formula with a text result, an RK number and three blanks;
// "차트" a chart sheet.
Sample BuildSample() {
  test::StreamBuilder b;
  b.Add(kBof, test::BofData(0x0005));
  b.Add(0x1234, Bytes({1, 2, 3}));
  b.Add(0x0042, Bytes({0xB0, 0x04}));  // code page 1200
  for (int i = 0; i < 17; ++i) b.Add(kXf, test::XfData(i));
  b.Add(0x0293, Bytes({0x00, 0x80, 0x00, 0xFF}));  // a style
  const qsizetype sheet1 = b.Add(kBoundSheet, QByteArray(4, '\0') + Bytes({0, 0, 3, 1}) + QByteArray("\x70\xb3\x74\xc7\x30\xd1", 6));
  const qsizetype sheet2 = b.Add(kBoundSheet, QByteArray(4, '\0') + Bytes({0, 2, 2, 1}) + QByteArray("\x28\xcc\xb8\xd2", 4));
  // Two strings; the second, 16-bit, runs into a CONTINUE record that goes on in 8-bit characters.
  QByteArray sst;
  AddU32(sst, 2);  // cells that refer to the table
  AddU32(sst, 2);  // strings
  sst += test::UnicodeString(QStringLiteral("plain"), false);
  AddU16(sst, 4);
  AddU8(sst, 0x01);
  AddU16(sst, u'가');
  AddU16(sst, u'나');
  b.Add(kSst, sst);
  b.Add(kContinue, Bytes({0x00, 'x', 'y'}));
  b.Add(kExtSst, Bytes({8, 0, 0, 0, 0, 0, 12, 0, 0, 0}));
  b.Add(0x0863, Bytes({0x63, 0x08, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  b.Add(kEof, {});

  const qsizetype sheet1At = b.Pos();
  b.PatchU32(sheet1, 0, static_cast<std::uint32_t>(sheet1At));
  b.Add(kBof, test::BofData(0x0010));
  b.Add(kIndex, QByteArray(20, '\0'));
  b.Add(0x1235, Bytes({9, 8, 7, 6}));
  b.Add(kDefColWidth, Bytes({8, 0}));
  b.Add(kColInfo, Bytes({3, 0, 4, 0, 0, 9, 16, 0, 0, 0, 0, 0}));
  b.Add(kDimensions, Bytes({0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 5, 0, 0, 0}));
  b.Add(kRow, test::RowData(0, 0, 3, 300));
  b.Add(kRow, test::RowData(1, 0, 5, 255));
  b.Add(kLabelSst, test::CellHead(0, 0, 15) + Bytes({0, 0, 0, 0}));
  b.Add(kNumber, test::CellHead(0, 1, 15) + QByteArray(8, '\x01'));
  b.Add(kFormula, test::CellHead(0, 2, 15) + Bytes({0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 3, 0, 0x1E, 1, 0}));
  b.Add(kString, test::UnicodeString(QStringLiteral("fx"), false));
  b.Add(kRk, test::CellHead(1, 0, 15) + Bytes({0x02, 0, 0xF0, 0x3F}));
  b.Add(kLabelSst, test::CellHead(1, 1, 15) + Bytes({1, 0, 0, 0}));
  b.Add(kMulBlank, test::CellHead(1, 2, 16) + Bytes({16, 0, 16, 0, 4, 0}));
  b.Add(kDbCell, Bytes({0, 0, 0, 0, 0, 0, 0, 0}));
  b.Add(0x1236, Bytes({5}));
  b.Add(kWindow2, Bytes({0xB6, 0x06, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  b.Add(kSelection, Bytes({3, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
  b.Add(0x1237, Bytes({4, 4}));
  b.Add(kEof, {});

  const qsizetype sheet2At = b.Pos();
  b.PatchU32(sheet2, 0, static_cast<std::uint32_t>(sheet2At));
  b.Add(kBof, test::BofData(kChartBof));
  b.Add(0x1002, Bytes({1, 1, 1, 1}));
  b.Add(kRow, test::RowData(0, 0, 0, 0));  // not a cell table: a chart is kept as it is
  b.Add(kEof, {});
  return {b.bytes};
}

struct Positioned {
  std::uint32_t at;
  Record record;
};

std::vector<Positioned> WithPositions(const QByteArray& stream) {
  std::vector<Positioned> out;
  std::uint32_t at = 0;
  for (Record& r : test::Records(stream)) {
    const auto size = static_cast<std::uint32_t>(4 + r.data.size());
    out.push_back({at, std::move(r)});
    at += size;
  }
  return out;
}

class WorkbookRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    in_ = dir_.filePath(QStringLiteral("in.xls"));
    out_ = dir_.filePath(QStringLiteral("out.xls"));
    xls::CompoundEntry storage{QStringLiteral("저장소"), true, {}, QByteArray(16, '\x07'), {}};
    storage.children.push_back({QStringLiteral("안쪽"), false, QByteArray("inner bytes"), {}, {}});
    test::WriteWorkbookFile(in_, BuildSample().stream,
                            {{QStringLiteral("\x05SummaryInformation"), false, QByteArray(300, '\x5A'), {}, {}},
                             std::move(storage)});
  }

  // Edits of every kind the layer offers.
  void EditAndSave() {
    xls::Book book;
    ASSERT_TRUE(book.Load(in_)) << book.ErrorMessage().toStdString();
    xls::Sheet* s = book.GetSheet(0);
    ASSERT_TRUE(s->WriteText(0, 1, QStringLiteral("숫자 대신")));
    ASSERT_TRUE(s->WriteText(40, 3, QStringLiteral("새 행")));
    ASSERT_TRUE(s->SetRow(70, 30.0));
    ASSERT_TRUE(s->Merge(5, 6, 0, 1));
    xls::Format* red = book.AddFormat(s->CellFormat(1, 2));
    ASSERT_NE(red, nullptr);
    ASSERT_TRUE(red->SetFillPattern(xls::kFillSolid));
    ASSERT_TRUE(red->SetPatternColour(xls::kColourRed));
    ASSERT_TRUE(s->SetCellFormat(1, 3, red));
    ASSERT_TRUE(book.Save(out_)) << book.ErrorMessage().toStdString();
  }

  QTemporaryDir dir_;
  QString in_, out_;
};

TEST_F(WorkbookRecordsTest, RecordsOfNoKnownTypeAndChartSheetsComeBackByteForByte) {
  EditAndSave();
  const auto before = test::Records(test::WorkbookStream(in_));
  const auto after = test::Records(test::WorkbookStream(out_));

  std::vector<std::pair<std::uint16_t, QByteArray>> kept[2];
  for (int k = 0; k < 2; ++k) {
    for (const Record& r : k == 0 ? before : after) {
      if (!Regenerated(r.type)) kept[k].emplace_back(r.type, r.data);
    }
  }
  EXPECT_EQ(kept[0], kept[1]);
  // The chart substream is not a worksheet: its ROW record is no row of a table and stays too.
  const auto chartRows = [](const std::vector<Record>& rs) {
    int n = 0;
    bool inChart = false;
    for (const Record& r : rs) {
      if (r.type == kBof) inChart = U16(r.data, 2) == kChartBof;
      n += inChart && r.type == kRow;
    }
    return n;
  };
  EXPECT_EQ(chartRows(after), 1);
}

TEST_F(WorkbookRecordsTest, OtherStreamsAndStoragesOfTheFileComeBackUnchanged) {
  EditAndSave();
  xls::CompoundEntry before = test::ReadCompound(in_);
  xls::CompoundEntry after = test::ReadCompound(out_);
  ASSERT_EQ(after.children.size(), before.children.size());
  const xls::CompoundEntry* summary = after.Child(QStringLiteral("\x05SummaryInformation"));
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->data, QByteArray(300, '\x5A'));
  xls::CompoundEntry* storage = after.Child(QStringLiteral("저장소"));
  ASSERT_NE(storage, nullptr);
  EXPECT_TRUE(storage->storage);
  EXPECT_EQ(storage->classId, QByteArray(16, '\x07'));
  ASSERT_NE(storage->Child(QStringLiteral("안쪽")), nullptr);
  EXPECT_EQ(storage->Child(QStringLiteral("안쪽"))->data, QByteArray("inner bytes"));
}

TEST_F(WorkbookRecordsTest, PositionsInTheStreamPointWhereTheyShould) {
  EditAndSave();
  const auto records = WithPositions(test::WorkbookStream(out_));
  std::map<std::uint32_t, const Record*> at;
  for (const auto& p : records) at[p.at] = &p.record;
  auto recordAt = [&](std::uint32_t pos) -> const Record* {
    const auto it = at.find(pos);
    return it == at.end() ? nullptr : it->second;
  };

  int sheets = 0, blocks = 0;
  for (const auto& p : records) {
    const Record& r = p.record;
    if (r.type == kBoundSheet) {
      const Record* bof = recordAt(U32(r.data, 0));
      ASSERT_NE(bof, nullptr);
      EXPECT_EQ(bof->type, kBof);
      EXPECT_EQ(U16(bof->data, 2), r.data[5] == 2 ? kChartBof : 0x0010);
      ++sheets;
    }
    if (r.type == kIndex) {
      const Record* defColWidth = recordAt(U32(r.data, 12));
      ASSERT_NE(defColWidth, nullptr);
      EXPECT_EQ(defColWidth->type, kDefColWidth);
      EXPECT_EQ(U32(r.data, 4), 0u);   // first row
      EXPECT_EQ(U32(r.data, 8), 71u);  // last row + 1: the row given a height
      for (qsizetype k = 16; k < r.data.size(); k += 4) {
        const Record* dbCell = recordAt(U32(r.data, k));
        ASSERT_NE(dbCell, nullptr);
        EXPECT_EQ(dbCell->type, kDbCell);
        ++blocks;
      }
    }
    if (r.type == kDbCell) {
      // Back to the block's first ROW record, then on from the end of it to each row's first cell.
      const std::uint32_t firstRow = p.at - U32(r.data, 0);
      const Record* row = recordAt(firstRow);
      ASSERT_NE(row, nullptr);
      ASSERT_EQ(row->type, kRow);
      std::uint32_t cellPos = firstRow + 4 + 16;
      for (qsizetype k = 4; k < r.data.size(); k += 2) {
        cellPos += U16(r.data, k);
        const Record* rowRecord = recordAt(firstRow + static_cast<std::uint32_t>((k - 4) / 2) * 20);
        const Record* cell = recordAt(cellPos);
        ASSERT_NE(rowRecord, nullptr);
        ASSERT_NE(cell, nullptr);
        if (U16(rowRecord->data, 4) > 0) {  // a row with cells: the offset lands on its first cell
          EXPECT_NE(cell->type, kRow);
          EXPECT_EQ(U16(cell->data, 0), U16(rowRecord->data, 0));
        }
      }
    }
  }
  EXPECT_EQ(sheets, 2);
  EXPECT_EQ(blocks, 3);  // rows 0 to 31, 32 to 63 (row 40), 64 to 95 (row 70)
}

TEST_F(WorkbookRecordsTest, CellsReadBackAsWrittenAndUntouchedCellsKeepTheirRecords) {
  EditAndSave();
  xls::Book book;
  ASSERT_TRUE(book.Load(out_)) << book.ErrorMessage().toStdString();
  ASSERT_EQ(book.SheetCount(), 2);
  EXPECT_EQ(book.GetSheet(0)->Name(), QStringLiteral("데이터"));
  EXPECT_EQ(book.GetSheet(1)->Name(), QStringLiteral("차트"));
  EXPECT_FALSE(book.GetSheet(1)->IsWorksheet());
  xls::Sheet* s = book.GetSheet(0);

  struct Case {
    int row, col;
    QString text;
  };
  const Case cases[] = {
      {0, 0, QStringLiteral("plain")},      // a stored shared string
      {0, 1, QStringLiteral("숫자 대신")},  // a number replaced by a text
      {0, 2, QStringLiteral("fx")},         // a formula's text result
      {1, 0, QString()},                    // a number
      {1, 1, QStringLiteral("가나xy")},     // a string that runs into a CONTINUE record
      {40, 3, QStringLiteral("새 행")},     // a cell of a new row
      {9, 9, QString()},                    // no cell
  };
  for (const Case& c : cases) EXPECT_EQ(s->ReadText(c.row, c.col), c.text) << c.row << "," << c.col;

  // The new cell in column 3 took the column's format; the replaced number kept its own.
  EXPECT_EQ(s->CellFormat(40, 3)->Index(), 16);
  EXPECT_EQ(s->CellFormat(0, 1)->Index(), 15);
  EXPECT_DOUBLE_EQ(s->RowHeight(0), 15.0);
  EXPECT_DOUBLE_EQ(s->RowHeight(70), 30.0);
  EXPECT_EQ(s->Merges(), (std::vector<xls::CellRange>{{5, 6, 0, 1}}));

  // The copy is the source format but for its fill and its link to an extended-format record.
  xls::Format* red = s->CellFormat(1, 3);
  EXPECT_EQ(red->Index(), 17);
  EXPECT_EQ(red->FillPattern(), xls::kFillSolid);
  EXPECT_EQ(red->PatternColour(), xls::kColourRed);
  const QByteArray source = book.FormatAt(16)->Bytes();
  const QByteArray copy = red->Bytes();
  EXPECT_EQ(copy.left(9), source.left(9));
  EXPECT_EQ(copy.mid(10, 4), source.mid(10, 4));
  EXPECT_EQ(U32(copy, 14) & 0x01FFFFFFu, U32(source, 14) & 0x01FFFFFFu);
  EXPECT_EQ(U32(copy, 14) & (1u << 25), 0u);
  EXPECT_EQ(U16(copy, 18) & ~0x7F, U16(source, 18) & ~0x7F);
  // The unchanged blanks of row 1 are still blanks of format 16.
  EXPECT_EQ(s->CellFormat(1, 4)->Index(), 16);
}

TEST_F(WorkbookRecordsTest, ATextTheTableHoldsIsNotStoredTwice) {
  xls::Book book;
  ASSERT_TRUE(book.Load(in_)) << book.ErrorMessage().toStdString();
  ASSERT_TRUE(book.GetSheet(0)->WriteText(3, 0, QStringLiteral("가나xy")));
  ASSERT_TRUE(book.GetSheet(0)->WriteText(3, 1, QStringLiteral("가나xy")));
  ASSERT_TRUE(book.Save(out_));
  int tables = 0;
  for (const Record& r : test::Records(test::WorkbookStream(out_))) {
    if (r.type != kSst) continue;
    ++tables;
    EXPECT_EQ(U32(r.data, 0), 4u);  // cells that refer to it: two stored, two new
    EXPECT_EQ(U32(r.data, 4), 2u);  // strings: the text was there already
  }
  EXPECT_EQ(tables, 1);
}

}  // namespace

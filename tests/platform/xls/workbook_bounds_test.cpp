// Indices, counts and lengths a workbook file states, at and beyond what the file holds: a reference
// that points outside its table, a count or length past the data that follows it, a position past
// the stream. A workbook that states one it cannot hold is refused as damaged; one whose counts only
// overstate what follows is read as far as its data goes. Nothing is ever read from outside the file.
#include "biff_builder.h"
#include "xls_test_support.h"

#include "platform/xls/workbook.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using namespace xls::biff;
using test::Bytes;

const QString kDamaged = QStringLiteral("통합 문서가 손상되었습니다.");

// The widest values a 32-bit field can state, around the sign bit of a 32-bit int.
constexpr std::uint32_t kBounds[] = {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};

QByteArray U32Bytes(std::uint32_t v) {
  QByteArray d;
  AddU32(d, v);
  return d;
}

// A string of the shared-string table: count, flags, then what the flags announce.
QByteArray SstString(std::uint16_t cch, std::uint8_t flags, const QByteArray& rest) {
  QByteArray d;
  AddU16(d, cch);
  AddU8(d, flags);
  return d + rest;
}

QByteArray SstHeader(std::uint32_t unique) {
  QByteArray d;
  AddU32(d, 2);  // cells that refer to the table
  AddU32(d, unique);
  return d;
}

// The strings "가나" (16-bit) and "b".
const QByteArray kTwoStrings = SstString(2, 0x01, Bytes({0x00, 0xAC, 0x98, 0xB0})) + SstString(1, 0x00, "b");

QByteArray LabelSst(int row, int col, std::uint32_t index) { return test::CellHead(row, col, 15) + U32Bytes(index); }

// A workbook of one worksheet "S" with the two strings, row 0 column 0 showing the first and row 1
// column 1 the second. Each case changes one part of it.
struct Parts {
  QByteArray sst = SstHeader(2) + kTwoStrings;
  std::vector<QByteArray> sstContinues;
  std::vector<Record> sheetHead;  // between the sheet's BOF and its dimensions
  std::vector<Record> cells{{kLabelSst, LabelSst(0, 0, 0)}, {kLabelSst, LabelSst(1, 1, 1)}};
  std::vector<Record> sheetTail;  // after the window settings
  std::optional<std::uint32_t> sheetAt;  // the sheet's position as its BOUNDSHEET states it
  QByteArray trailing;                   // bytes after the sheet's EOF
  std::optional<std::uint32_t> streamSize;  // the workbook stream's size as the compound file states it
};

void WriteWorkbook(const QString& path, const Parts& p) {
  test::StreamBuilder b;
  b.Add(kBof, test::BofData(0x0005));
  for (int i = 0; i < 16; ++i) b.Add(kXf, test::XfData(i));
  const qsizetype bound = b.Add(kBoundSheet, QByteArray(4, '\0') + Bytes({0, 0, 1, 0, 'S'}));
  b.Add(kSst, p.sst);
  for (const QByteArray& c : p.sstContinues) b.Add(kContinue, c);
  b.Add(kEof, {});
  b.PatchU32(bound, 0, p.sheetAt.value_or(static_cast<std::uint32_t>(b.Pos())));
  b.Add(kBof, test::BofData(0x0010));
  for (const Record& r : p.sheetHead) b.Add(r.type, r.data);
  b.Add(kDimensions, QByteArray(14, '\0'));
  for (const Record& r : p.cells) b.Add(r.type, r.data);
  b.Add(kWindow2, QByteArray(18, '\0'));
  for (const Record& r : p.sheetTail) b.Add(r.type, r.data);
  b.Add(kEof, {});
  b.bytes += p.trailing;
  test::WriteWorkbookFile(path, b.bytes);
  if (!p.streamSize) return;

  // The size stands in the stream's directory entry, 120 bytes after the start of its name.
  QByteArray file = test::ReadAll(path);
  const QByteArray name = QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0\0\0", 18);
  const qsizetype entry = file.indexOf(name);
  ASSERT_GE(entry, 0);
  ASSERT_EQ(U32(file, entry + 0x78), static_cast<std::uint32_t>(b.bytes.size()));
  PutU32(file, entry + 0x78, *p.streamSize);
  test::WriteAll(path, file);
}

struct BoundCase {
  std::string what;
  std::function<void(Parts&)> change;
  // Set: the workbook loads, and this holds of it, after loading and after saving it again.
  // Unset: it is refused as damaged, or as no workbook when `anyReason`.
  std::function<void(xls::Book&)> holds;
  bool anyReason = false;
};

std::string Hex(std::uint32_t v) { return QStringLiteral("0x%1").arg(v, 8, 16, QLatin1Char('0')).toStdString(); }

void ExpectTexts(xls::Book& book, const QString& first, const QString& second) {
  EXPECT_EQ(book.GetSheet(0)->ReadText(0, 0), first);
  EXPECT_EQ(book.GetSheet(0)->ReadText(1, 1), second);
}

std::vector<BoundCase> BoundCases() {
  std::vector<BoundCase> cases;
  auto loads = [&](std::string what, std::function<void(Parts&)> change, std::function<void(xls::Book&)> holds) {
    cases.push_back({std::move(what), std::move(change), std::move(holds)});
  };
  auto damaged = [&](std::string what, std::function<void(Parts&)> change) {
    cases.push_back({std::move(what), std::move(change), {}});
  };

  // Text cells and the string they point at.
  loads("the workbook as built", [](Parts&) {},
        [](xls::Book& b) { ExpectTexts(b, QStringLiteral("가나"), QStringLiteral("b")); });
  loads("a text cell on the last row and column", [](Parts& p) { p.cells = {{kLabelSst, LabelSst(65535, 255, 1)}}; },
        [](xls::Book& b) { EXPECT_EQ(b.GetSheet(0)->ReadText(65535, 255), QStringLiteral("b")); });
  loads("a label of 65535 characters with two there",
        [](Parts& p) { p.cells[1] = {kLabel, test::CellHead(1, 1, 15) + Bytes({0xFF, 0xFF, 0x00, 'a', 'b'})}; },
        [](xls::Book& b) { EXPECT_EQ(b.GetSheet(0)->ReadText(1, 1), QStringLiteral("ab")); });
  // Column settings cut before their format say nothing of it: a new cell there takes the default.
  loads("column settings too short to hold their format", [](Parts& p) {
    p.sheetHead = {{kColInfo, Bytes({3, 0, 4, 0, 0, 9})}};
  },
        [](xls::Book& b) { EXPECT_EQ(b.GetSheet(0)->CellFormat(5, 3)->Index(), 15); });
  damaged("a text cell one past the last string", [](Parts& p) { p.cells[1] = {kLabelSst, LabelSst(1, 1, 2)}; });
  for (std::uint32_t index : {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFF0u, 0xFFFFFFFFu}) {
    damaged("a text cell pointing at string " + Hex(index),
            [index](Parts& p) { p.cells[1] = {kLabelSst, LabelSst(1, 1, index)}; });
  }
  damaged("a text cell too short to hold its string's number",
          [](Parts& p) { p.cells[1] = {kLabelSst, test::CellHead(1, 1, 15) + Bytes({1, 0})}; });
  damaged("a text cell in no workbook's column 256",
          [](Parts& p) { p.cells[1] = {kLabelSst, LabelSst(1, 0x0100, 1)}; });
  damaged("a text cell in column 65535", [](Parts& p) { p.cells[1] = {kLabelSst, LabelSst(1, 0xFFFF, 1)}; });
  damaged("blank cells running past the last column",
          [](Parts& p) { p.cells.push_back({kMulBlank, test::CellHead(2, 254, 15) + Bytes({15, 0, 15, 0, 0, 1})}); });
  damaged("numbers running past the last column", [](Parts& p) {
    p.cells.push_back({kMulRk, test::CellHead(2, 255, 15) + Bytes({2, 0, 0xF0, 0x3F, 15, 0, 2, 0, 0xF0, 0x3F, 0, 1})});
  });

  // The shared-string table: counts that overstate what follows are read as far as the data goes;
  // lengths that run past it are damage.
  for (std::uint32_t n : kBounds) {
    loads("a table that states " + Hex(n) + " strings", [n](Parts& p) { p.sst = SstHeader(n) + kTwoStrings; },
          [](xls::Book& b) { ExpectTexts(b, QStringLiteral("가나"), QStringLiteral("b")); });
    damaged("a string with " + Hex(n) + " bytes of phonetic data", [n](Parts& p) {
      p.sst = SstHeader(2) + SstString(2, 0x05, U32Bytes(n) + Bytes({0x00, 0xAC, 0x98, 0xB0, 1, 2, 3})) +
              SstString(1, 0x00, "b");
    });
  }
  damaged("a string of 65535 characters with two there",
          [](Parts& p) { p.sst = SstHeader(2) + SstString(0xFFFF, 0x00, "ab"); });
  damaged("a rich string of 65535 runs with one there",
          [](Parts& p) { p.sst = SstHeader(2) + SstString(1, 0x08, Bytes({0xFF, 0xFF, 'a', 0, 0, 1, 0})); });
  loads("a string that runs on into a CONTINUE record in 8-bit characters", [](Parts& p) {
    p.sst = SstHeader(2) + SstString(2, 0x01, Bytes({0x00, 0xAC}));
    p.sstContinues = {Bytes({0x00, 'x'}) + SstString(1, 0x00, "b")};
  },
        [](xls::Book& b) { ExpectTexts(b, QStringLiteral("가x"), QStringLiteral("b")); });
  damaged("a string whose CONTINUE record is missing",
          [](Parts& p) { p.sst = SstHeader(2) + SstString(2, 0x01, Bytes({0x00, 0xAC})); });

  // Positions and lengths of records.
  for (std::uint32_t at : kBounds) {
    damaged("a sheet said to begin at stream position " + Hex(at), [at](Parts& p) { p.sheetAt = at; });
  }
  damaged("a record longer than what is left of the stream",
          [](Parts& p) { p.trailing = Bytes({0x31, 0x00, 0xFF, 0xFF, 1, 2}); });
  loads("merged ranges counted beyond those there", [](Parts& p) {
    p.sheetTail = {{kMergedCells, Bytes({0xFF, 0xFF, 4, 0, 5, 0, 0, 0, 1, 0})}};
  },
        [](xls::Book& b) { EXPECT_EQ(b.GetSheet(0)->Merges(), (std::vector<xls::CellRange>{{4, 5, 0, 1}})); });
  loads("page breaks counted beyond those there", [](Parts& p) {
    p.sheetHead = {{kHorizontalPageBreaks, Bytes({0xFF, 0xFF, 40, 0, 0, 0, 255, 0})}};
  },
        [](xls::Book& b) { EXPECT_EQ(b.GetSheet(0)->RowBreaks(), std::vector<int>{40}); });

  // The workbook stream's size in the compound file, far beyond the file.
  for (std::uint32_t size : kBounds) {
    cases.push_back({"a workbook stream said to hold " + Hex(size) + " bytes", [size](Parts& p) { p.streamSize = size; },
                     {}, true});
  }
  return cases;
}

class WorkbookBoundsTest : public ::testing::TestWithParam<int> {};

TEST_P(WorkbookBoundsTest, IsReadWithinTheFileOrRefusedAsDamaged) {
  const BoundCase c = BoundCases()[GetParam()];
  SCOPED_TRACE(c.what);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("book.xls"));
  Parts parts;
  c.change(parts);
  WriteWorkbook(path, parts);

  xls::Book book;
  const bool loaded = book.Load(path);
  if (!c.holds) {
    EXPECT_FALSE(loaded);
    if (c.anyReason) {
      EXPECT_FALSE(book.ErrorMessage().isEmpty());
    } else {
      EXPECT_EQ(book.ErrorMessage(), kDamaged);
    }
    EXPECT_EQ(book.SheetCount(), 0);
    return;
  }
  ASSERT_TRUE(loaded) << book.ErrorMessage().toStdString();
  c.holds(book);
  const QString again = dir.filePath(QStringLiteral("again.xls"));
  ASSERT_TRUE(book.Save(again)) << book.ErrorMessage().toStdString();
  xls::Book saved;
  ASSERT_TRUE(saved.Load(again)) << saved.ErrorMessage().toStdString();
  c.holds(saved);
}

INSTANTIATE_TEST_SUITE_P(Cases, WorkbookBoundsTest, ::testing::Range(0, static_cast<int>(BoundCases().size())));

}  // namespace

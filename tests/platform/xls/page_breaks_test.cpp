// Manual page breaks between rows: where the record goes among a sheet's settings, what it holds, and
// what is refused; read back by this layer and by xlrd.
#include "biff_builder.h"
#include "xls_probe.h"
#include "xls_test_support.h"

#include "platform/xls/workbook.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace xls::biff;
using test::Bytes;

// Record types of the three settings WriteSheet can place before the dimensions; SheetTypes
// results are compared against them.
constexpr std::uint16_t kHeader = 0x0014, kSetup = 0x00A1, kWsBool = 0x0081;

// One worksheet; with `settings` it carries WSBOOL, HEADER and SETUP before its dimensions, as a
// spreadsheet program writes them.
void WriteSheet(const QString& path, bool settings) {
  test::StreamBuilder b;
  b.Add(kBof, test::BofData(0x0005));
  // Formats 0 to 14 are style formats and 15 is the first cell format, which XfData marks apart.
  for (int i = 0; i < 16; ++i) b.Add(kXf, test::XfData(i));
  // The first four bytes of the BOUNDSHEET data are the sheet's stream position, left zero here;
  // then come two zero bytes, a name length of 1, a flags byte of 0 for 8-bit characters, and the
  // name 'S'.
  const qsizetype bound = b.Add(kBoundSheet, QByteArray(4, '\0') + Bytes({0, 0, 1, 0, 'S'}));
  b.Add(kEof, {});
  // Pos() is now the offset where the sheet's BOF will be written, so this patch has to come after
  // the globals' EOF and before that BOF.
  b.PatchU32(bound, 0, static_cast<std::uint32_t>(b.Pos()));
  b.Add(kBof, test::BofData(0x0010));
  if (settings) {
    b.Add(kWsBool, Bytes({0xC1, 0x04}));
    b.Add(kHeader, {});
    b.Add(kSetup, QByteArray(34, '\0'));
  }
  b.Add(kDimensions, QByteArray(14, '\0'));
  b.Add(kWindow2, QByteArray(18, '\0'));
  b.Add(kEof, {});
  test::WriteWorkbookFile(path, b.bytes);
}

// The types of the sheet's records, and the data of its row breaks.
std::vector<std::uint16_t> SheetTypes(const QString& path, QByteArray* breaks) {
  std::vector<std::uint16_t> types;
  // Counting BOF records skips the globals; the count reaches 2 at the sheet's own BOF, so that
  // BOF is the first type kept.
  int bofs = 0;
  for (const Record& r : test::Records(test::WorkbookStream(path))) {
    if (r.type == kBof) ++bofs;
    if (bofs < 2) continue;
    types.push_back(r.type);
    // Only the last HORIZONTALPAGEBREAKS record's data is kept, and only when the caller passes
    // somewhere to put it.
    if (r.type == kHorizontalPageBreaks && breaks) *breaks = r.data;
  }
  return types;
}

class PageBreaksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    in_ = dir_.filePath(QStringLiteral("in.xls"));
    out_ = dir_.filePath(QStringLiteral("out.xls"));
  }
  QTemporaryDir dir_;
  QString in_, out_;
};

TEST_F(PageBreaksTest, BreaksGoBeforeTheHeaderAndReadBackSortedAcrossAllColumns) {
  WriteSheet(in_, true);
  xls::Book book;
  ASSERT_TRUE(book.Load(in_)) << book.ErrorMessage().toStdString();
  EXPECT_TRUE(book.GetSheet(0)->RowBreaks().empty());
  // The rows are unsorted and repeat 76, and the call still succeeds; the checks below expect
  // three rows, sorted.
  ASSERT_TRUE(book.GetSheet(0)->SetRowBreaks({112, 40, 76, 76}));
  ASSERT_TRUE(book.Save(out_)) << book.ErrorMessage().toStdString();

  QByteArray data;
  const auto types = SheetTypes(out_, &data);
  // With WSBOOL present, the breaks record stands after it and before HEADER.
  EXPECT_EQ(types, (std::vector<std::uint16_t>{kBof, kWsBool, kHorizontalPageBreaks, kHeader, kSetup, kDimensions,
                                               kWindow2, kEof}));
  // A count of 3, then 6 bytes per break: the row, first column 0 and last column 255. For
  // example, 40 gives 40,0 then 0,0 then 0xFF,0.
  EXPECT_EQ(data, Bytes({3, 0, 40, 0, 0, 0, 0xFF, 0, 76, 0, 0, 0, 0xFF, 0, 112, 0, 0, 0, 0xFF, 0}));
  xls::Book again;
  ASSERT_TRUE(again.Load(out_));
  EXPECT_EQ(again.GetSheet(0)->RowBreaks(), (std::vector<int>{40, 76, 112}));

  const test::XlsProbeResult probe = test::ProbeXls(out_);
  // The xlrd check runs last and is skipped when the probe cannot run, after this layer's own
  // checks have passed.
  if (probe.unavailable) GTEST_SKIP() << probe.why.toStdString();
  ASSERT_TRUE(probe.json) << probe.why.toStdString();
  const QJsonArray sheets = (*probe.json)[QStringLiteral("sheets")].toArray();
  EXPECT_EQ(sheets[0].toObject()[QStringLiteral("rowBreaks")].toArray(), (QJsonArray{40, 76, 112}));
}

TEST_F(PageBreaksTest, NewBreaksReplaceTheSheetsAndNoneRemovesTheRecord) {
  WriteSheet(in_, false);
  xls::Book book;
  ASSERT_TRUE(book.Load(in_));
  xls::Sheet* s = book.GetSheet(0);
  ASSERT_TRUE(s->SetRowBreaks({40}));
  // The second call replaces {40} outright, and 65535 is taken as the last row.
  ASSERT_TRUE(s->SetRowBreaks({65535, 1}));
  ASSERT_TRUE(book.Save(out_));
  // Without other settings the breaks stand before the dimensions.
  EXPECT_EQ(SheetTypes(out_, nullptr), (std::vector<std::uint16_t>{kBof, kHorizontalPageBreaks, kDimensions, kWindow2, kEof}));
  xls::Book again;
  ASSERT_TRUE(again.Load(out_));
  EXPECT_EQ(again.GetSheet(0)->RowBreaks(), (std::vector<int>{1, 65535}));
  // An empty list leaves no HORIZONTALPAGEBREAKS record at all in the saved sheet.
  ASSERT_TRUE(again.GetSheet(0)->SetRowBreaks({}));
  ASSERT_TRUE(again.Save(out_));
  EXPECT_EQ(SheetTypes(out_, nullptr), (std::vector<std::uint16_t>{kBof, kDimensions, kWindow2, kEof}));
}

struct RefusedCase {
  const char* name;
  std::vector<int> rows;
};

// Each parameter reuses the fixture's temporary directory and file paths.
class PageBreaksRefused : public PageBreaksTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(PageBreaksRefused, LeavesTheBreaksAsTheyWereAndSaysWhy) {
  WriteSheet(in_, true);
  xls::Book book;
  ASSERT_TRUE(book.Load(in_));
  xls::Sheet* s = book.GetSheet(0);
  // A first accepted set of breaks, so the test can show that a refused call leaves it as it was.
  ASSERT_TRUE(s->SetRowBreaks({40}));
  EXPECT_FALSE(s->SetRowBreaks(GetParam().rows));
  EXPECT_FALSE(book.ErrorMessage().isEmpty());
  EXPECT_EQ(s->RowBreaks(), (std::vector<int>{40}));
}

std::vector<int> Rows(int count) {
  std::vector<int> rows;
  for (int i = 1; i <= count; ++i) rows.push_back(i);
  return rows;
}

// Rows 0 and 65536 fall outside the accepted range, and one more break than kMaxRowBreaks is over
// the limit; each case's name field becomes its test name.
INSTANTIATE_TEST_SUITE_P(Cases, PageBreaksRefused,
                         ::testing::Values(RefusedCase{"AboveTheFirstRow", {0, 40}},
                                           RefusedCase{"BelowTheLastRow", {40, 65536}},
                                           RefusedCase{"MoreThanASheetHolds", Rows(xls::kMaxRowBreaks + 1)}),
                         [](const auto& info) { return std::string(info.param.name); });

// Exactly kMaxRowBreaks breaks are accepted and all of them are kept; this test does not save the
// workbook.
TEST(PageBreaksLimit, AsManyAsASheetHoldsAreTaken) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("in.xls"));
  WriteSheet(path, true);
  xls::Book book;
  ASSERT_TRUE(book.Load(path));
  EXPECT_TRUE(book.GetSheet(0)->SetRowBreaks(Rows(xls::kMaxRowBreaks)));
  EXPECT_EQ(book.GetSheet(0)->RowBreaks().size(), static_cast<std::size_t>(xls::kMaxRowBreaks));
}

}  // namespace

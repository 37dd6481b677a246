// Merged ranges: a new range against those of the sheet (also tall ones that start far above it),
// and a template whose merges cover the whole sheet many times over, which must load in memory that
// grows with the number of ranges, not with the cells they cover.
#include "biff_builder.h"
#include "xls_test_support.h"

#include "platform/xls/workbook.h"
#include "tests/support/address_space_limit.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace xls::biff;

// A workbook of one worksheet whose merged ranges are `ranges`, in one MERGEDCELLS record.
void WriteWorkbookWithMerges(const QString& path, const std::vector<xls::CellRange>& ranges) {
  test::StreamBuilder b;
  b.Add(kBof, test::BofData(0x0005));
  for (int i = 0; i < 16; ++i) b.Add(kXf, test::XfData(i));
  const qsizetype bound = b.Add(kBoundSheet, QByteArray(4, '\0') + test::Bytes({0, 0, 1, 0, 'S'}));
  b.Add(kEof, {});
  b.PatchU32(bound, 0, static_cast<std::uint32_t>(b.Pos()));
  b.Add(kBof, test::BofData(0x0010));
  b.Add(kDimensions, QByteArray(14, '\0'));
  b.Add(kWindow2, QByteArray(18, '\0'));
  QByteArray merges;
  AddU16(merges, static_cast<std::uint16_t>(ranges.size()));
  for (const xls::CellRange& r : ranges) {
    for (int v : {r.rowFirst, r.rowLast, r.colFirst, r.colLast}) AddU16(merges, static_cast<std::uint16_t>(v));
  }
  b.Add(kMergedCells, merges);
  b.Add(kEof, {});
  test::WriteWorkbookFile(path, b.bytes);
}

class WorkbookMergesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath(QStringLiteral("merges.xls"));
  }
  QTemporaryDir dir_;
  QString path_;
};

TEST_F(WorkbookMergesTest, ANewRangeIsCheckedAgainstEveryRangeItMeets) {
  // B11:D31, a tall range; a short one in row 40.
  WriteWorkbookWithMerges(path_, {{10, 30, 1, 3}, {40, 40, 0, 1}});
  struct Case {
    const char* what;
    xls::CellRange range;
    bool accepted;
  };
  const Case cases[] = {
      {"meets the tall range's last rows, far below its first", {29, 31, 3, 4}, false},
      {"inside the tall range", {20, 21, 2, 2}, false},
      {"the tall range again", {10, 30, 1, 3}, true},
      {"beside the tall range", {10, 30, 4, 5}, true},
      {"right under the tall range", {31, 32, 1, 3}, true},
      {"right above the tall range", {8, 9, 1, 3}, true},
      {"reaches into the tall range from above", {5, 10, 0, 1}, false},
      {"spans the short range", {39, 41, 1, 1}, false},
  };
  for (const Case& c : cases) {
    xls::Book book;
    ASSERT_TRUE(book.Load(path_)) << book.ErrorMessage().toStdString();
    xls::Sheet* s = book.GetSheet(0);
    const auto before = s->Merges();
    const xls::CellRange& r = c.range;
    EXPECT_EQ(s->Merge(r.rowFirst, r.rowLast, r.colFirst, r.colLast), c.accepted) << c.what;
    const bool isNew = c.accepted && r != before[0];
    EXPECT_EQ(s->Merges().size(), before.size() + (isNew ? 1 : 0)) << c.what;
  }
}

#if defined(Q_OS_LINUX)
TEST_F(WorkbookMergesTest, ATemplateOfManyFullHeightRangesLoadsInBoundedMemory) {
  if (!test_support::kAddressSpaceLimitsWork) GTEST_SKIP() << "address-space limits mean nothing here";
  // As many ranges as one record holds, each a whole column: 536 million cells covered.
  std::vector<xls::CellRange> ranges;
  for (int k = 0; k < 8191; ++k) ranges.push_back({0, 65535, k % 256, k % 256});
  WriteWorkbookWithMerges(path_, ranges);

  const auto outcome = test_support::RunWithAddressSpaceLimit(256 * 1024 * 1024, [&] {
    xls::Book book;
    if (!book.Load(path_)) return "load failed: " + book.ErrorMessage().toStdString();
    xls::Sheet* s = book.GetSheet(0);
    std::string out = std::to_string(s->Merges().size()) + " ranges";
    out += s->Merge(70, 71, 5, 5) ? ", an overlapping merge taken" : ", an overlapping merge refused";
    out += s->Merge(0, 65535, 5, 5) ? ", an equal one accepted" : ", an equal one refused";
    return out;
  });
  ASSERT_TRUE(outcome.completed) << outcome.output;
  EXPECT_EQ(outcome.output, "8191 ranges, an overlapping merge refused, an equal one accepted");
}
#endif

}  // namespace

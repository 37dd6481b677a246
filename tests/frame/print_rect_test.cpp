#include "frame/print_rect.h"

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

using frame::DrawingExtents;
using frame::PrintRect;

struct RectCase {
  const char* name;
  DrawingExtents extents;
  int dpiX, dpiY, pageWidth, pageHeight;
  PrintRect expected;
};

void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

class PrintRectRows : public testing::TestWithParam<RectCase> {};

TEST_P(PrintRectRows, CentresTheDrawingAtItsSizeInWholeMillimetres) {
  const RectCase& c = GetParam();
  const PrintRect r = frame::GetPrintRect(c.extents, c.pageWidth, c.pageHeight, c.dpiX, c.dpiY);
  EXPECT_EQ(r.left, c.expected.left);
  EXPECT_EQ(r.top, c.expected.top);
  EXPECT_EQ(r.right, c.expected.right);
  EXPECT_EQ(r.bottom, c.expected.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, PrintRectRows,
    testing::Values(
        // 210.6 x 297.4 mm print as 210 x 297 mm: 4961 x 7016 pixels at 600 dpi.
        RectCase{"A4FillsTheWholePage", {0, 297.4, 210.6, 0}, 600, 600, 4961, 7016, {0, 0, 4961, 7016}},
        // Larger than the printable area: it overflows both edges equally, Right - Left = cw - 1.
        RectCase{"A4OverflowsASmallerArea", {0, 297.4, 210.6, 0}, 600, 600, 4760, 6814, {-100, -101, 4860, 6915}},
        RectCase{"NegativeExtents", {-5.2, 120.9, 180.7, -3.0}, 300, 300, 2400, 3300, {107, 923, 2293, 2376}},
        // 360 dpi: A4 is 2977 x 4210 pixels, on a page with margins and on one half a pixel too small.
        RectCase{"A4At360DpiWithMargins", {0, 297, 210, 0}, 360, 360, 2835, 4068, {-71, -71, 2906, 4139}},
        RectCase{"A4At360DpiHalfAPixelShort", {0, 297, 210, 0}, 360, 360, 2976, 4209, {0, 0, 2976, 4209}},
        // 100 mm across at 600 dpi is 2363 pixels, down at 300 dpi 1182.
        RectCase{"ResolutionsDifferAcrossAndDown", {0, 100, 100, 0}, 600, 300, 5000, 3000, {1318, 909, 3681, 2091}},
        // Below a millimetre: an empty rectangle in the middle of the page.
        RectCase{"SmallerThanAMillimetre", {0, 0.9, 0.5, 0}, 600, 600, 4961, 7016, {2480, 3508, 2480, 3508}},
        // The landscape area of the same printer: the drawing is centred in the swapped area.
        RectCase{"LandscapeArea", {0, 297.4, 210.6, 0}, 600, 600, 7016, 4961, {1027, -1027, 5988, 5988}}),
    [](const testing::TestParamInfo<RectCase>& info) { return std::string(info.param.name); });

TEST(PrintRect, ExtentsOrResolutionWithoutASizeAreAnError) {
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_THROW(frame::GetPrintRect({nan, 297, 210, 0}, 4961, 7016, 600, 600), frame::PrintRectError);
  EXPECT_THROW(frame::GetPrintRect({0, inf, 210, 0}, 4961, 7016, 600, 600), frame::PrintRectError);
  EXPECT_THROW(frame::GetPrintRect({-1e300, 297, 1e300, 0}, 4961, 7016, 600, 600), frame::PrintRectError);
  EXPECT_THROW(frame::GetPrintRect({0, 297, 210, 0}, 4961, 7016, 0, 600), frame::PrintRectError);
  EXPECT_THROW(frame::GetPrintRect({0, 297, 210, 0}, 4961, 7016, 600, -1), frame::PrintRectError);
}

TEST(PrintRect, OnAPrinterUsesItsAreaAndResolutionInTheChosenOrientation) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("page.pdf"));
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setResolution(360);
  const DrawingExtents a4{0, 297, 210, 0};

  const PrintRect portrait = frame::GetPrintRect(printer, true, a4);
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
  EXPECT_LT(printer.width(), printer.height());
  EXPECT_EQ(portrait, frame::GetPrintRect(a4, printer.width(), printer.height(), 360, 360));

  const PrintRect landscape = frame::GetPrintRect(printer, false, a4);
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_GT(printer.width(), printer.height());
  EXPECT_EQ(landscape, frame::GetPrintRect(a4, printer.width(), printer.height(), 360, 360));
  // The portrait drawing stands out of the landscape area above and below.
  EXPECT_LT(landscape.top, 0);
  EXPECT_GT(landscape.left, portrait.left);
}

// The pages of a running job are measured in the orientation the job was begun in, which cannot change
// under it: the same rectangles as before the job, each drawing's own.
TEST(PrintRect, WhileAJobRunsEachDrawingIsMeasuredInTheOrientationInForce) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("pages.pdf"));
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setResolution(360);
  const DrawingExtents a4{0, 297, 210, 0};
  const DrawingExtents wider{0, 297, 230, 0};
  const PrintRect a4Before = frame::GetPrintRect(printer, false, a4);
  const PrintRect widerBefore = frame::GetPrintRect(printer, false, wider);
  ASSERT_NE(a4Before, widerBefore);

  QPainter job;
  ASSERT_TRUE(job.begin(&printer));
  EXPECT_THROW(frame::GetPrintRect(printer, true, a4), frame::PrintRectError);
  EXPECT_EQ(frame::GetPrintRectKeepingOrientation(printer, a4), a4Before);
  EXPECT_EQ(frame::GetPrintRectKeepingOrientation(printer, wider), widerBefore);
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_TRUE(job.end());
}

}  // namespace

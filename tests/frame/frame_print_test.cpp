/*
 * Tests printing a frame's drawing through QPrinter, with the output sent to A4 PDF files.
 * PrintDrawing prints the drawing at its true millimetre size, centred on the page. A flag of zero
 * gives landscape and any other value portrait, and a title can name the job. The pages are
 * checked with poppler through the test helpers: pdfinfo for size, page count and title, a 300 dpi
 * raster for ink, and word boxes for text positions. Checks that need poppler skip when it is
 * absent. The free functions GetPrintRect, PrintExtents, PrintJob and DrawPage are also called
 * directly to make jobs fail after they begin and to check the printer is freed.
 */
#include "frame/frame_print.h"

#include "frame/frame_paint_box.h"
#include "frame_test_support.h"
#include "pdf_probe.h"
#include "platform/cad/dxf_writer.h"
#include "platform/ui/recording_message_port.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <stdexcept>

namespace frame {
namespace {

// At 300 dpi one pixel is 25.4/300 ≈ 0.085 mm, so the 100 mm line is about 1181 pixels long.
constexpr int kRasterDpi = 300;
constexpr double kMmPerInch = 25.4;
// 72/25.4 ≈ 2.835 PDF points per millimetre.
constexpr double kPointsPerMm = 72.0 / kMmPerInch;

double PixelsToMm(double pixels) { return pixels * kMmPerInch / kRasterDpi; }
// Rounds to the nearest pixel: 105 mm → 105 × 300 / 25.4 ≈ 1240.16 → 1240.
int MmToPixels(double mm) { return static_cast<int>(std::lround(mm * kRasterDpi / kMmPerInch)); }

// An A4 page in millimetres: two dots in opposite corners give it extents of exactly 210 x 297, a
// 100 mm line across its middle, and three words 100 mm apart across and 200 mm apart down.
cad::Drawing MeasuredPage() {
  cad::Drawing d;
  d.AddEntity(test::EntityOn(QStringLiteral("0"), cad::PointShape{{0, 0, 0}}));
  d.AddEntity(test::EntityOn(QStringLiteral("0"), cad::PointShape{{210, 297, 0}}));
  d.AddEntity(test::EntityOn(QStringLiteral("0"), cad::LineShape{{55, 150, 0}, {155, 150, 0}}));
  // The words sit at x 30 and 130 on the same y, and P3 is 200 mm above P1 at the same x. They are
  // 5 units high.
  for (auto [word, x, y] : {std::tuple{"P1", 30.0, 30.0}, {"P2", 130.0, 30.0}, {"P3", 30.0, 230.0}}) {
    cad::TextShape t = test::LeftText(QString::fromLatin1(word), x, y);
    t.height = 5.0;
    d.AddEntity(test::EntityOn(QStringLiteral("0"), t));
  }
  return d;
}

// Where the line of MeasuredPage lands on the paper, from the page's top-left corner.
constexpr double kLineLeftMm = 55.0;
// The drawing's y grows upward, so its line at y = 150 lies 297 - 150 = 147 mm below the paper's
// top.
constexpr double kLineDownMm = 297.0 - 150.0;

struct DarkRun {
  // A row of -1 with length 0 means no dark pixel was found.
  int row = -1;
  int start = 0;
  int length = 0;
};

// Anything darker than mid-grey counts as ink.
bool Dark(QRgb c) { return qGray(c) < 128; }

// Scans every row for maximal runs of dark pixels and keeps the longest. The comparison is strict,
// so on a tie the first run found wins. On MeasuredPage the 100 mm line is expected to be that
// run.
DarkRun LongestHorizontalRun(const QImage& page) {
  DarkRun best;
  for (int y = 0; y < page.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
    for (int x = 0; x < page.width();) {
      if (!Dark(line[x])) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < page.width() && Dark(line[x])) ++x;
      if (x - start > best.length) best = {y, start, x - start};
    }
  }
  return best;
}

// Walks up and down the given column from the given row while the pixels stay dark. It returns the
// height of the dark stretch, the stroke thickness in pixels.
int DarkRowsThrough(const QImage& page, int column, int row) {
  int top = row, bottom = row;
  while (top > 0 && Dark(page.pixel(column, top - 1))) --top;
  while (bottom + 1 < page.height() && Dark(page.pixel(column, bottom + 1))) ++bottom;
  return bottom - top + 1;
}

// Only pure white counts as empty, so even faint anti-aliased grey counts as ink. The area is
// clipped to the page first.
bool AnyInk(const QImage& page, const QRect& area) {
  const QRect r = area.intersected(page.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      if (page.pixel(x, y) != qRgb(255, 255, 255)) return true;
    }
  }
  return false;
}

class FramePrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    page_ = dir_.filePath(QStringLiteral("page.dll"));
    // The measured page is saved as DXF under a .dll name, as the frame's drawings are.
    cad::SaveDxfFile(MeasuredPage(), page_);
  }

  // A PDF file on A4 paper as the printer the user chose, at the resolution of a good printer.
  QString UsePdf(QPrinter& printer, const QString& name) {
    const QString pdf = dir_.filePath(name);
    // With PdfFormat, printing writes the file instead of sending it to a device.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    return pdf;
  }

  // Checks the one page of `pdf` against MeasuredPage: A4 in the given orientation, and the line
  // 100 mm long, one thin pen wide, where the page puts it.
  void ExpectMeasuredPage(const QString& pdf, bool portrait) {
    const auto info = test::ReadPdfInfo(pdf);
    ASSERT_TRUE(info) << "pdfinfo could not read " << pdf.toStdString();
    EXPECT_EQ(info->pages, 1);
    // The page size is allowed 1 pt of error in each direction.
    const double shortSide = 210 * kPointsPerMm, longSide = 297 * kPointsPerMm;
    EXPECT_NEAR(info->widthPt, portrait ? shortSide : longSide, 1.0);
    EXPECT_NEAR(info->heightPt, portrait ? longSide : shortSide, 1.0);

    const QImage page = test::RasterisePage(pdf, kRasterDpi, pdf + QStringLiteral("-page"));
    ASSERT_FALSE(page.isNull());
    const DarkRun line = LongestHorizontalRun(page);
    ASSERT_GT(line.length, 0);
    EXPECT_NEAR(PixelsToMm(line.length), 100.0, 0.2);
    // The thickness is measured in the middle column of the line, away from its ends.
    const double thickness = PixelsToMm(DarkRowsThrough(page, line.start + line.length / 2, line.row));
    EXPECT_GE(thickness, 0.1);
    EXPECT_LE(thickness, 0.5);
    if (portrait) {
      // The drawing is as large as the paper, so centred it lies exactly on it.
      EXPECT_NEAR(PixelsToMm(line.start), kLineLeftMm, 0.3);
      EXPECT_NEAR(PixelsToMm(line.row), kLineDownMm, 0.3);
    } else {
      // Turned on landscape paper, the page stands centred out of it above and below.
      EXPECT_NEAR(PixelsToMm(line.start), kLineLeftMm + (297.0 - 210.0) / 2, 0.3);
      EXPECT_NEAR(PixelsToMm(line.row), kLineDownMm - (297.0 - 210.0) / 2, 0.3);
    }
  }

  QTemporaryDir dir_;
  QString page_;
  ui::RecordingMessagePort messages_;
};

TEST_F(FramePrintTest, PrintsTheDrawingAtItsTrueSizeWithoutTheMarkers) {
  if (!test::PopplerInstalled()) GTEST_SKIP() << "poppler-utils is not installed";
  TframePaintBox frame(messages_, nullptr, QStringLiteral(APP_DIR));
  frame.LoadDrawing(page_);
  // A cross and the selected point's disc, in red, where nothing of the drawing lies.
  frame.AddPointMarker(18, Qt::red, 105, 100, 18, {}, QStringLiteral("P1"));
  frame.AddPointMarker(14, Qt::red, 105, 200, 18, {}, QStringLiteral("*"));
  // Both overlay lists are counted together, so the check does not depend on which list each
  // marker joins.
  ASSERT_EQ(frame.Overlays().size() + frame.SecondaryOverlays().size(), 2u);

  QPrinter printer(QPrinter::HighResolution);
  const QString pdf = UsePdf(printer, QStringLiteral("page.pdf"));
  // A title starting with a letter, so it also names the job.
  frame.PrintDrawing(printer, 1, QStringLiteral("관측기로부"));
  EXPECT_TRUE(messages_.messages.empty());
  ExpectMeasuredPage(pdf, true);

  const auto words = test::ReadWordBoxes(pdf);
  ASSERT_TRUE(words);
  ASSERT_EQ(words->count(QStringLiteral("P1")) + words->count(QStringLiteral("P2")) + words->count(QStringLiteral("P3")),
            3u);
  const test::WordBox p1 = words->at(QStringLiteral("P1"));
  const test::WordBox p2 = words->at(QStringLiteral("P2"));
  const test::WordBox p3 = words->at(QStringLiteral("P3"));
  // pdftotext measures y from the top, so P1, which is lower in the drawing, has the larger yMin.
  EXPECT_NEAR((p2.xMin - p1.xMin) / kPointsPerMm, 100.0, 0.2);
  EXPECT_NEAR((p1.yMin - p3.yMin) / kPointsPerMm, 200.0, 0.2);
  EXPECT_NEAR(p1.xMin / kPointsPerMm, 30.0, 0.5);

  const QImage page = test::RasterisePage(pdf, kRasterDpi, dir_.filePath(QStringLiteral("markers")));
  ASSERT_FALSE(page.isNull());
  // Drawing y is turned into millimetres from the top: 297 - 100 = 197.
  for (const QPointF& marker : {QPointF(105, 297 - 100), QPointF(105, 297 - 200)}) {
    const QPoint at(MmToPixels(marker.x()), MmToPixels(marker.y()));
    // The 121-pixel square is about 10 mm wide, centred on the marker's position.
    EXPECT_FALSE(AnyInk(page, QRect(at - QPoint(60, 60), QSize(121, 121))))
        << "ink at the marker at " << marker.x() << ", " << marker.y() << " mm";
  }
}

struct OrientationCase {
  const char* name;
  int flag;
  bool portrait;
};

// Lets gtest name the case in its failure output.
void PrintTo(const OrientationCase& c, std::ostream* os) { *os << c.name; }

class PrintOrientation : public FramePrintTest, public testing::WithParamInterface<OrientationCase> {};

TEST_P(PrintOrientation, AnyFlagButZeroPrintsPortrait) {
  if (!test::PopplerInstalled()) GTEST_SKIP() << "poppler-utils is not installed";
  const OrientationCase& c = GetParam();
  TframePaintBox frame(messages_, nullptr, QStringLiteral(APP_DIR));
  frame.LoadDrawing(page_);
  QPrinter printer(QPrinter::HighResolution);
  const QString pdf = UsePdf(printer, QStringLiteral("oriented.pdf"));
  // Whatever the printer was left at, the flag decides.
  printer.setPageOrientation(c.portrait ? QPageLayout::Landscape : QPageLayout::Portrait);
  frame.PrintDrawing(printer, c.flag, {});
  EXPECT_EQ(printer.pageLayout().orientation(), c.portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
  ExpectMeasuredPage(pdf, c.portrait);
}

INSTANTIATE_TEST_SUITE_P(Flags, PrintOrientation,
                         testing::Values(OrientationCase{"One", 1, true}, OrientationCase{"Zero", 0, false},
                                         OrientationCase{"Negative", -1, true}),
                         [](const testing::TestParamInfo<OrientationCase>& info) { return std::string(info.param.name); });

// Empty, a lone space and a title led by a tab all leave the job's name as it was. A title led by
// a space or by no blank replaces it. Each step prints titled.pdf again, so the PDF's title is
// that of the last step.
TEST_F(FramePrintTest, OnlyATitleAfterABlankNamesTheJob) {
  TframePaintBox frame(messages_, nullptr, QStringLiteral(APP_DIR));
  frame.LoadDrawing(page_);
  QPrinter printer(QPrinter::HighResolution);
  UsePdf(printer, QStringLiteral("titled.pdf"));
  struct Step {
    QString title;
    QString docName;
  };
  const Step steps[] = {
      {QStringLiteral("표지"), QStringLiteral("표지")},
      {QString(), QStringLiteral("표지")},
      {QStringLiteral(" "), QStringLiteral("표지")},
      {QStringLiteral("\t결과부"), QStringLiteral("표지")},
      {QStringLiteral(" 결과부"), QStringLiteral(" 결과부")},
      {QStringLiteral("결과부"), QStringLiteral("결과부")},
  };
  for (const Step& step : steps) {
    frame.PrintDrawing(printer, 1, step.title);
    EXPECT_EQ(printer.docName(), step.docName) << "after the title \"" << step.title.toStdString() << "\"";
  }
  if (!test::PopplerInstalled()) return;
  const auto info = test::ReadPdfInfo(dir_.filePath(QStringLiteral("titled.pdf")));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->title, QStringLiteral("결과부"));
}

// Each case gets a new frame. The first keeps only the start-up drawing, which is empty.
TEST_F(FramePrintTest, WithoutAnythingToPrintNoJobStarts) {
  struct Case {
    const char* name;
    std::function<void(TframePaintBox&)> prepare;
  };
  const Case cases[] = {
      {"the empty drawing", [](TframePaintBox&) {}},
      {"a released view", [](TframePaintBox& f) { f.ReleaseView(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TframePaintBox frame(messages_, nullptr, QStringLiteral(APP_DIR));
    c.prepare(frame);
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = UsePdf(printer, QStringLiteral("nothing.pdf"));
    EXPECT_THROW(frame.PrintDrawing(printer, 1, QStringLiteral("표지")), PrintRectError);
    // Filled with marker values so the test can show GetPrintRect leaves the output unchanged when
    // it throws.
    PrintRect rect{1, 2, 3, 4};
    EXPECT_THROW(frame.GetPrintRect(printer, 1, rect), PrintRectError);
    EXPECT_EQ(rect, (PrintRect{1, 2, 3, 4}));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_NE(printer.printerState(), QPrinter::Active);
    // The name is still unset, so the failure comes before the job is named.
    EXPECT_NE(printer.docName(), QStringLiteral("표지"));
  }
}

TEST_F(FramePrintTest, TheFramesRectangleIsTheOnePrintingUses) {
  TframePaintBox frame(messages_, nullptr, QStringLiteral(APP_DIR));
  frame.LoadDrawing(page_);
  QPrinter printer(QPrinter::HighResolution);
  UsePdf(printer, QStringLiteral("rect.pdf"));
  // A resolution other than the PDF default, to show the rectangle follows the printer's dots per
  // inch.
  printer.setResolution(360);
  for (int flag : {1, 0}) {
    PrintRect out;
    const PrintRect returned = frame.GetPrintRect(printer, flag, out);
    EXPECT_EQ(returned, out);
    EXPECT_EQ(printer.pageLayout().orientation(), flag ? QPageLayout::Portrait : QPageLayout::Landscape);
    // 210 x 297 mm at 360 dpi, centred in the printable area of that orientation.
    EXPECT_EQ(out, GetPrintRect(DrawingExtents{0, 297, 210, 0}, printer.width(), printer.height(), 360, 360));
  }
}

// Where a failure strikes once a job has begun on the printer.
struct FailureCase {
  const char* name;
  // Starts a job on the printer and is expected to throw while the job is open.
  std::function<void(QPrinter&, const cad::Drawing&)> failingJob;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailureAfterBegin : public FramePrintTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailureAfterBegin, LeavesThePrinterFreeForTheNextJob) {
  TframePaintBox frame(messages_, nullptr, QStringLiteral(APP_DIR));
  frame.LoadDrawing(page_);
  QPrinter printer(QPrinter::HighResolution);
  UsePdf(printer, QStringLiteral("failed.pdf"));
  // The exception leaves the job's scope, and the printer must not be left active afterwards.
  EXPECT_ANY_THROW(GetParam().failingJob(printer, *frame.GetCadImage()));
  EXPECT_NE(printer.printerState(), QPrinter::Active);

  const QString pdf = UsePdf(printer, QStringLiteral("next.pdf"));
  // A flag of zero, so the next job also shows the landscape page still comes out right.
  EXPECT_NO_THROW(frame.PrintDrawing(printer, 0, QStringLiteral("결과부")));
  EXPECT_EQ(printer.docName(), QStringLiteral("결과부"));
  if (!test::PopplerInstalled()) GTEST_SKIP() << "poppler-utils is not installed to check the page";
  ExpectMeasuredPage(pdf, false);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureAfterBegin,
    testing::Values(
        FailureCase{"WhileDrawingThePage",
                    [](QPrinter& printer, const cad::Drawing& drawing) {
                      // Drives PrintDrawing with a page painter that draws the page and then
                      // throws.
                      PrintDrawing(printer, &drawing, true, QStringLiteral("표지"),
                                   [](QPainter& painter, const cad::Drawing& d, const PrintRect& rect) {
                                     DrawPage(painter, d, rect);
                                     throw std::runtime_error("injected");
                                   });
                    }},
        FailureCase{"AfterAPageBreak",
                    [](QPrinter& printer, const cad::Drawing& drawing) {
                      // The PrintJob's destruction during unwinding must end the job the page
                      // break left open.
                      const PrintRect rect = GetPrintRect(printer, true, PrintExtents(&drawing));
                      PrintJob job(printer);
                      DrawPage(job.Painter(), drawing, rect);
                      job.NewPage();
                      throw std::runtime_error("injected");
                    }},
        // A page of a book cannot turn the paper in the middle of its job.
        FailureCase{"ChangingTheOrientationDuringTheJob",
                    [](QPrinter& printer, const cad::Drawing& drawing) {
                      // Asking for a landscape rectangle while a job runs is expected to throw.
                      PrintJob job(printer);
                      GetPrintRect(printer, false, PrintExtents(&drawing));
                    }},
        // The printer takes no second job while one runs; the first one is ended all the same.
        FailureCase{"StartingASecondJob",
                    [](QPrinter& printer, const cad::Drawing&) {
                      // The second PrintJob on the same printer is expected to throw, and the
                      // first is ended as it unwinds.
                      PrintJob job(printer);
                      PrintJob second(printer);
                    }}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(FramePrintTest, APrinterThatCannotStartIsAnErrorAndTheNextJobStillPrints) {
  TframePaintBox frame(messages_, nullptr, QStringLiteral(APP_DIR));
  frame.LoadDrawing(page_);
  QPrinter printer(QPrinter::HighResolution);
  // The folder does not exist, so the printer cannot begin and PrintDrawing throws PrintError.
  UsePdf(printer, QStringLiteral("no such folder/page.pdf"));
  EXPECT_THROW(frame.PrintDrawing(printer, 1, {}), PrintError);
  EXPECT_NE(printer.printerState(), QPrinter::Active);

  // The same printer, now with a valid path, prints normally.
  const QString pdf = UsePdf(printer, QStringLiteral("page.pdf"));
  frame.PrintDrawing(printer, 1, {});
  EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(FramePrintTest, AJobOfManyPagesHasOnePageBreakFewerThanPages) {
  TframePaintBox frame(messages_, nullptr, QStringLiteral(APP_DIR));
  frame.LoadDrawing(page_);
  QPrinter printer(QPrinter::HighResolution);
  const QString pdf = UsePdf(printer, QStringLiteral("book.pdf"));
  PrintRect rect;
  frame.GetPrintRect(printer, 1, rect);
  {
    PrintJob job(printer);
    // NewPage is called only between pages: two calls for three pages.
    for (int page = 1; page <= 3; ++page) {
      DrawPage(job.Painter(), *frame.GetCadImage(), rect);
      if (page < 3) job.NewPage();
    }
    // End is called before the job leaves scope. The PDF must then hold exactly three pages.
    job.End();
  }
  EXPECT_NE(printer.printerState(), QPrinter::Active);
  if (!test::PopplerInstalled()) GTEST_SKIP() << "poppler-utils is not installed";
  const auto info = test::ReadPdfInfo(pdf);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->pages, 3);
}

}  // namespace
}  // namespace frame

// A printer that a job without a destination left busy, and the copy that takes its place.
#include "frame/printer_renewal.h"

#include "pdf_probe.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace frame {
namespace {

// Settings a user can make in the printer setup, none of them the default.
void ChooseSettings(QPrinter& printer, const QString& file) {
  // The PDF output format gives the printer a file destination, so every setting below can be
  // chosen and compared without a system printer.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  // A5 in landscape is 210 × 148 mm, which is the page size the first test reads back from the
  // printed PDF; the uneven margins make a layout mix-up show in the isEquivalentTo check.
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(7, 8, 9, 10),
                                    QPageLayout::Millimeter));
  printer.setDocName(QStringLiteral("결과부"));
  printer.setCopyCount(2);
  printer.setColorMode(QPrinter::GrayScale);
  printer.setDuplex(QPrinter::DuplexLongSide);
  printer.setPageOrder(QPrinter::LastPageFirst);
  printer.setFullPage(true);
}

// The printer name and resolution are compared as well, though ChooseSettings sets neither, so the
// copy must keep the defaults of the printer it copies.
void ExpectSameSettings(const QPrinter& copy, const QPrinter& from) {
  EXPECT_EQ(copy.outputFormat(), from.outputFormat());
  EXPECT_EQ(copy.outputFileName(), from.outputFileName());
  EXPECT_EQ(copy.printerName(), from.printerName());
  EXPECT_TRUE(copy.pageLayout().isEquivalentTo(from.pageLayout()));
  EXPECT_EQ(copy.pageLayout().orientation(), from.pageLayout().orientation());
  EXPECT_EQ(copy.docName(), from.docName());
  EXPECT_EQ(copy.copyCount(), from.copyCount());
  EXPECT_EQ(copy.colorMode(), from.colorMode());
  EXPECT_EQ(copy.duplex(), from.duplex());
  EXPECT_EQ(copy.pageOrder(), from.pageOrder());
  EXPECT_EQ(copy.fullPage(), from.fullPage());
  EXPECT_EQ(copy.resolution(), from.resolution());
}

// A job that cannot start for want of a destination: Qt leaves such a printer marked as printing.
void FailAJob(QPrinter& printer) {
  QPainter painter;
  // The job only fails when the printer has no output file; the test that calls this then expects
  // PrinterStuck to report the printer as still printing.
  EXPECT_FALSE(painter.begin(&printer));
}

TEST(PrinterRenewal, AJobWithoutADestinationLeavesThePrinterStuckAndTheCopyPrints) {
  if (!test::PopplerInstalled()) GTEST_SKIP() << "poppler-utils is not installed";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QPrinter printer(QPrinter::HighResolution);
  // An empty file name is what leaves the job without a destination.
  ChooseSettings(printer, QString());
  // Before any job the printer is not stuck, so the true result after FailAJob comes from the
  // failed begin alone.
  EXPECT_FALSE(PrinterStuck(printer));
  FailAJob(printer);
  ASSERT_TRUE(PrinterStuck(printer));
  // Stuck: the printer keeps no new setting.
  const QString file = dir.filePath(QStringLiteral("page.pdf"));
  printer.setOutputFileName(file);
  // The name reads back empty, so the stuck printer itself can no longer be pointed at a file.
  EXPECT_TRUE(printer.outputFileName().isEmpty());

  const std::unique_ptr<QPrinter> copy = CopyPrinter(printer);
  EXPECT_FALSE(PrinterStuck(*copy));
  // The stuck printer still has an empty file name here, so the comparison runs before the copy is
  // given the file.
  ExpectSameSettings(*copy, printer);
  copy->setOutputFileName(file);
  ASSERT_EQ(copy->outputFileName(), file);
  {
    QPainter painter;
    ASSERT_TRUE(painter.begin(copy.get()));
    painter.drawLine(0, 0, 100, 100);
    ASSERT_TRUE(painter.end());
  }
  const auto pdf = test::ReadPdfInfo(file);
  ASSERT_TRUE(pdf.has_value());
  EXPECT_EQ(pdf->pages, 1);
  EXPECT_EQ(pdf->title, QStringLiteral("결과부"));
  // Points are millimetres × 72 / 25.4: 210 × 148 mm gives about 595.3 × 419.5 pt, which only
  // holds if the copy kept the landscape A5 layout.
  EXPECT_NEAR(pdf->widthPt, 210.0 * 72.0 / 25.4, 1.0);
  EXPECT_NEAR(pdf->heightPt, 148.0 * 72.0 / 25.4, 1.0);
}

TEST(PrinterRenewal, TheCopyCarriesTheOutputFileOver) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QPrinter printer(QPrinter::HighResolution);
  ChooseSettings(printer, dir.filePath(QStringLiteral("survey.pdf")));
  // With no failed job, the copy must still carry over a file name that was set.
  const std::unique_ptr<QPrinter> copy = CopyPrinter(printer);
  ExpectSameSettings(*copy, printer);
  EXPECT_EQ(copy->outputFileName(), dir.filePath(QStringLiteral("survey.pdf")));
}

}  // namespace
}  // namespace frame

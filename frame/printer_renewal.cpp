#include "frame/printer_renewal.h"

namespace frame {

bool PrinterStuck(const QPrinter& printer) { return printer.printerState() == QPrinter::Active; }

std::unique_ptr<QPrinter> CopyPrinter(const QPrinter& from) {
  auto to = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // The destination first: changing it replaces the printer's engine, and an output file named
  // "*.pdf" switches the format, so both come before the settings that belong to the engine.
  if (from.outputFormat() == QPrinter::NativeFormat && !from.printerName().isEmpty()) {
    to->setPrinterName(from.printerName());
  } else {
    to->setOutputFormat(from.outputFormat());
  }
  if (!from.outputFileName().isEmpty()) to->setOutputFileName(from.outputFileName());
  to->setResolution(from.resolution());
  to->setPageLayout(from.pageLayout());
  to->setFullPage(from.fullPage());
  to->setDocName(from.docName());
  to->setCreator(from.creator());
  to->setCopyCount(from.copyCount());
  to->setCollateCopies(from.collateCopies());
  to->setColorMode(from.colorMode());
  to->setDuplex(from.duplex());
  to->setPageOrder(from.pageOrder());
  to->setPaperSource(from.paperSource());
  to->setFontEmbeddingEnabled(from.fontEmbeddingEnabled());
  to->setPdfVersion(from.pdfVersion());
  to->setPrintRange(from.printRange());
  to->setFromTo(from.fromPage(), from.toPage());
  return to;
}

}  // namespace frame

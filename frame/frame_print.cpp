#include "frame/frame_print.h"

#include "frame/frame_paint_box.h"

#include <QPaintDevice>
#include <QPrinter>
#include <QRectF>

namespace frame {
namespace {

constexpr double kMillimetresPerInch = 25.4;

}  // namespace

cad::RenderOptions PrintRenderOptions(const QPaintDevice& device) {
  cad::RenderOptions options;
  options.penWidth = kPrintLineMillimetres * device.logicalDpiX() / kMillimetresPerInch;
  return options;
}

DrawingExtents PrintExtents(const cad::Drawing* drawing) {
  if (!drawing) throw PrintRectError("There is no drawing to print.");
  const std::optional<cad::Extents> e = drawing->ComputeExtents();
  if (!e) throw PrintRectError("The drawing is empty.");
  return {e->Left, e->Top, e->Right, e->Bottom};
}

void DrawPage(QPainter& painter, const cad::Drawing& drawing, const PrintRect& rect) {
  const QRectF target(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  cad::RenderDrawingInto(painter, drawing, target, PrintRenderOptions(*painter.device()));
}

PrintJob::PrintJob(QPrinter& printer) : printer_(printer) {
  // A second painter on a printer that is still printing would be refused anyway; say why.
  if (printer.printerState() == QPrinter::Active) throw PrintError("The printer is busy with another job.");
  if (!painter_.begin(&printer)) throw PrintError("The printer did not start the job.");
}

PrintJob::~PrintJob() {
  if (!painter_.isActive()) return;
  // Not every printer can abort (a PDF file cannot); ending the painter frees it all the same.
  printer_.abort();
  painter_.end();
}

void PrintJob::NewPage() {
  if (!printer_.newPage()) throw PrintError("The printer did not start a new page.");
}

void PrintJob::End() {
  const bool ended = painter_.end();
  if (!ended || printer_.printerState() == QPrinter::Error) throw PrintError("The printer did not finish the job.");
}

void PrintDrawing(QPrinter& printer, const cad::Drawing* drawing, bool portrait, const QString& title,
                  const PagePainter& drawPage) {
  const PrintRect rect = GetPrintRect(printer, portrait, PrintExtents(drawing));
  // Ordinal comparison: a blank title, and a single space, leave the last job's name.
  if (title > QStringLiteral(" ")) printer.setDocName(title);
  PrintJob job(printer);
  if (drawPage) drawPage(job.Painter(), *drawing, rect);
  else DrawPage(job.Painter(), *drawing, rect);
  job.End();
}

void TframePaintBox::PrintDrawing(QPrinter& printer, int portrait, const QString& title) {
  frame::PrintDrawing(printer, GetCadImage(), portrait != 0, title);
}

PrintRect TframePaintBox::GetPrintRect(QPrinter& printer, int portrait, PrintRect& rect) {
  rect = frame::GetPrintRect(printer, portrait != 0, PrintExtents(GetCadImage()));
  return rect;
}

}  // namespace frame

#pragma once
// Page drawings on paper at their true size: the print job that is always ended or abandoned, the
// drawing's extents as the print rectangle needs them, and the one-page print of a frame's drawing.

#include "frame/print_rect.h"
#include "platform/cad/drawing.h"
#include "platform/cad/renderer.h"

#include <QPainter>
#include <QString>

#include <functional>
#include <stdexcept>

class QPaintDevice;
class QPrinter;

namespace frame {

// A job that could not start, turn a page or finish on the printer.
class PrintError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Drawing lines on paper: thin, yet well above one printer dot at any resolution.
constexpr double kPrintLineMillimetres = 0.25;

// The renderer's options for a page on `device`, with lines kPrintLineMillimetres wide.
cad::RenderOptions PrintRenderOptions(const QPaintDevice& device);

// The drawing's extents, or PrintRectError when there is no drawing or nothing in it to measure.
DrawingExtents PrintExtents(const cad::Drawing* drawing);

// Stretches the drawing's extents into `rect` (printer pixels). Overlay markers are no part of the
// drawing, so they never reach the paper.
void DrawPage(QPainter& painter, const cad::Drawing& drawing, const PrintRect& rect);

// One print job with its first page begun. End() finishes it; a job that goes out of scope
// unfinished (an error on the way, an exception unwinding) is aborted where the printer can abort
// and released either way, so that the printer takes the next job and orientation change.
class PrintJob {
 public:
  // Throws PrintError when the printer refuses the job (no printer, an unwritable file, a job
  // already running on it).
  explicit PrintJob(QPrinter& printer);
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  QPainter& Painter() { return painter_; }
  // Ends the page and starts the next; throws PrintError when the printer cannot.
  void NewPage();
  // Ends the last page and the job; throws PrintError when the printer reports a failure.
  void End();

 private:
  QPrinter& printer_;
  QPainter painter_;
};

// Draws one page of a job; DrawPage unless a caller needs another.
using PagePainter = std::function<void(QPainter&, const cad::Drawing&, const PrintRect&)>;

// Prints `drawing` at 1:1 as a job of one page, portrait or landscape, centred on the printer's
// printable area. A title that sorts after a single blank becomes the job's document name; any
// other keeps the name of the last job. Everything that can fail before the job begins (no
// drawing, no size, a busy printer) throws PrintRectError and starts nothing; a failure after it
// began leaves the job ended and the printer free, and reaches the caller as it was thrown.
void PrintDrawing(QPrinter& printer, const cad::Drawing* drawing, bool portrait, const QString& title,
                  const PagePainter& drawPage = DrawPage);

}  // namespace frame

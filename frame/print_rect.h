#pragma once
// Where a page drawing lands on the printer's page when printed at 1:1: its size in whole millimetres
// turned into printer pixels and centred in the printable area. A drawing larger than the area keeps
// its size and overflows both edges equally.

#include <stdexcept>

class QPrinter;

namespace frame {

// Drawing extents in millimetres, y upwards: the width is right - left, the height top - bottom.
struct DrawingExtents {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// Printer pixels, origin at the top-left corner of the printable area. Right and bottom are the
// rectangle's far edges (right - left is its width).
struct PrintRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const PrintRect&) const = default;
};

class PrintRectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The rectangle for a printable area of pageWidth x pageHeight printer pixels at dpiX x dpiY pixels
// per inch. Throws PrintRectError for extents or a resolution that give no sensible size.
PrintRect GetPrintRect(const DrawingExtents& extents, int pageWidth, int pageHeight, int dpiX, int dpiY);

// Sets the printer to portrait (or landscape) and gives the rectangle for its printable area and
// resolution in that orientation. Throws PrintRectError while a job is running on the printer.
PrintRect GetPrintRect(QPrinter& printer, bool portrait, const DrawingExtents& extents);

// The rectangle for the printer's printable area and resolution in the orientation it has, which it
// leaves as it is: a job that prints many pages measures each page with it, since the orientation
// cannot change while the job runs.
PrintRect GetPrintRectKeepingOrientation(const QPrinter& printer, const DrawingExtents& extents);

}  // namespace frame

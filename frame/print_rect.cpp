#include "frame/print_rect.h"

#include <QPageLayout>
#include <QPrinter>

#include <cmath>
#include <limits>

namespace frame {
namespace {

constexpr double kMillimetresPerInch = 25.4;

bool FitsInt(double v) {
  return std::isfinite(v) && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

}  // namespace

PrintRect GetPrintRect(const DrawingExtents& extents, int pageWidth, int pageHeight, int dpiX, int dpiY) {
  if (dpiX <= 0 || dpiY <= 0) throw PrintRectError("The printer reports no resolution.");
  // Whole millimetres: a fraction of a millimetre in the drawing's size is dropped.
  const double w = std::trunc(extents.right - extents.left);
  const double h = std::trunc(extents.top - extents.bottom);
  if (!FitsInt(w) || !FitsInt(h)) throw PrintRectError("The drawing has no printable size.");
  const double factorX = dpiX / kMillimetresPerInch;
  const double factorY = dpiY / kMillimetresPerInch;
  const double cw = std::ceil(w * factorX);
  const double ch = std::ceil(h * factorY);
  const double halfX = (pageWidth - cw) / 2;
  const double halfY = (pageHeight - ch) / 2;
  // Right and bottom come from the untruncated half, not from left + cw.
  const double right = cw + halfX;
  const double bottom = ch + halfY;
  if (!FitsInt(halfX) || !FitsInt(halfY) || !FitsInt(right) || !FitsInt(bottom)) {
    throw PrintRectError("The drawing is too large to print.");
  }
  return {static_cast<int>(std::trunc(halfX)), static_cast<int>(std::trunc(halfY)),
          static_cast<int>(std::trunc(right)), static_cast<int>(std::trunc(bottom))};
}

PrintRect GetPrintRect(QPrinter& printer, bool portrait, const DrawingExtents& extents) {
  // The orientation of a running job cannot change under it; its pages would not match the rectangle.
  if (printer.printerState() == QPrinter::Active) throw PrintRectError("The printer is busy with another job.");
  printer.setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
  return GetPrintRectKeepingOrientation(printer, extents);
}

PrintRect GetPrintRectKeepingOrientation(const QPrinter& printer, const DrawingExtents& extents) {
  return GetPrintRect(extents, printer.width(), printer.height(), printer.logicalDpiX(), printer.logicalDpiY());
}

}  // namespace frame

#pragma once
// The coordinate grid and the scale bar a frame can paint over its drawing before the overlay items.
// Both are switched off unless the frame's owner switches them on.

#include <QSize>
#include <QString>

class QPainter;

namespace frame {

struct ViewMapping;

struct ViewDecorations {
  bool ShowGrid = false;
  bool ShowScaleBar = false;
  double ScaleBarLength = 20.0;  // drawing units; 0 or less picks a round length from the scale
  double MinGridPixels = 10.0;
  double MinScaleBarPixels = 10.0;
  double GridStepX = 100.0;
  double GridStepY = 100.0;
  double GridLabelDivisorX = 1.0;
  double GridLabelDivisorY = 1.0;
  int GridLabelDecimalsX = 0;
  int GridLabelDecimalsY = 0;
};

// The label of a grid line: the value with `decimals` decimals, 0 to 9 (held to that range).
QString GridLabel(double value, int decimals);

// Grid lines every GridStepX / GridStepY drawing units across the view, labelled along the top and left
// edges; nothing unless ShowGrid is set and both steps are at least 1 unit and MinGridPixels pixels.
void PaintGrid(QPainter& painter, const ViewMapping& view, QSize viewSize, const ViewDecorations& settings);

// The length the scale bar shows: ScaleBarLength, or when that is 0 or less a round length near what
// 35 pixels measure.
double ScaleBarLengthFor(const ViewMapping& view, const ViewDecorations& settings);

// Three black and white segments of the scale bar's length in the bottom-left corner, labelled with the
// length and "M"; nothing unless ShowScaleBar is set and the bar is at least MinScaleBarPixels long and at
// most half the view wide.
void PaintScaleBar(QPainter& painter, const ViewMapping& view, QSize viewSize, const ViewDecorations& settings);

}  // namespace frame

#pragma once
// The 255 colours of the CAD colour index and the way back from a colour to its nearest index.

#include <QRgb>

namespace cad {

// The colour an index draws in on the white sheet of this program: 7 (white on a dark screen in CAD
// programs) draws black. Indexes outside 1..255 give black.
QRgb AciColor(int index);

// The nearest index of a colour; black and white both give 7, which draws black here and in CAD
// programs on either background.
int AciFromRgb(QRgb rgb);

}  // namespace cad

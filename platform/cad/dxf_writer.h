#pragma once
// Writes a drawing as an R12 (AC1009) ASCII DXF file that common CAD programs open: code page 949
// with "\U+XXXX" for other characters, every name a table needs, the alignment point of every aligned
// text, and nothing a reader could choke on (no control characters, no NaN, no overlong strings).

#include "platform/cad/drawing.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace cad {

class DxfWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole file in memory. Throws DxfWriteError when a number is not finite: such a file would not
// open, so nothing is written.
QByteArray WriteDxf(const Drawing& drawing);

// Writes the file atomically: the target is replaced only when every byte reached the disk, and
// stays as it was otherwise. Throws DxfWriteError.
void SaveDxfFile(const Drawing& drawing, const QString& path);

}  // namespace cad

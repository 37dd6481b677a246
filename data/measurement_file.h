#pragma once
// The reader of the receiver's measurement raw file (*.ELT, *.RAW): CP949 text of header lines,
// name lines, coordinate lines and ";LLH " / ";HDOP " observation lines.

#include "data/record_lists.h"
#include "platform/ui/message_port.h"

#include <QString>

namespace data {

// The longest line (in bytes, before its line end) the file may hold.
inline constexpr int kMaxMeasurementLineBytes = 511;

inline const QString kMeasurementOpenFailed = QStringLiteral("계측 원시 파일 열기 실패");
// "계측 원시 파일 읽기 실패 [n]": n is the number of lines read, the failing line included.
QString MeasurementReadFailedMessage(int lineCount);

// Reads the file into lists.HeadList and lists.DataList; PointList is not touched.
// Returns 1 on success, also for a file without observations. Returns -1 after a warning:
// - the file cannot be opened: the lists and counters stay as they were;
// - a read failure (a line over 511 bytes, an ";LLH " line of fewer than nine fields, an ";HDOP " line
//   too short for its layout, a rejected date-time, a point name over 32 bytes, a number out of range):
//   HeadList and DataList are left empty and both counters 0.
int ReadMeasurementFile(const QString& path, RecordLists& lists, ui::MessagePort& messages);

}  // namespace data

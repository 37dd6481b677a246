#pragma once
// What the user is told when the memory for reading a file or finishing a command ran out. The work
// is then abandoned as a whole, so the data loaded before stays as it was.

#include <QString>

namespace data {

inline const QString kOutOfMemoryMessage = QStringLiteral("메모리가 부족하여 작업을 마칠 수 없습니다.");

}  // namespace data

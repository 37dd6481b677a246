#pragma once
// How the grids tell empty cells from filled ones: texts are compared with a single space by UTF-16
// code units. The text that is exactly one space is neither blank nor filled.

#include <QStringView>

namespace data {

// Sorts before " ": the empty text, or a text whose first code unit is below U+0020.
inline bool IsBlank(QStringView text) { return text.isEmpty() || text.front().unicode() < 0x20; }

// Sorts after " ": its first code unit is above U+0020, or it is a space followed by more.
inline bool IsFilled(QStringView text) {
  return !text.isEmpty() && (text.front().unicode() > 0x20 || (text.front().unicode() == 0x20 && text.size() > 1));
}

}  // namespace data

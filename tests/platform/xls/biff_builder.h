#pragma once
// Builds small BIFF8 workbook streams record by record, for tests that need records the template
// does not have (an index with row blocks, formulas, a chart sheet, records of no known type).

#include "platform/xls/biff_records.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace test {

using xls::biff::AddU16;
using xls::biff::AddU32;
using xls::biff::AddU8;

inline QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(static_cast<char>(v));
  return out;
}

inline QByteArray BofData(std::uint16_t substream, std::uint16_t version = 0x0600) {
  QByteArray d;
  AddU16(d, version);
  AddU16(d, substream);
  AddU16(d, 0x0DBB);
  AddU16(d, 0x07CC);
  AddU32(d, 0);
  AddU32(d, 0x00000006);
  return d;
}

// A format: style formats for 0 to 14, cell formats after, each with its number in its font slot
// so that copies can be told apart.
inline QByteArray XfData(int index) {
  QByteArray d;
  AddU16(d, static_cast<std::uint16_t>(index));  // font
  AddU16(d, 0);                                  // number format
  AddU16(d, index < 15 ? 0xFFF5 : 0x0001);       // style / cell based on style 0
  AddU8(d, 0x20);
  AddU8(d, 0);
  AddU8(d, 0);
  AddU8(d, index < 15 ? 0x00 : 0xF8);
  AddU32(d, 0x11112222u);  // borders
  AddU32(d, 0x02000000u);  // has an extended format record, no fill
  AddU16(d, 0x20C0);
  return d;
}

inline QByteArray CellHead(int row, int col, int xf) {
  QByteArray d;
  AddU16(d, static_cast<std::uint16_t>(row));
  AddU16(d, static_cast<std::uint16_t>(col));
  AddU16(d, static_cast<std::uint16_t>(xf));
  return d;
}

inline QByteArray RowData(int row, int colFirst, int colLast1, int twips) {
  QByteArray d;
  AddU16(d, static_cast<std::uint16_t>(row));
  AddU16(d, static_cast<std::uint16_t>(colFirst));
  AddU16(d, static_cast<std::uint16_t>(colLast1));
  AddU16(d, static_cast<std::uint16_t>(twips));
  AddU32(d, 0);
  AddU32(d, 0x000F0140);
  return d;
}

// A string as a cell label or formula result: 2-byte count, flags, characters.
inline QByteArray UnicodeString(const QString& text, bool wide) {
  QByteArray d;
  AddU16(d, static_cast<std::uint16_t>(text.size()));
  AddU8(d, wide ? 1 : 0);
  for (QChar c : text) {
    if (wide) {
      AddU16(d, c.unicode());
    } else {
      AddU8(d, static_cast<std::uint8_t>(c.unicode()));
    }
  }
  return d;
}

class StreamBuilder {
 public:
  qsizetype Add(std::uint16_t type, const QByteArray& data) {
    const qsizetype at = bytes.size();
    xls::biff::AppendRecord(bytes, type, data);
    return at;
  }
  void PatchU32(qsizetype recordAt, qsizetype offset, std::uint32_t value) {
    xls::biff::PutU32(bytes, recordAt + 4 + offset, value);
  }
  qsizetype Pos() const { return bytes.size(); }
  QByteArray bytes;
};

}  // namespace test

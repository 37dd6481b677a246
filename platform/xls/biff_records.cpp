/*
 * Splits a BIFF stream into records and writes records back, with little-endian helpers for record
 * data. U16 and U32 check bounds and give 0 outside the data; PutU16 and PutU32 overwrite bytes
 * that must already exist; the Add functions append.
 */
#include "platform/xls/biff_records.h"

namespace xls::biff {

std::optional<std::vector<Record>> SplitRecords(const QByteArray& stream, QByteArray* trailing) {
  std::vector<Record> out;
  qsizetype pos = 0;
  const qsizetype size = stream.size();
  // Each record needs a whole 4-byte header, so fewer bytes left end the split and are kept as
  // `trailing`.
  while (size - pos >= 4) {
    const std::uint16_t type = U16(stream, pos);
    const std::uint16_t length = U16(stream, pos + 2);
    // A stream is often padded with zero bytes after its last EOF; type 0 starts no record.
    if (type == 0 && length == 0) break;
    // A record whose data runs past the stream fails the whole split. For example, a header at pos
    // 10 with length 20 in a 25-byte stream needs 34 bytes.
    if (pos + 4 + length > size) return std::nullopt;
    out.push_back(Record{type, stream.mid(pos + 4, length)});
    pos += 4 + length;
  }
  if (trailing) *trailing = stream.mid(pos);
  return out;
}

void AppendRecord(QByteArray& out, std::uint16_t type, const QByteArray& data) {
  AddU16(out, type);
  // The length field holds only the low 16 bits of data.size(), so `data` must fit it.
  AddU16(out, static_cast<std::uint16_t>(data.size()));
  out.append(data);
}

std::uint16_t U16(const QByteArray& data, qsizetype at) {
  if (at < 0 || at + 2 > data.size()) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(data.constData() + at);
  // The low byte comes first: bytes 0x34 0x12 give 0x1234.
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t U32(const QByteArray& data, qsizetype at) {
  if (at < 0 || at + 4 > data.size()) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(data.constData() + at);
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Writes in place with no bounds check, so `at` and `at + 1` must lie within `data`.
void PutU16(QByteArray& data, qsizetype at, std::uint16_t value) {
  data[at] = static_cast<char>(value & 0xFF);
  data[at + 1] = static_cast<char>(value >> 8);
}

void PutU32(QByteArray& data, qsizetype at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) data[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void AddU8(QByteArray& out, std::uint8_t value) { out.append(static_cast<char>(value)); }

void AddU16(QByteArray& out, std::uint16_t value) {
  out.append(static_cast<char>(value & 0xFF));
  out.append(static_cast<char>(value >> 8));
}

void AddU32(QByteArray& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace xls::biff

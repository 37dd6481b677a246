#pragma once
// The record layer of a BIFF8 workbook stream: a record is a 16-bit type, a 16-bit length and that
// many bytes of data. Records are kept as read, so whatever the workbook layer does not interpret is
// written back byte for byte.

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

namespace xls::biff {

// Record types the workbook layer interprets.
enum RecordType : std::uint16_t {
  kFormula = 0x0006,
  kEof = 0x000A,
  kFilePass = 0x002F,
  kContinue = 0x003C,
  kDefColWidth = 0x0055,
  kUncalced = 0x005E,
  kColInfo = 0x007D,
  kBoundSheet = 0x0085,
  kMulRk = 0x00BD,
  kMulBlank = 0x00BE,
  kRString = 0x00D6,
  kDbCell = 0x00D7,
  kXf = 0x00E0,
  kMergedCells = 0x00E5,
  kSst = 0x00FC,
  kLabelSst = 0x00FD,
  kExtSst = 0x00FF,
  kDimensions = 0x0200,
  kBlank = 0x0201,
  kNumber = 0x0203,
  kLabel = 0x0204,
  kBoolErr = 0x0205,
  kString = 0x0207,
  kRow = 0x0208,
  kIndex = 0x020B,
  kArray = 0x0221,
  kDefaultRowHeight = 0x0225,
  kTable = 0x0236,
  kWindow2 = 0x023E,
  kRk = 0x027E,
  kShrFmla = 0x04BC,
  kBof = 0x0809,
  kPane = 0x0041,
  kSelection = 0x001D,
  kScl = 0x00A0,
  kHorizontalPageBreaks = 0x001B,
};

// The most data one record may carry in BIFF8; longer data goes on in CONTINUE records.
inline constexpr int kMaxRecordData = 8224;

struct Record {
  std::uint16_t type = 0;
  QByteArray data;
};

// Splits a stream into its records. Gives nullopt when a record runs past the end of the stream;
// `trailing` receives bytes after the last whole record that cannot start one (padding).
std::optional<std::vector<Record>> SplitRecords(const QByteArray& stream, QByteArray* trailing);

void AppendRecord(QByteArray& out, std::uint16_t type, const QByteArray& data);
inline void AppendRecord(QByteArray& out, const Record& r) { AppendRecord(out, r.type, r.data); }

// Little-endian access to record data. Reads outside the data give 0.
std::uint16_t U16(const QByteArray& data, qsizetype at);
std::uint32_t U32(const QByteArray& data, qsizetype at);
void PutU16(QByteArray& data, qsizetype at, std::uint16_t value);
void PutU32(QByteArray& data, qsizetype at, std::uint32_t value);
void AddU8(QByteArray& out, std::uint8_t value);
void AddU16(QByteArray& out, std::uint16_t value);
void AddU32(QByteArray& out, std::uint32_t value);

}  // namespace xls::biff

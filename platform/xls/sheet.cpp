// The cell, row and merge operations of a sheet and the fill of a format.
#include "platform/xls/book_data.h"
#include "platform/xls/workbook.h"

#include <cmath>

namespace xls {
namespace {

using biff::U16;
using biff::U32;

// Highest 0-based row and column of the grid, the longest text WriteText accepts, and the highest
// row height in twips (a twentieth of a point), so 8192 twips is 409.6 points.
constexpr int kMaxRow = 65535;
constexpr int kMaxCol = 255;
constexpr int kMaxTextLength = 32767;
constexpr int kMaxRowHeightTwips = 8192;

// Row record flags.
constexpr std::uint32_t kRowHidden = 0x20;
// kRowHasFormat tells that bits 16 to 27 of the flags word hold the row's own format number.
constexpr std::uint32_t kRowCustomHeight = 0x40;
constexpr std::uint32_t kRowHasFormat = 0x80;

}  // namespace

namespace detail {

// Reads a string laid out as a 2-byte character count, one flags byte whose bit 0 picks 16-bit
// characters, then the characters. Nothing after the characters is examined. Characters past the
// end of `data` are dropped, so a short record gives a shortened text. For example, count 2 with
// bit 0 set reads bytes at+3..at+4 and at+5..at+6.
QString ReadUnicodeString(const QByteArray& data, qsizetype at) {
  const int cch = U16(data, at);
  // Without room for the flags byte the text is empty.
  if (at + 3 > data.size()) return QString();
  const bool wide = data[at + 2] & 0x01;
  QString text;
  text.reserve(cch);
  for (int i = 0; i < cch; ++i) {
    const qsizetype p = at + 3 + static_cast<qsizetype>(i) * (wide ? 2 : 1);
    if (p + (wide ? 2 : 1) > data.size()) break;
    text.append(QChar(wide ? U16(data, p) : static_cast<char16_t>(static_cast<unsigned char>(data[p]))));
  }
  return text;
}

}  // namespace detail

// --- Sheet ---

detail::WorksheetData* Sheet::Data() const {
  // The worksheet pointer is null for a substream that is not a worksheet, which is how
  // IsWorksheet and every cell operation tell those sheets apart.
  detail::BookData& d = *book_->d_;
  return d.substreams[d.sheets[index_].substream].worksheet.get();
}

// Keeps the message as the book's error and returns false, so callers can write `return
// Fail(...)`.
bool Sheet::Fail(const QString& message) const {
  book_->d_->error = message;
  return false;
}

QString Sheet::Name() const { return book_->d_->sheets[index_].name; }

bool Sheet::IsWorksheet() const { return Data() != nullptr; }

// An index outside the table gives empty text rather than an out-of-range read. The formula case
// takes the first STRING record kept after the FORMULA.
QString Sheet::ReadText(int row, int col) const {
  const detail::WorksheetData* data = Data();
  const detail::Cell* cell = data ? data->FindCell(row, col) : nullptr;
  if (!cell) return QString();
  switch (cell->type) {
    case biff::kLabelSst: {
      const SharedStrings& strings = book_->d_->strings;
      return strings.Holds(cell->sst) ? strings.At(cell->sst).text : QString();
    }
    case biff::kLabel:
    case biff::kRString:
      return detail::ReadUnicodeString(cell->body, 0);
    case biff::kFormula:
      for (const biff::Record& f : cell->follow) {
        if (f.type == biff::kString) return detail::ReadUnicodeString(f.data, 0);
      }
      return QString();
    default:
      return QString();
  }
}

// Only the type and string index change, so the cell's format number stays. Clearing body, lead
// and follow drops record data of the cell's former kind, such as a formula's STRING result, which
// would otherwise be written back.
bool Sheet::WriteText(int row, int col, const QString& text) {
  detail::WorksheetData* data = Data();
  if (!data) return Fail(QStringLiteral("시트 \"%1\"은(는) 워크시트가 아닙니다.").arg(Name()));
  if (row < 0 || row > kMaxRow || col < 0 || col > kMaxCol) {
    return Fail(QStringLiteral("셀 위치가 범위를 벗어났습니다 (행 %1, 열 %2).").arg(row).arg(col));
  }
  if (text.size() > kMaxTextLength) return Fail(QStringLiteral("셀의 글자가 너무 깁니다 (최대 %1자).").arg(kMaxTextLength));
  detail::Cell& cell = data->MakeCell(row, col);
  cell.type = biff::kLabelSst;
  cell.sst = book_->d_->strings.Add(text);
  cell.body.clear();
  cell.lead.clear();
  cell.follow.clear();
  return true;
}

Format* Sheet::CellFormat(int row, int col) {
  const detail::WorksheetData* data = Data();
  if (!data) {
    Fail(QStringLiteral("시트 \"%1\"은(는) 워크시트가 아닙니다.").arg(Name()));
    return nullptr;
  }
  const detail::Cell* cell = data->FindCell(row, col);
  // With no cell the row's or column's format stands in, as DefaultXf gives it.
  return book_->FormatAt(cell ? cell->xf : data->DefaultXf(row, col));
}

bool Sheet::SetCellFormat(int row, int col, Format* format) {
  detail::WorksheetData* data = Data();
  if (!data) return Fail(QStringLiteral("시트 \"%1\"은(는) 워크시트가 아닙니다.").arg(Name()));
  if (row < 0 || row > kMaxRow || col < 0 || col > kMaxCol) {
    return Fail(QStringLiteral("셀 위치가 범위를 벗어났습니다 (행 %1, 열 %2).").arg(row).arg(col));
  }
  if (!format || format->book_ != book_) return Fail(QStringLiteral("서식이 이 통합 문서의 것이 아닙니다."));
  // The number fits 16 bits because AddFormat stops at 4050 formats.
  data->MakeCell(row, col).xf = static_cast<std::uint16_t>(format->index_);
  return true;
}

double Sheet::RowHeight(int row) const {
  const detail::WorksheetData* data = Data();
  if (!data) return 0.0;
  const detail::Row* r = data->FindRow(row);
  // Bytes 6 and 7 of the ROW record give the height in twips in their low 15 bits. For example,
  // 300 twips gives 15.0 points.
  const int twips = r && r->hasRecord ? (U16(r->record, 6) & 0x7FFF) : data->DefaultRowHeightTwips();
  return twips / 20.0;
}

bool Sheet::SetRow(int row, double height, Format* format, bool hidden) {
  detail::WorksheetData* data = Data();
  if (!data) return Fail(QStringLiteral("시트 \"%1\"은(는) 워크시트가 아닙니다.").arg(Name()));
  if (row < 0 || row > kMaxRow) return Fail(QStringLiteral("행 번호가 범위를 벗어났습니다 (%1).").arg(row));
  // For example, 12.5 points rounds to 250 twips. The negated test also refuses NaN, which fails
  // both comparisons.
  const double twips = std::round(height * 20.0);
  if (!(twips >= 0 && twips <= kMaxRowHeightTwips)) {
    return Fail(QStringLiteral("행 높이가 범위를 벗어났습니다 (%1).").arg(height));
  }
  if (format && format->book_ != book_) return Fail(QStringLiteral("서식이 이 통합 문서의 것이 아닙니다."));
  detail::Row& r = data->MakeRow(row);
  biff::PutU16(r.record, 6, static_cast<std::uint16_t>(twips));
  // The flags are the 32-bit word at byte 12. The custom-height bit is always set so that the
  // written height is used.
  std::uint32_t flags = U32(r.record, 12) | kRowCustomHeight;
  flags = hidden ? flags | kRowHidden : flags & ~kRowHidden;
  // Clears the has-format bit and the 12-bit format field (bits 16 to 27). It then stores either
  // the given format with its flag, or 15 with the flag clear; 15 is the format AddFormat treats
  // as the default cell format.
  flags &= ~(kRowHasFormat | 0x0FFF0000u);
  flags |= format ? kRowHasFormat | static_cast<std::uint32_t>(format->index_) << 16 : 15u << 16;
  biff::PutU32(r.record, 12, flags);
  return true;
}

bool Sheet::Merge(int rowFirst, int rowLast, int colFirst, int colLast) {
  detail::WorksheetData* data = Data();
  if (!data) return Fail(QStringLiteral("시트 \"%1\"은(는) 워크시트가 아닙니다.").arg(Name()));
  // Refuses reversed or out-of-grid bounds and a range of one cell. Any other result of AddMerge,
  // including an equal existing range, counts as success.
  if (rowFirst < 0 || rowLast > kMaxRow || colFirst < 0 || colLast > kMaxCol || rowFirst > rowLast ||
      colFirst > colLast || (rowFirst == rowLast && colFirst == colLast)) {
    return Fail(QStringLiteral("병합할 범위가 잘못되었습니다."));
  }
  if (data->AddMerge({rowFirst, rowLast, colFirst, colLast}) == detail::WorksheetData::MergeResult::Overlaps) {
    return Fail(QStringLiteral("이미 병합된 셀과 겹칩니다."));
  }
  return true;
}

std::vector<CellRange> Sheet::Merges() const {
  const detail::WorksheetData* data = Data();
  return data ? data->Merges() : std::vector<CellRange>{};
}

// --- Format ---

namespace {
// Byte offsets inside the 20-byte XF record. The pattern takes the top six bits of the word at 14,
// the foreground colour the low seven bits of the word at 18, and 0x40 is the fill flag of the
// used-attribute byte at 9.
constexpr qsizetype kBorderFill = 14;  // icvTop, icvBottom, icvDiag, dgDiag, fHasXFExt, fls
constexpr qsizetype kColours = 18;     // icvFore, icvBack
constexpr qsizetype kUsedAttributes = 9;
constexpr std::uint8_t kOwnFill = 0x40;
}  // namespace

QByteArray Format::Bytes() const { return book_->d_->xfs[index_]; }

int Format::FillPattern() const { return static_cast<int>(U32(book_->d_->xfs[index_], kBorderFill) >> 26); }

bool Format::SetFillPattern(int pattern) {
  if (pattern < 0 || pattern > 18) {
    book_->d_->error = QStringLiteral("채우기 무늬가 잘못되었습니다 (%1).").arg(pattern);
    return false;
  }
  QByteArray& xf = book_->d_->xfs[index_];
  // Keeps the low 26 bits, so pattern 1 sets only 0x04000000 in the top field.
  biff::PutU32(xf, kBorderFill, (U32(xf, kBorderFill) & 0x03FFFFFFu) | static_cast<std::uint32_t>(pattern) << 26);
  // A cell format shows its own fill only when it says so.
  if (!(U16(xf, 4) & 0x0004)) xf[kUsedAttributes] = static_cast<char>(static_cast<unsigned char>(xf[kUsedAttributes]) | kOwnFill);
  return true;
}

// The low seven bits of the word at 18 are the colour. The setter keeps bits 7 to 15 as they were.
int Format::PatternColour() const { return U16(book_->d_->xfs[index_], kColours) & 0x7F; }

bool Format::SetPatternColour(int colour) {
  if (colour < 0 || colour > 0x7F) {
    book_->d_->error = QStringLiteral("색 번호가 잘못되었습니다 (%1).").arg(colour);
    return false;
  }
  QByteArray& xf = book_->d_->xfs[index_];
  biff::PutU16(xf, kColours, static_cast<std::uint16_t>((U16(xf, kColours) & ~0x7F) | colour));
  // As in SetFillPattern, the fill flag is set only when bit 2 of the word at offset 4, the style
  // bit, is clear.
  if (!(U16(xf, 4) & 0x0004)) xf[kUsedAttributes] = static_cast<char>(static_cast<unsigned char>(xf[kUsedAttributes]) | kOwnFill);
  return true;
}

}  // namespace xls

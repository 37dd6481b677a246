// The manual page breaks between rows of a sheet (the HORIZONTALPAGEBREAKS record).
#include "platform/xls/book_data.h"
#include "platform/xls/workbook.h"

#include <algorithm>
#include <array>

namespace xls {
namespace {

constexpr int kMaxRow = 65535;
constexpr int kMaxCol = 255;
constexpr qsizetype kBreakSize = 6;  // row, first column, last column

// The sheet settings that follow the row breaks in a worksheet: column breaks, header and footer,
// centring, margins and the page setup.
constexpr std::array<std::uint16_t, 10> kAfterRowBreaks{0x001A, 0x0014, 0x0015, 0x0083, 0x0084,
                                                        0x0026, 0x0027, 0x0028, 0x0029, 0x00A1};

}  // namespace

std::vector<int> Sheet::RowBreaks() const {
  std::vector<int> rows;
  const detail::WorksheetData* data = Data();
  const QByteArray* record = data ? data->HeadRecord(biff::kHorizontalPageBreaks) : nullptr;
  if (!record) return rows;
  const int count = biff::U16(*record, 0);
  for (int i = 0; i < count && 2 + (i + 1) * kBreakSize <= record->size(); ++i) {
    rows.push_back(biff::U16(*record, 2 + i * kBreakSize));
  }
  return rows;
}

bool Sheet::SetRowBreaks(std::vector<int> rows) {
  detail::WorksheetData* data = Data();
  if (!data) return Fail(QStringLiteral("시트 \"%1\"은(는) 워크시트가 아닙니다.").arg(Name()));
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  if (!rows.empty() && (rows.front() < 1 || rows.back() > kMaxRow)) {
    return Fail(QStringLiteral("쪽 나눔 행이 범위를 벗어났습니다."));
  }
  if (static_cast<int>(rows.size()) > kMaxRowBreaks) {
    return Fail(QStringLiteral("쪽 나눔이 너무 많습니다 (최대 %1개).").arg(kMaxRowBreaks));
  }
  if (rows.empty()) {
    data->RemoveHeadRecord(biff::kHorizontalPageBreaks);
    return true;
  }
  QByteArray record;
  biff::AddU16(record, static_cast<std::uint16_t>(rows.size()));
  for (int row : rows) {
    biff::AddU16(record, static_cast<std::uint16_t>(row));
    biff::AddU16(record, 0);
    biff::AddU16(record, kMaxCol);
  }
  data->PutHeadRecord(biff::kHorizontalPageBreaks, record, kAfterRowBreaks);
  return true;
}

}  // namespace xls

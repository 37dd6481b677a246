#include "platform/xls/cell_table_order.h"

#include "platform/xls/biff_records.h"

#include <algorithm>
#include <array>

namespace xls::detail {
namespace {

bool IsCell(std::uint16_t type) {
  switch (type) {
    case biff::kBlank:
    case biff::kMulBlank:
    case biff::kRk:
    case biff::kMulRk:
    case biff::kNumber:
    case biff::kLabel:
    case biff::kLabelSst:
    case biff::kRString:
    case biff::kBoolErr:
    case biff::kFormula:
      return true;
    default:
      return false;
  }
}

bool IsTableRecord(std::uint16_t type) { return type == biff::kRow || type == biff::kDbCell || IsCell(type); }

// Records that only a formula has, right after its FORMULA record (its shared or array formula, the
// data table it belongs to, its text result).
bool FollowsFormula(std::uint16_t type) {
  return type == biff::kString || type == biff::kShrFmla || type == biff::kArray || type == biff::kTable;
}

// The sheet's print settings, page setup and protection.
constexpr std::array<std::uint16_t, 21> kPageSettings{
    0x002A,  // PRINTHEADERS
    0x002B,  // PRINTGRIDLINES
    0x0082,  // GRIDSET
    0x001B,  // HORIZONTALPAGEBREAKS
    0x001A,  // VERTICALPAGEBREAKS
    0x0014,  // HEADER
    0x0015,  // FOOTER
    0x0083,  // HCENTER
    0x0084,  // VCENTER
    0x0026,  // LEFTMARGIN
    0x0027,  // RIGHTMARGIN
    0x0028,  // TOPMARGIN
    0x0029,  // BOTTOMMARGIN
    0x004D,  // PLS, the printer's own settings
    0x00A1,  // SETUP
    0x089C,  // HEADERFOOTER
    0x0012,  // PROTECT
    0x00DD,  // SCENPROTECT
    0x0019,  // WINDOWPROTECT
    0x0063,  // OBJPROTECT
    0x0013,  // PASSWORD
};

bool IsPageSetting(std::uint16_t type) {
  return std::find(kPageSettings.begin(), kPageSettings.end(), type) != kPageSettings.end();
}

}  // namespace

CellTableOrder::Place CellTableOrder::Next(std::uint16_t type) {
  switch (phase_) {
    case Phase::Settings:
      if (type == biff::kDimensions) {
        phase_ = Phase::AfterDimensions;
        return Place::Settings;
      }
      if (!IsTableRecord(type)) return Place::Settings;
      phase_ = Phase::Table;
      return InTable(type);
    case Phase::AfterDimensions:
      // The printer's settings may run on into CONTINUE records.
      afterSettingsRecord_ = IsPageSetting(type) || (type == biff::kContinue && afterSettingsRecord_);
      if (afterSettingsRecord_) return Place::Settings;
      phase_ = Phase::Table;
      return InTable(type);
    case Phase::Table:
      return InTable(type);
    case Phase::After:
      break;
  }
  return AfterTable(type);
}

CellTableOrder::Place CellTableOrder::InTable(std::uint16_t type) {
  const bool wasAfterCell = afterCell_, wasAfterFormula = afterFormula_;
  afterCell_ = afterFormula_ = false;
  // An UNCALCED record that begins no formula says nothing of the cells about it: the table goes on.
  formulaDue_ = false;
  if (type == biff::kRow) return Place::Row;
  if (type == biff::kDbCell) return Place::BlockEnd;
  if (IsCell(type)) {
    afterCell_ = true;
    afterFormula_ = type == biff::kFormula;
    return Place::Cell;
  }
  // Taken for the end of the table, a formula's record would leave the cells after it behind the
  // table as it is written again; kept with the cell before it, it would follow a cell without a
  // formula.
  if (FollowsFormula(type)) {
    if (!wasAfterFormula) return Place::OutOfOrder;
    afterCell_ = afterFormula_ = true;
    return Place::OfCell;
  }
  if (type == biff::kContinue && wasAfterCell) {
    afterCell_ = true;
    afterFormula_ = wasAfterFormula;
    return Place::OfCell;
  }
  // A formula may begin with UNCALCED (its value waits to be calculated again).
  if (type == biff::kUncalced) {
    formulaDue_ = true;
    return Place::BeforeCell;
  }
  phase_ = Phase::After;
  return AfterTable(type);
}

CellTableOrder::Place CellTableOrder::AfterTable(std::uint16_t type) {
  // Charts embedded in the sheet have cells of their own, within their BOF and EOF.
  const bool embedded = depth_ > 0 || type == biff::kBof;
  if (type == biff::kBof) ++depth_;
  if (type == biff::kEof && depth_ > 0) --depth_;
  if (embedded) return Place::Embedded;
  // A row or cell here would stand outside the rows written again on saving.
  if (IsTableRecord(type) || FollowsFormula(type)) return Place::OutOfOrder;
  return Place::After;
}

}  // namespace xls::detail

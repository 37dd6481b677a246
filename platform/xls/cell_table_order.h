#pragma once
// Where each record of a worksheet substream stands about the sheet's cell table, read in order as
// the BIFF8 grammar has it: the sheet's settings up to DIMENSIONS, the table (ROW records, cells each
// with its own records, the ends of row blocks), then everything after the table. The page settings
// and the sheet's protection, which some writers (xlwt) put between DIMENSIONS and the first ROW
// record, are settings there as well. A record the order has no place for marks the substream as
// damaged: a row or cell after the table, a formula's record after no formula. An UNCALCED record
// within the table that no formula follows stands for nothing and is let go.

#include <cstdint>

namespace xls::detail {

class CellTableOrder {
 public:
  enum class Place {
    Settings,    // before the table (DIMENSIONS among them)
    Row,         // a ROW record
    Cell,        // a cell record
    OfCell,      // a record of the cell before it: a formula's text result, shared or array formula,
                 // data table; a CONTINUE
    BeforeCell,  // a record of the cell after it: the UNCALCED record before a formula
    BlockEnd,    // the end of a row block (DBCELL)
    After,       // after the table
    Embedded,    // after the table, within a substream of its own (a chart), BOF and EOF included
    OutOfOrder,  // where the order has no place for it
  };

  // The place of the substream's next record, its BOF left out.
  Place Next(std::uint16_t type);
  // Whether the substream has gone past its settings: DIMENSIONS or a record of the table was read.
  bool PastSettings() const { return phase_ != Phase::Settings; }

 private:
  enum class Phase { Settings, AfterDimensions, Table, After };
  Place InTable(std::uint16_t type);
  Place AfterTable(std::uint16_t type);

  Phase phase_ = Phase::Settings;
  bool afterSettingsRecord_ = false;  // between DIMENSIONS and the table: the last record was a setting
  bool afterCell_ = false;            // the last record was a cell or one of its records
  bool afterFormula_ = false;         // ... and that cell is a formula
  bool formulaDue_ = false;           // an UNCALCED record waits for its formula
  int depth_ = 0;                     // substreams (charts) open within the records after the table
};

}  // namespace xls::detail

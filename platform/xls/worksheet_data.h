#pragma once
// A worksheet substream as the workbook layer keeps it: the records before the cell table, the cell
// table itself (rows and cells, editable), and the records after it with the merged ranges taken out.
// Records that the layer does not interpret stay where they were, byte for byte; the row blocks and
// their index are laid out again on writing.

#include "platform/xls/biff_records.h"
#include "platform/xls/cell_range.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace xls::detail {

struct Cell {
  std::uint16_t col = 0;
  std::uint16_t type = biff::kBlank;  // a BLANK, RK, LABELSST, NUMBER, FORMULA, ... record
  std::uint16_t xf = 0;
  std::uint32_t sst = 0;              // LABELSST: the shared string
  QByteArray body;                    // other types: the data after row, column and format
  std::vector<biff::Record> lead;     // records of the cell that stand before it (a formula's UNCALCED)
  std::vector<biff::Record> follow;   // records of the cell that stand after it (a formula's STRING, ...)
};

struct Row {
  bool hasRecord = false;
  QByteArray record;        // the ROW record's 16 bytes of data
  std::vector<Cell> cells;  // by column
};

struct ColumnFormat {
  int first = 0;
  int last = 0;
  std::uint16_t xf = 0;
};

class WorksheetData {
 public:
  // `records` runs from the substream's BOF to its EOF, both included.
  explicit WorksheetData(std::vector<biff::Record> records);

  // Appends the substream to `out`; `streamBase` is the stream position of out[0].
  void Write(QByteArray& out, qsizetype streamBase) const;

  Cell* FindCell(int row, int col);
  const Cell* FindCell(int row, int col) const;
  Cell& MakeCell(int row, int col);
  // The format a new cell takes: its row's, else its column's, else the default cell format.
  std::uint16_t DefaultXf(int row, int col) const;

  // The row with a ROW record of its own (made with the default height when it had none).
  Row& MakeRow(int row);
  const Row* FindRow(int row) const;
  int DefaultRowHeightTwips() const { return defaultRowHeight_; }

  const std::vector<CellRange>& Merges() const { return merges_; }
  enum class MergeResult { Added, AlreadyThere, Overlaps };
  // Adds the range unless it overlaps another; an equal range is there already.
  MergeResult AddMerge(const CellRange& range);

  int LabelSstCount() const;
  // The highest shared-string number a cell of the sheet states; none when no cell shows one.
  std::optional<std::uint32_t> HighestSharedString() const;
  // Whether a cell record stated a place or a length the format cannot hold, or the cell table is out
  // of order: a formula's record after no formula, a row or cell after the table has ended.
  bool Damaged() const { return damaged_; }

  // A record before the cell table (the sheet's settings), the first of its type; null when none.
  const QByteArray* HeadRecord(std::uint16_t type) const;
  // Replaces that record, or places a new one before the first record of a type in `before`, else
  // before the cell table.
  void PutHeadRecord(std::uint16_t type, const QByteArray& data, std::span<const std::uint16_t> before);
  void RemoveHeadRecord(std::uint16_t type);

 private:
  enum class Kind { Raw, Index, Dimensions, MergedCells };
  struct Item {
    Kind kind = Kind::Raw;
    biff::Record record;
  };

  // Reading the substream: a record of the sheet's settings, a ROW record, a cell record (the cells it
  // makes take `lead` before them; gives the place of the last, if any), a record after the table.
  void ReadSetting(biff::Record r);
  void ReadRow(const QByteArray& d);
  std::optional<std::pair<int, int>> ReadCell(const biff::Record& r, std::vector<biff::Record>& lead);
  void ReadAfterTable(biff::Record r);

  QByteArray NewRowRecord(int row) const;
  void IndexMerge(const CellRange& range);
  void WriteTable(QByteArray& out, qsizetype streamBase, std::vector<std::uint32_t>& dbCells) const;
  QByteArray Dimensions() const;

  std::vector<Item> head_;
  std::map<int, Row> rows_;
  std::vector<Item> tail_;
  std::vector<CellRange> merges_;
  // The merged ranges by their first row, and the most rows one of them spans: a new range is checked
  // only against those that start close enough above it to reach it. One entry per range, whatever
  // the number of cells it covers.
  std::multimap<int, std::size_t> mergesByFirstRow_;
  int tallestMerge_ = 0;
  std::vector<ColumnFormat> columns_;
  QByteArray dimensions_;  // as read
  bool hasIndex_ = false;
  bool hasDbCells_ = false;
  bool hasMergeMarker_ = false;
  bool damaged_ = false;
  int defaultRowHeight_ = 255;  // twips
};

}  // namespace xls::detail

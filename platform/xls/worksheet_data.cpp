/*
 * Holds one worksheet substream read from BIFF records and writes it back. The constructor asks
 * CellTableOrder where each record belongs. It then files the record in head_ (BOF and settings),
 * in rows_ (ROW data, plus cells kept sorted by column) or in tail_ (records after the table). In
 * tail_, a single marker item stands for every MERGEDCELLS record. Callers edit cells, rows,
 * merges and head records in between. Write replays head_ with INDEX and DIMENSIONS rebuilt, lays
 * the table out again in 32-row blocks with DBCELL records, and writes tail_ with the merges
 * re-chunked. Last, it patches the INDEX placeholder with the stream positions it learned.
 */
#include "platform/xls/worksheet_data.h"

#include "platform/xls/cell_table_order.h"

#include <algorithm>
#include <set>

namespace xls::detail {
namespace {

using biff::AddU16;
using biff::AddU32;
using biff::U16;
using biff::U32;

// Rows are grouped by index / 32: rows 0-31 form block 0 and row 70 falls in block 2. Each written
// block gets one DBCELL and one INDEX slot.
constexpr int kRowsPerBlock = 32;
constexpr int kColumns = 256;
constexpr qsizetype kLabelSstSize = 10;  // row, column, format, string number
// Write splits merges_ into MERGEDCELLS records of at most this many ranges: 2,100 ranges become
// records of 1026, 1026 and 48.
constexpr int kMergesPerRecord = 1026;
// Stored ROW data is cut or zero-padded to this size, so the flags word at offset 12 can always be
// read.
constexpr int kRowRecordSize = 16;

// Write places merges new to the sheet after the run of these records that starts at WINDOW2.
bool IsWindowRecord(std::uint16_t type) {
  return type == biff::kWindow2 || type == biff::kScl || type == biff::kPane || type == biff::kSelection;
}

}  // namespace

// Walks the records once, and CellTableOrder's answer for each type decides where that record
// lands. `lead` gathers records that precede a formula until the FORMULA cell takes them. lastCell
// remembers the latest cell made, so records that follow a cell can be hung on it.
WorksheetData::WorksheetData(std::vector<biff::Record> records) {
  CellTableOrder order;
  std::vector<biff::Record> lead;  // records of the cell to come
  std::optional<std::pair<int, int>> lastCell;
  for (std::size_t i = 0; i < records.size(); ++i) {
    biff::Record& r = records[i];
    // The BOF goes to head_ unclassified; later head_ searches and inserts start after it.
    if (i == 0) {
      head_.push_back({Kind::Raw, std::move(r)});
      continue;
    }
    const CellTableOrder::Place place = order.Next(r.type);
    if (!lead.empty() && place != CellTableOrder::Place::BeforeCell && r.type != biff::kFormula) {
      // Records that were to begin a formula that did not come: after the table's end they stand
      // there; within the table they would stand before a cell that is no formula, where a reader
      // need not take them, and they say nothing without their formula, so they are let go.
      const bool tableEnded = place == CellTableOrder::Place::After || place == CellTableOrder::Place::Embedded ||
                              place == CellTableOrder::Place::OutOfOrder;
      if (tableEnded) {
        for (biff::Record& l : lead) tail_.push_back({Kind::Raw, std::move(l)});
      }
      // Inside the table the gathered records are dropped; only a FORMULA cell would have taken
      // them.
      lead.clear();
    }
    switch (place) {
      case CellTableOrder::Place::Settings:
        ReadSetting(std::move(r));
        break;
      case CellTableOrder::Place::Row:
        ReadRow(r.data);
        break;
      case CellTableOrder::Place::BlockEnd:
        hasDbCells_ = true;
        break;
      case CellTableOrder::Place::Cell:
        // When ReadCell makes no cell, lastCell keeps the earlier one; the lead is dropped either
        // way.
        if (auto last = ReadCell(r, lead)) lastCell = last;
        lead.clear();
        break;
      case CellTableOrder::Place::OfCell:
        // A cell's record with no cell read before it marks the sheet damaged and is dropped.
        if (Cell* c = lastCell ? FindCell(lastCell->first, lastCell->second) : nullptr) {
          c->follow.push_back(std::move(r));
        } else {
          damaged_ = true;
        }
        break;
      case CellTableOrder::Place::BeforeCell:
        lead.push_back(std::move(r));
        break;
      case CellTableOrder::Place::After:
        ReadAfterTable(std::move(r));
        break;
      case CellTableOrder::Place::Embedded:
        tail_.push_back({Kind::Raw, std::move(r)});
        break;
      case CellTableOrder::Place::OutOfOrder:
        damaged_ = true;
        break;
    }
  }

  // A sheet without dimensions or cells: its table goes before its window settings.
  if (!order.PastSettings()) {
    // With no DIMENSIONS or cells, every record after the BOF was read as a setting. From WINDOW2
    // (or the EOF, if there is no WINDOW2) onward, those records move to the front of tail_, so
    // the rebuilt table lands before them.
    auto at = std::find_if(head_.begin() + 1, head_.end(), [](const Item& item) {
      return item.record.type == biff::kWindow2 || item.record.type == biff::kEof;
    });
    tail_.insert(tail_.begin(), std::make_move_iterator(at), std::make_move_iterator(head_.end()));
    head_.erase(at, head_.end());
  }
}

// Keeps settings in head_ in read order. INDEX and DIMENSIONS become marker kinds whose data Write
// regenerates. DEFAULTROWHEIGHT and COLINFO also feed defaultRowHeight_ and columns_.
void WorksheetData::ReadSetting(biff::Record r) {
  const QByteArray& d = r.data;
  if (r.type == biff::kIndex) {
    hasIndex_ = true;
    head_.push_back({Kind::Index, std::move(r)});
    return;
  }
  if (r.type == biff::kDimensions) {
    dimensions_ = d;
    head_.push_back({Kind::Dimensions, std::move(r)});
    return;
  }
  // The top bit of the height field is masked off; a record shorter than 4 bytes leaves the
  // default of 255 twips.
  if (r.type == biff::kDefaultRowHeight && d.size() >= 4) defaultRowHeight_ = U16(d, 2) & 0x7FFF;
  if (r.type == biff::kColInfo && d.size() >= 8) {  // first, last, width, format
    columns_.push_back({U16(d, 0), U16(d, 2), U16(d, 6)});
  }
  head_.push_back({Kind::Raw, std::move(r)});
}

void WorksheetData::ReadRow(const QByteArray& d) {
  if (d.size() < 8) {
    damaged_ = true;
    return;
  }
  // A second ROW record for the same row replaces the first; cells already in the row stay.
  Row& row = rows_[U16(d, 0)];
  row.hasRecord = true;
  row.record = d.left(kRowRecordSize);
  if (row.record.size() < kRowRecordSize) row.record.append(QByteArray(kRowRecordSize - row.record.size(), '\0'));
}

// Turns one cell record into Cell entries of rows_, with MULBLANK and MULRK giving one cell per
// column. A cell already at that place is reset, so a duplicate record wins over the earlier one.
std::optional<std::pair<int, int>> WorksheetData::ReadCell(const biff::Record& r, std::vector<biff::Record>& lead) {
  const QByteArray& d = r.data;
  std::optional<std::pair<int, int>> last;
  // Only the first cell made takes the pending lead records; later cells of a MUL record get an
  // empty lead.
  auto add = [&](int row, int col, std::uint16_t type, std::uint16_t xf) -> Cell& {
    Cell& c = MakeCell(row, col);
    c.type = type;
    c.xf = xf;
    c.sst = 0;
    c.body.clear();
    c.lead = std::move(lead);
    lead.clear();
    c.follow.clear();
    last = {row, col};
    return c;
  };
  // A cell record too short to say its place, or a cell beyond the last column, which would stand in
  // no sheet (cut to fit, it would overwrite another).
  if (d.size() < 6) {
    damaged_ = true;
    return last;
  }
  // Layout: row, first column, one format (MULBLANK) or format plus 4-byte RK (MULRK) per cell,
  // then the last column. A 24-byte MULRK gives n = (24 - 6) / 6 = 3 cells. Starting at column
  // 254, those cells would pass 256, so the sheet is marked damaged and only columns 254 and 255
  // are kept.
  if (r.type == biff::kMulBlank || r.type == biff::kMulRk) {
    const int row = U16(d, 0), first = U16(d, 2);
    const bool blank = r.type == biff::kMulBlank;
    const int width = blank ? 2 : 6;  // a format, or a format and a number
    const int n = static_cast<int>((d.size() - 6) / width);
    if (first + n > kColumns) damaged_ = true;
    for (int k = 0; k < n && first + k < kColumns; ++k) {
      Cell& c = add(row, first + k, blank ? biff::kBlank : biff::kRk, U16(d, 4 + width * k));
      if (!blank) c.body = d.mid(6 + 6 * k, 4);
    }
    return last;
  }
  // A LABELSST needs 10 bytes to hold its 32-bit string number at offset 6; other types keep
  // everything after the format as body.
  if (U16(d, 2) >= kColumns || (r.type == biff::kLabelSst && d.size() < kLabelSstSize)) {
    damaged_ = true;
    return last;
  }
  Cell& c = add(U16(d, 0), U16(d, 2), r.type, U16(d, 4));
  if (r.type == biff::kLabelSst) {
    c.sst = U32(d, 6);
  } else {
    c.body = d.mid(6);
  }
  return last;
}

// Records after the table go to tail_ in order, except MERGEDCELLS, whose ranges go to IndexMerge.
// The count at offset 0 holds only as far as the data reaches: a count of 3 in 18 bytes yields 2
// ranges.
void WorksheetData::ReadAfterTable(biff::Record r) {
  if (r.type != biff::kMergedCells) {
    tail_.push_back({Kind::Raw, std::move(r)});
    return;
  }
  const QByteArray& d = r.data;
  const int n = U16(d, 0);
  for (int k = 0; k < n && 2 + 8 * (k + 1) <= d.size(); ++k) {
    const qsizetype at = 2 + 8 * k;
    IndexMerge({U16(d, at), U16(d, at + 2), U16(d, at + 4), U16(d, at + 6)});
  }
  // The sheet's merged ranges are all written where the first of their records stood.
  if (!hasMergeMarker_) tail_.push_back({Kind::MergedCells, {}});
  hasMergeMarker_ = true;
}

// Only plain records match; INDEX and DIMENSIONS, kept as marker kinds, are never returned.
const QByteArray* WorksheetData::HeadRecord(std::uint16_t type) const {
  for (const Item& item : head_) {
    if (item.kind == Kind::Raw && item.record.type == type) return &item.record.data;
  }
  return nullptr;
}

// Overwrites the first plain record of that type. Otherwise it inserts before DIMENSIONS or before
// the first record whose type is in `before`, whichever comes first, or at the end of head_.
void WorksheetData::PutHeadRecord(std::uint16_t type, const QByteArray& data, std::span<const std::uint16_t> before) {
  for (Item& item : head_) {
    if (item.kind == Kind::Raw && item.record.type == type) {
      item.record.data = data;
      return;
    }
  }
  // Never ahead of the BOF; else before the first record it must precede, or at the end of the settings.
  auto at = std::find_if(head_.begin() + 1, head_.end(), [&](const Item& item) {
    return item.kind == Kind::Dimensions ||
           (item.kind == Kind::Raw && std::find(before.begin(), before.end(), item.record.type) != before.end());
  });
  head_.insert(at, Item{Kind::Raw, biff::Record{type, data}});
}

void WorksheetData::RemoveHeadRecord(std::uint16_t type) {
  std::erase_if(head_, [&](const Item& item) { return item.kind == Kind::Raw && item.record.type == type; });
}

Cell* WorksheetData::FindCell(int row, int col) {
  return const_cast<Cell*>(std::as_const(*this).FindCell(row, col));
}

// Finds the row in the map, then binary-searches its cells, which MakeCell keeps sorted by column.
const Cell* WorksheetData::FindCell(int row, int col) const {
  const auto it = rows_.find(row);
  if (it == rows_.end()) return nullptr;
  const auto& cells = it->second.cells;
  const auto c = std::lower_bound(cells.begin(), cells.end(), col, [](const Cell& a, int v) { return a.col < v; });
  return c != cells.end() && c->col == col ? &*c : nullptr;
}

// Returns an existing cell unchanged. Otherwise it inserts a fresh cell at its sorted position,
// formatted by DefaultXf.
Cell& WorksheetData::MakeCell(int row, int col) {
  auto& cells = rows_[row].cells;
  auto c = std::lower_bound(cells.begin(), cells.end(), col, [](const Cell& a, int v) { return a.col < v; });
  if (c != cells.end() && c->col == col) return *c;
  Cell fresh;
  fresh.col = static_cast<std::uint16_t>(col);
  fresh.xf = DefaultXf(row, col);
  return *cells.insert(c, std::move(fresh));
}

std::uint16_t WorksheetData::DefaultXf(int row, int col) const {
  constexpr std::uint32_t kRowHasFormat = 0x80;
  // Row flags sit at offset 12 of the ROW data. With bit 0x80 set, bits 16-27 hold the row's
  // format, so flags 0x00160180 give format 0x016 = 22.
  if (const Row* r = FindRow(row); r && r->hasRecord) {
    const std::uint32_t flags = U32(r->record, 12);
    if (flags & kRowHasFormat) return static_cast<std::uint16_t>((flags >> 16) & 0x0FFF);
  }
  for (const ColumnFormat& c : columns_) {
    if (col >= c.first && col <= c.last) return c.xf;
  }
  return 15;  // the default cell format of every workbook
}

Row& WorksheetData::MakeRow(int row) {
  Row& r = rows_[row];
  if (!r.hasRecord) {
    r.hasRecord = true;
    r.record = NewRowRecord(row);
  }
  return r;
}

// Builds 16 bytes: row, first and last column (0; WriteTable sets them from the cells), default
// height, two zero words and flags. The clear 0x80 bit makes DefaultXf skip the row and fall
// through to the column formats.
QByteArray WorksheetData::NewRowRecord(int row) const {
  QByteArray r;
  AddU16(r, static_cast<std::uint16_t>(row));
  AddU16(r, 0);
  AddU16(r, 0);
  AddU16(r, static_cast<std::uint16_t>(defaultRowHeight_));
  AddU16(r, 0);
  AddU16(r, 0);
  AddU32(r, 0x000F0100);  // no format of its own (the default XF 15); bit 8 is always set
  return r;
}

const Row* WorksheetData::FindRow(int row) const {
  const auto it = rows_.find(row);
  return it == rows_.end() ? nullptr : &it->second;
}

// tallestMerge_ keeps the largest rowLast - rowFirst seen, which bounds AddMerge's search.
void WorksheetData::IndexMerge(const CellRange& range) {
  mergesByFirstRow_.emplace(range.rowFirst, merges_.size());
  tallestMerge_ = std::max(tallestMerge_, range.rowLast - range.rowFirst);
  merges_.push_back(range);
}

// Only ranges whose first row lies between range.rowFirst - tallestMerge_ and range.rowLast can
// touch the new one. With tallestMerge_ 4, a new range on rows 10-12 scans first rows 6 to 12,
// because a range starting at row 5 ends by row 9. An equal range returns AlreadyThere even if an
// overlap was seen first.
WorksheetData::MergeResult WorksheetData::AddMerge(const CellRange& range) {
  bool overlaps = false;
  const auto end = mergesByFirstRow_.upper_bound(range.rowLast);
  for (auto it = mergesByFirstRow_.lower_bound(range.rowFirst - tallestMerge_); it != end; ++it) {
    const CellRange& m = merges_[it->second];
    if (m == range) return MergeResult::AlreadyThere;
    overlaps = overlaps || (m.rowLast >= range.rowFirst && m.colFirst <= range.colLast && range.colFirst <= m.colLast);
  }
  if (overlaps) return MergeResult::Overlaps;
  IndexMerge(range);
  return MergeResult::Added;
}

int WorksheetData::LabelSstCount() const {
  int n = 0;
  for (const auto& [index, row] : rows_) {
    for (const Cell& c : row.cells) n += c.type == biff::kLabelSst;
  }
  return n;
}

std::optional<std::uint32_t> WorksheetData::HighestSharedString() const {
  std::optional<std::uint32_t> highest;
  for (const auto& [index, row] : rows_) {
    for (const Cell& c : row.cells) {
      if (c.type == biff::kLabelSst && (!highest || c.sst > *highest)) highest = c.sst;
    }
  }
  return highest;
}

// Widens the DIMENSIONS as read to cover the rows and cells in use; rows with only a ROW record
// count, while columns come only from cells. Example: read rows 0 to 9 (rwMac 10) plus rows used 3
// to 12 give rwMic 0 and rwMac 13. A read range whose end is not above its start is replaced
// outright. The word at offset 12 is copied as read.
QByteArray WorksheetData::Dimensions() const {
  int rowMin = -1, rowMax = -1, colMin = -1, colMax = -1;
  for (const auto& [index, row] : rows_) {
    if (!row.hasRecord && row.cells.empty()) continue;
    if (rowMin < 0) rowMin = index;
    rowMax = index;
    if (!row.cells.empty()) {
      const int first = row.cells.front().col, last = row.cells.back().col;
      colMin = colMin < 0 ? first : std::min(colMin, first);
      colMax = std::max(colMax, last);
    }
  }
  std::uint32_t rwMic = U32(dimensions_, 0), rwMac = U32(dimensions_, 4);
  std::uint16_t colMic = U16(dimensions_, 8), colMac = U16(dimensions_, 10);
  const bool hadRows = rwMac > rwMic;
  const bool hadCols = colMac > colMic;
  if (rowMin >= 0) {
    rwMic = hadRows ? std::min<std::uint32_t>(rwMic, rowMin) : rowMin;
    rwMac = hadRows ? std::max<std::uint32_t>(rwMac, rowMax + 1) : rowMax + 1;
  }
  if (colMin >= 0) {
    colMic = hadCols ? std::min<std::uint16_t>(colMic, colMin) : colMin;
    colMac = hadCols ? std::max<std::uint16_t>(colMac, colMax + 1) : colMax + 1;
  }
  QByteArray d;
  AddU32(d, rwMic);
  AddU32(d, rwMac);
  AddU16(d, colMic);
  AddU16(d, colMac);
  AddU16(d, U16(dimensions_, 12));
  return d;
}

// For each block, writes the ROW records, then each row's cells, then a DBCELL if the sheet had
// INDEX or DBCELL records. Each DBCELL's stream position goes to dbCells for Write's INDEX.
void WorksheetData::WriteTable(QByteArray& out, qsizetype streamBase, std::vector<std::uint32_t>& dbCells) const {
  const bool writeDbCells = hasIndex_ || hasDbCells_;
  auto here = [&] { return static_cast<std::uint32_t>(streamBase + out.size()); };

  auto it = rows_.begin();
  while (it != rows_.end()) {
    const int block = it->first / kRowsPerBlock;
    std::vector<std::pair<int, const Row*>> rows;
    for (; it != rows_.end() && it->first / kRowsPerBlock == block; ++it) {
      if (it->second.hasRecord || !it->second.cells.empty()) rows.emplace_back(it->first, &it->second);
    }
    // A block whose rows are all empty writes nothing and takes no INDEX slot, matching the blocks
    // Write counts.
    if (rows.empty()) continue;

    const std::uint32_t firstRowPos = here();
    for (const auto& [index, row] : rows) {
      // Every row with cells gets a ROW record, as Excel writes them.
      QByteArray rec = row->hasRecord ? row->record : NewRowRecord(index);
      if (!row->cells.empty()) {
        // Cells at columns 2 and 7 give a first column of 2 and a last of 8, one past the last
        // cell.
        biff::PutU16(rec, 2, row->cells.front().col);
        biff::PutU16(rec, 4, static_cast<std::uint16_t>(row->cells.back().col + 1));
      }
      biff::AppendRecord(out, biff::kRow, rec);
    }

    std::vector<std::uint32_t> cellStarts;
    for (const auto& [index, row] : rows) {
      cellStarts.push_back(here());
      const auto rw = static_cast<std::uint16_t>(index);
      const auto& cells = row->cells;
      for (std::size_t k = 0; k < cells.size();) {
        const Cell& c = cells[k];
        // Runs of blank or RK cells in adjacent columns are written as one record.
        if ((c.type == biff::kBlank || c.type == biff::kRk) && c.follow.empty()) {
          std::size_t end = k + 1;
          while (end < cells.size() && cells[end].type == c.type && cells[end].follow.empty() &&
                 cells[end].col == cells[end - 1].col + 1) {
            ++end;
          }
          if (end - k >= 2) {
            QByteArray d;
            AddU16(d, rw);
            AddU16(d, c.col);
            for (std::size_t m = k; m < end; ++m) {
              AddU16(d, cells[m].xf);
              if (c.type == biff::kRk) d.append(cells[m].body.left(4));
            }
            AddU16(d, cells[end - 1].col);
            biff::AppendRecord(out, c.type == biff::kBlank ? biff::kMulBlank : biff::kMulRk, d);
            k = end;
            continue;
          }
        }
        for (const biff::Record& l : c.lead) biff::AppendRecord(out, l);
        QByteArray d;
        AddU16(d, rw);
        AddU16(d, c.col);
        AddU16(d, c.xf);
        if (c.type == biff::kLabelSst) {
          AddU32(d, c.sst);
        } else {
          d.append(c.body);
        }
        biff::AppendRecord(out, c.type, d);
        for (const biff::Record& f : c.follow) biff::AppendRecord(out, f);
        ++k;
      }
    }

    // Holds the distance back to the block's first ROW record, then one offset per row. The first
    // offset is measured from the second ROW record (firstRowPos + 20), each later one from the
    // previous row's first cell. Example: two ROW records at P and P+20 with cells from P+40 give
    // a first offset of 20.
    if (writeDbCells) {
      const std::uint32_t pos = here();
      QByteArray d;
      AddU32(d, pos - firstRowPos);
      for (std::size_t k = 0; k < cellStarts.size(); ++k) {
        const std::uint32_t from = k == 0 ? firstRowPos + 4 + kRowRecordSize : cellStarts[k - 1];
        AddU16(d, static_cast<std::uint16_t>(cellStarts[k] - from));
      }
      biff::AppendRecord(out, biff::kDbCell, d);
      dbCells.push_back(pos);
    }
  }
}

void WorksheetData::Write(QByteArray& out, qsizetype streamBase) const {
  auto here = [&] { return static_cast<std::uint32_t>(streamBase + out.size()); };

  // Counts blocks with WriteTable's filter, so the INDEX reserves one slot per DBCELL written;
  // rowMac is one past the last row in use.
  std::set<int> blocks;
  int rowMic = -1, rowMac = 0;
  for (const auto& [index, row] : rows_) {
    if (!row.hasRecord && row.cells.empty()) continue;
    blocks.insert(index / kRowsPerBlock);
    if (rowMic < 0) rowMic = index;
    rowMac = index + 1;
  }

  qsizetype indexAt = -1;
  std::uint32_t defColWidthPos = 0;
  for (const Item& item : head_) {
    switch (item.kind) {
      case Kind::Index:
        indexAt = out.size();
        // Reserves zeroed INDEX data of 16 bytes plus 4 per block; the final step patches it.
        biff::AppendRecord(out, biff::kIndex, QByteArray(16 + 4 * static_cast<qsizetype>(blocks.size()), '\0'));
        break;
      case Kind::Dimensions:
        biff::AppendRecord(out, biff::kDimensions, Dimensions());
        break;
      default:
        // The DEFCOLWIDTH position goes into the INDEX; it stays 0 when there is none.
        if (item.record.type == biff::kDefColWidth) defColWidthPos = here();
        biff::AppendRecord(out, item.record);
        break;
    }
  }

  std::vector<std::uint32_t> dbCells;
  WriteTable(out, streamBase, dbCells);

  auto writeMerges = [&] {
    for (std::size_t at = 0; at < merges_.size(); at += kMergesPerRecord) {
      const std::size_t n = std::min<std::size_t>(kMergesPerRecord, merges_.size() - at);
      QByteArray d;
      AddU16(d, static_cast<std::uint16_t>(n));
      for (std::size_t k = at; k < at + n; ++k) {
        AddU16(d, static_cast<std::uint16_t>(merges_[k].rowFirst));
        AddU16(d, static_cast<std::uint16_t>(merges_[k].rowLast));
        AddU16(d, static_cast<std::uint16_t>(merges_[k].colFirst));
        AddU16(d, static_cast<std::uint16_t>(merges_[k].colLast));
      }
      biff::AppendRecord(out, biff::kMergedCells, d);
    }
  };

  // Merged ranges new to a sheet go after its window settings, else before its EOF.
  std::size_t newMergesAt = tail_.size();
  // With no marker, new merges go after the window group, else before a final EOF, else at the end
  // of tail_.
  if (!hasMergeMarker_) {
    const auto window = std::find_if(tail_.begin(), tail_.end(), [](const Item& i) { return i.record.type == biff::kWindow2; });
    if (window != tail_.end()) {
      auto after = window;
      while (after != tail_.end() && IsWindowRecord(after->record.type)) ++after;
      newMergesAt = static_cast<std::size_t>(after - tail_.begin());
    } else if (!tail_.empty() && tail_.back().record.type == biff::kEof) {
      newMergesAt = tail_.size() - 1;
    }
  }
  // Runs to tail_.size() inclusive so merges placed at the very end are written too.
  for (std::size_t k = 0; k <= tail_.size(); ++k) {
    if (!hasMergeMarker_ && k == newMergesAt) writeMerges();
    if (k == tail_.size()) break;
    if (tail_[k].kind == Kind::MergedCells) {
      writeMerges();
    } else {
      biff::AppendRecord(out, tail_[k].record);
    }
  }

  // Skips the 4-byte record header. Data offsets 4, 8 and 12 get the first row, one past the last
  // row and the DEFCOLWIDTH position; DBCELL positions follow from offset 16. A sheet with no rows
  // gets 0 and 0.
  if (indexAt >= 0) {
    const qsizetype d = indexAt + 4;
    biff::PutU32(out, d + 4, rowMic < 0 ? 0 : static_cast<std::uint32_t>(rowMic));
    biff::PutU32(out, d + 8, rowMic < 0 ? 0 : static_cast<std::uint32_t>(rowMac));
    biff::PutU32(out, d + 12, defColWidthPos);
    for (std::size_t k = 0; k < dbCells.size(); ++k) biff::PutU32(out, d + 16 + 4 * static_cast<qsizetype>(k), dbCells[k]);
  }
}

}  // namespace xls::detail

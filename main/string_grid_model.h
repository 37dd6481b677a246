#pragma once
// A table model over one StringGrid: grid row 0 is the header row, so the view's rows are grid rows
// 1..RowCount-1. Grid column 0, the fixed column, is either the view's row header or its first column.
// One model per grid, never an item object per cell, so a grid of 20,000 rows opens at once.

#include "platform/grid/string_grid.h"

#include <QAbstractTableModel>
#include <QColor>

namespace app {

class StringGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum class FixedColumn {
    RowHeader,  // the vertical header shows column 0; its heading (cell 0,0) is not shown
    Column,     // column 0 is the view's first column, under its own heading
  };

  // `flags`: a grid of the same shape whose cell "1" paints the cell red (may be null).
  StringGridModel(const grid::StringGrid& grid, const grid::StringGrid* flags, QObject* parent = nullptr,
                  FixedColumn fixedColumn = FixedColumn::RowHeader);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // View row/column to grid row/column; GridColumn for a model whose row header is column 0.
  static int GridRow(int viewRow) { return viewRow + 1; }
  static int GridColumn(int viewColumn) { return viewColumn + 1; }

  // Re-reads the grid when it changed since the last call.
  void Refresh();

 private:
  const grid::StringGrid& grid_;
  const grid::StringGrid* flags_;
  int firstColumn_;  // the grid column of view column 0
  unsigned long long seenRevision_ = 0;
  unsigned long long seenFlagsRevision_ = 0;
};

}  // namespace app

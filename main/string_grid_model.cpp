/*
 * Adapts a StringGrid to Qt's table interface without copying it: every view index is shifted by
 * firstColumn_ and GridRow before it reaches the grid, and the model keeps only the revisions it
 * last showed. Views learn of changes to either grid only when Refresh is called.
 */
#include "main/string_grid_model.h"

#include <QBrush>

namespace app {

StringGridModel::StringGridModel(const grid::StringGrid& grid, const grid::StringGrid* flags, QObject* parent,
                                 FixedColumn fixedColumn)
    : QAbstractTableModel(parent),
      grid_(grid),
      flags_(flags),
      firstColumn_(fixedColumn == FixedColumn::RowHeader ? 1 : 0) {
  // Seeded with the current revisions so that a Refresh right after construction does nothing
  // unless a grid has changed.
  seenRevision_ = grid_.Revision();
  seenFlagsRevision_ = flags_ ? flags_->Revision() : 0;
}

int StringGridModel::rowCount(const QModelIndex& parent) const {
  // A grid with only its header row, or none, gives zero rows rather than a negative count.
  return parent.isValid() ? 0 : std::max(0, grid_.RowCount() - 1);
}

int StringGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(0, grid_.AllColCount() - firstColumn_);
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int col = index.column() + firstColumn_;
  const int row = GridRow(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return grid_.Cell(col, row);
    case Qt::BackgroundRole:
      if (flags_ && flags_->Cell(col, row) == QLatin1String("1")) return QBrush(Qt::red);
      return {};
    default:
      return {};
  }
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return grid_.Cell(section + firstColumn_, 0);
  return grid_.Cell(0, GridRow(section));
}

void StringGridModel::Refresh() {
  const auto rev = grid_.Revision();
  const auto frev = flags_ ? flags_->Revision() : 0;
  // Any change to either grid resets the whole model.
  if (rev == seenRevision_ && frev == seenFlagsRevision_) return;
  beginResetModel();
  seenRevision_ = rev;
  seenFlagsRevision_ = frev;
  endResetModel();
}

}  // namespace app

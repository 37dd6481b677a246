#pragma once
// The placeholder texts of a book page or the cover, written as the page builders write them (the
// first text of the layer takes the new text whole) and then fitted to their cells as the table
// values are: a text wider than its cell is narrowed about its anchor, one that fits keeps the factor
// its template gives it. The cover is written again and again in place, so that factor is taken
// from the page before anything was written into it.

#include "main/table_cells.h"

#include <QString>

#include <map>

namespace cad {
class Drawing;
}

namespace frame {
class TframePaintBox;
}

namespace app {

class PagePlaceholders {
 public:
  // `page` as its template gives it, nothing written into it yet.
  explicit PagePlaceholders(const cad::Drawing& page);

  // Writes `text` into the placeholder of `layer` in the drawing `view` holds, the page this was made
  // from; nothing happens when the layer holds no text.
  void Write(frame::TframePaintBox& view, const QString& layer, const QString& text) const;

  // The rules of the page, which its table values are fitted to as well.
  const TableRules& Cells() const { return cells_; }

 private:
  TableRules cells_;
  std::map<QString, double> templateFactors_;  // of the first text of each layer
};

}  // namespace app

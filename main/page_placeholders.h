#pragma once
// The placeholder texts of a book page or the cover, written as the page builders write them (the
// first text of the layer takes the new text whole) and then fitted to their cells as the table
// values are: a text wider than its cell is narrowed about its anchor (and made lower where it must),
// one that fits keeps the factor its template gives it. The cover is written again and again in
// place, so the text is fitted from the page before anything was written into it.

#include "main/table_cells.h"

#include <QString>
#include <QStringList>

#include <map>

namespace cad {
class Drawing;
struct TextShape;
}

namespace frame {
class TframePaintBox;
}

namespace app {

class PagePlaceholders {
 public:
  // `page` as its template gives it, nothing written into it yet, and the layers of the placeholders
  // that will be written into it; its other texts are the form's own, which no placeholder overprints.
  PagePlaceholders(const cad::Drawing& page, const QStringList& layers);

  // Writes `text` into the placeholder of `layer` in the drawing `view` holds, the page this was made
  // from; nothing happens when the layer holds no text.
  void Write(frame::TframePaintBox& view, const QString& layer, const QString& text) const;

  // The rules and the form's texts of the page, which its table values are fitted to as well.
  const TableRules& Cells() const { return cells_; }

 private:
  TableRules cells_;
  std::map<QString, cad::TextShape> templateTexts_;  // the first text of each layer, as the page had it
};

}  // namespace app

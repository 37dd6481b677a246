#include "main/page_placeholders.h"

#include "frame/frame_paint_box.h"
#include "platform/cad/drawing.h"

#include <variant>

namespace app {

PagePlaceholders::PagePlaceholders(const cad::Drawing& page) : cells_(page) {
  for (const cad::Entity& e : page.Entities()) {
    if (const auto* t = std::get_if<cad::TextShape>(&e.shape)) templateFactors_.try_emplace(e.layer, t->widthFactor);
  }
}

void PagePlaceholders::Write(frame::TframePaintBox& view, const QString& layer, const QString& text) const {
  view.SetLayerText(layer, QString(), text);
  cad::Drawing* page = view.GetCadImage();
  const auto design = templateFactors_.find(layer);
  if (!page || design == templateFactors_.end()) return;
  // The text SetLayerText has just written: the first of its layer.
  const auto& entities = page->Entities();
  for (std::size_t i = 0; i < entities.size(); ++i) {
    if (entities[i].layer != layer || !std::holds_alternative<cad::TextShape>(entities[i].shape)) continue;
    const double factor = FittedWidthFactor(cells_, *page, std::get<cad::TextShape>(entities[i].shape), design->second);
    auto& written = std::get<cad::TextShape>(page->EntityAt(i).shape);
    written.widthFactor = factor;
    // Its insertion point follows its length, as after any change of its text.
    cad::PlaceText(written);
    return;
  }
}

}  // namespace app

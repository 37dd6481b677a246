#include "main/page_placeholders.h"

#include "frame/frame_paint_box.h"
#include "platform/cad/drawing.h"

#include <variant>

namespace app {

PagePlaceholders::PagePlaceholders(const cad::Drawing& page, const QStringList& layers) : cells_(page, layers) {
  for (const cad::Entity& e : page.Entities()) {
    const auto* t = std::get_if<cad::TextShape>(&e.shape);
    if (t && layers.contains(e.layer)) templateTexts_.try_emplace(e.layer, *t);
  }
}

void PagePlaceholders::Write(frame::TframePaintBox& view, const QString& layer, const QString& text) const {
  view.SetLayerText(layer, QString(), text);
  cad::Drawing* page = view.GetCadImage();
  const auto design = templateTexts_.find(layer);
  if (!page || design == templateTexts_.end()) return;
  // The text SetLayerText has just written: the first of its layer.
  const auto& entities = page->Entities();
  for (std::size_t i = 0; i < entities.size(); ++i) {
    if (entities[i].layer != layer || !std::holds_alternative<cad::TextShape>(entities[i].shape)) continue;
    // Set as the template sets it, with the text written, then fitted: a text lowered by an earlier
    // write gets its height back.
    cad::TextShape text = design->second;
    text.value = std::get<cad::TextShape>(entities[i].shape).value;
    std::get<cad::TextShape>(page->EntityAt(i).shape) = FittedText(cells_, *page, text);
    return;
  }
}

}  // namespace app

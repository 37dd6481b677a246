/*
 * Keeps one parsed drawing and one placeholder set per template path for the run; each page gets
 * its own copy of the drawing, so building on it leaves the cached one as it was read.
 */
#include "main/page_templates.h"

#include "main/page_placeholders.h"
#include "platform/cad/drawing.h"
#include "platform/cad/drawing_formats.h"

namespace app {

PageTemplates::PageTemplates() = default;
PageTemplates::~PageTemplates() = default;

std::unique_ptr<cad::Drawing> PageTemplates::Copy(const QString& path) {
  auto found = read_.find(path);
  if (found == read_.end()) found = read_.emplace(path, cad::ReadDrawingFile(path)).first;
  return std::make_unique<cad::Drawing>(*found->second);
}

const PagePlaceholders& PageTemplates::Placeholders(const QString& path, const cad::Drawing& page,
                                                    const QStringList& layers) {
  // Keyed by path alone: on later calls for the same path, `page` and `layers` are not looked at.
  auto found = placeholders_.find(path);
  if (found == placeholders_.end()) {
    found = placeholders_.emplace(path, std::make_unique<const PagePlaceholders>(page, layers)).first;
  }
  return *found->second;
}

}  // namespace app

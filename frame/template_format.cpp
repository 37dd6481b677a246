/*
 * Registers the template-drawing reader with the drawing layer under four extensions, once per
 * process however often it is called.
 */
#include "frame/template_format.h"

#include "platform/cad/drawing_formats.h"

#include <mutex>

namespace frame {

void RegisterTemplateDrawingFormat() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const char* ext : {"dwg", "dwt", "gp2", "dll"}) {
      cad::RegisterDrawingFormat(QString::fromLatin1(ext), cad::ReadTemplateDrawing);
    }
  });
}

}  // namespace frame

// The point plot as a DXF file: the drawing of the survey-data page with its points and names. The
// markers over the plot are no part of the drawing and stay out of the file.
#include "frame/frame_paint_box.h"
#include "main/main_window.h"
#include "main/tool_bar_pager.h"

namespace app {

void TF1::AdvGlowButton3Click() {
  if (aPager1_->Tag == 0) {
    ports_.messages.Warning(QStringLiteral("자료가 없습니다"));
    return;
  }
  try {
    ui::FileDialogRequest request;
    request.filter = QStringLiteral("DXF 파일(*.DXF)|*.DXF");
    request.filterIndex = 1;
    request.defaultExtension = QStringLiteral("DXF");
    request.confirmOverwrite = true;
    const std::optional<QString> path = ports_.dialogs.SaveFile(request);
    if (!path) return;
    // File names stay Unicode from the dialog to the file system, so the file written is the one the
    // user chose and confirmed, whatever characters its name holds.
    PointView->SaveDxf(*path);
  } catch (...) {
    // SaveDxf tells the user about the file itself; nothing else here concerns them.
  }
}

}  // namespace app

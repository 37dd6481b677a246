// The command of the XLS export: the template filled into the file the user chose, which then opens.
#include "main/xls_export_command.h"

#include "main/main_window.h"
#include "main/tool_bar_pager.h"
#include "main/wait_frame.h"
#include "main/xls_export.h"

#include <QDir>
#include <QPainter>
#include <QPixmap>

namespace app {

QIcon WorkbookIcon() {
  QPixmap picture(32, 32);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(60, 60, 60), 1.5));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4.5, 4.5, 23, 23));  // the sheet
  p.setBrush(QColor(33, 115, 70));
  p.drawRect(QRectF(4.5, 4.5, 23, 6));  // its title row
  p.setPen(QPen(QColor(120, 120, 120), 1));
  for (double y : {16.5, 22.5}) p.drawLine(QPointF(5, y), QPointF(27, y));
  for (double x : {12.5, 20.5}) p.drawLine(QPointF(x, 11), QPointF(x, 27));
  return QIcon(picture);
}

void TF1::AdvGlowButton2Click() {
  if (aPager1_->Tag == 0) {
    ports_.messages.Warning(QStringLiteral("자료가 없습니다"));
    return;
  }
  ui::FileDialogRequest request;
  request.filter = QStringLiteral("엑셀 파일(*.XLS)|*.XLS");
  request.filterIndex = 1;
  request.defaultExtension = QStringLiteral("XLS");
  request.confirmOverwrite = false;
  const std::optional<QString> path = ports_.dialogs.SaveFile(request);
  if (!path) return;

  int result = kXlsNoBook;
  {
    WaitFrame wait(*this);
    // The workbook is built from the template and written once: a file already at the chosen path
    // is replaced only by the whole filled workbook, never by the bare template or part of a book.
    result = ExportXls(doc_, QDir(ExeDir).filePath(kWorkbookTemplate), *path, ports_.messages);
  }
  if (result >= kXlsSaved) {
    ports_.shell.OpenDocument(*path);
  } else {
    ports_.messages.Warning(QStringLiteral("엑셀파일 저장 실패"));
  }
}

}  // namespace app

#pragma once
// What the main window's bar shows of the print commands besides their handlers.

#include <QIcon>
#include <QString>

namespace app {

// The picture of the printer-setup button, which carries no caption.
QIcon PrinterSetupIcon();

// Where one job of "전체 인쇄" writes when the printer prints to `chosen`: the chosen name with the
// job's title before the extension, so that no job overwrites another's output.
QString JobFileName(const QString& chosen, const QString& title);

}  // namespace app

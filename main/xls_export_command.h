#pragma once
// What the main window's bar shows of the workbook export besides its handler.

#include <QIcon>

namespace app {

// The picture of the workbook-export button, which carries no caption.
QIcon WorkbookIcon();

}  // namespace app

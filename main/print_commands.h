#pragma once
// What the main window's bar shows of the print commands besides their handlers.

#include <QIcon>

namespace app {

// The picture of the printer-setup button, which carries no caption.
QIcon PrinterSetupIcon();

}  // namespace app

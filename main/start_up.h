#pragma once
// What the entry point does around the main window: the program's name, Qt's own texts in Korean,
// and the end of the program when starting fails.

#include "platform/ui/message_port.h"

#include <QString>

#include <functional>

class QTranslator;

namespace app {

// The program's name, and Qt's Korean translation from Qt's translations folder. Runs before any
// window exists, so that every box and dialog, Qt's own included, speaks Korean. A write beyond the
// process's file-size limit fails instead of ending the program.
void SetUpApplication();

// Installs Qt's Korean translation (qtbase_ko.qm) from `folder` whatever the system locale, since the
// program's own texts are Korean in any case. The application owns the translator; null when the file
// is missing or unreadable, and Qt then keeps its built-in English texts.
QTranslator* InstallQtTranslation(const QString& folder);

// Runs `start` (the main window's life) and returns its result. Whatever escapes it ends the program:
// the text goes to the standard error and into the application's message box, and the result is 1.
int RunOrReportStartUpFailure(ui::MessagePort& messages, const std::function<int()>& start);

}  // namespace app

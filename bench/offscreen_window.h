#pragma once
// The main window with test ports, as the benchmarks drive it: no box or dialog can block, and the
// data files are those the build placed beside the executables.

#include "main/main_window.h"
#include "platform/ui/recording_message_port.h"
#include "platform/ui/test_ports.h"

#include <QCoreApplication>

namespace bench {

struct OffscreenWindow {
  QString exeDir = QCoreApplication::applicationDirPath() + "/../bin";
  ui::RecordingMessagePort messages;
  ui::ScriptedFileDialogs dialogs;
  ui::RecordingShell shell;
  ui::FixedClock clock;
  app::TF1 window{{messages, dialogs, shell, clock}, exeDir, {}};
};

}  // namespace bench

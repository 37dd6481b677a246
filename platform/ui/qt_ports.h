#pragma once
// The Qt implementations of the ports: real boxes, dialogs, shell and clock.

#include "platform/ui/clock_port.h"
#include "platform/ui/file_dialog_port.h"
#include "platform/ui/message_port.h"
#include "platform/ui/shell_port.h"

namespace ui {

// Boxes without owner window that stay on top, block the application's other windows and carry no icon;
// a close button only, and wide enough for the window manager to show the whole caption.
class QtMessagePort : public MessagePort {
 public:
  void Warning(const QString& text) override;
  void Confirmation(const QString& text) override;
  bool Question(const QString& text) override;
  void Plain(const QString& text) override;
  void Application(const QString& text, const QString& caption) override;
};

class QtFileDialogs : public FileDialogPort {
 public:
  std::optional<QString> OpenFile(const FileDialogRequest& request) override;
  std::optional<QString> SaveFile(const FileDialogRequest& request) override;
};

class QtShell : public ShellPort {
 public:
  void OpenDocument(const QString& path) override;
};

class SystemClock : public ClockPort {
 public:
  double Now() override;
};

// "description|pattern|description|pattern" as Qt name filters ("description (pattern)").
QStringList ToNameFilters(const QString& filter);

}  // namespace ui

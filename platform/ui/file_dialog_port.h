#pragma once
// Open and save dialogs behind a port, so commands can be driven by tests without a window.

#include <QString>

#include <optional>

namespace ui {

struct FileDialogRequest {
  // Filters in the form "description|pattern|description|pattern".
  QString filter;
  int filterIndex = 1;  // 1-based, the first filter is the default
  QString defaultExtension;  // without the dot
  // A save dialog asks before it replaces an existing file; otherwise it replaces it silently.
  bool confirmOverwrite = false;
};

class FileDialogPort {
 public:
  virtual ~FileDialogPort() = default;
  // The chosen path, or nullopt when the user cancelled.
  virtual std::optional<QString> OpenFile(const FileDialogRequest& request) = 0;
  // The chosen path; an existing file is replaced without a question unless the request asks for one.
  virtual std::optional<QString> SaveFile(const FileDialogRequest& request) = 0;
};

}  // namespace ui

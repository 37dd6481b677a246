#pragma once
// Opening a document with the desktop's default application.

#include <QString>

namespace ui {

class ShellPort {
 public:
  virtual ~ShellPort() = default;
  virtual void OpenDocument(const QString& path) = 0;
};

}  // namespace ui

#pragma once
// The error every drawing reader raises for a file it cannot turn into a drawing. Its text is meant
// for the user as it stands.

#include <QString>

#include <stdexcept>

namespace cad {

class DrawingLoadError : public std::runtime_error {
 public:
  explicit DrawingLoadError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& Message() const { return message_; }

 private:
  QString message_;
};

}  // namespace cad

#pragma once
// The boxes the program shows to the user. Survey logic talks to this port only, so it runs and is
// tested without a window; the main window plugs in the Qt boxes, tests a recording double.

#include <QString>

namespace ui {

inline const QString kWarningCaption = QStringLiteral("주의");
inline const QString kConfirmationCaption = QStringLiteral("확인");

class MessagePort {
 public:
  virtual ~MessagePort() = default;

  // Modal, ownerless, topmost, no icon, OK button, caption "주의".
  virtual void Warning(const QString& text) = 0;
  // As Warning, caption "확인".
  virtual void Confirmation(const QString& text) = 0;
  // Caption "주의", Yes and No; true only for Yes.
  virtual bool Question(const QString& text) = 0;
  // A plain message dialog with an OK button and no caption of the program's own
  // (print failures, "Error - ..." texts, the missing help document).
  virtual void Plain(const QString& text) = 0;
  // The application's own message box with a caption given by the caller and an OK button.
  virtual void Application(const QString& text, const QString& caption) = 0;
};

}  // namespace ui

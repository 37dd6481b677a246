#pragma once
// The about box: the program's picture, its version (kept hidden) and the way to the user's guide
// "Quindle.pdf" beside the executable. Made for one modal run.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace ui {
class MessagePort;
class ShellPort;
}  // namespace ui

namespace app {

class CaptionPanel;

inline const QString kHelpDocumentName = QStringLiteral("Quindle.pdf");
inline const QString kProgramVersion = QStringLiteral("2.0.2.1");

class TFAbout : public QDialog {
  Q_OBJECT
 public:
  // `exeDir`: the folder of the executable, where the help document lies.
  TFAbout(QString exeDir, ui::ShellPort& shell, ui::MessagePort& messages, QWidget* parent = nullptr);

  void FormCreate();
  void AdvGlowButton2Click();   // "닫 기" and "X"
  void AdvGlowButton26Click();  // "도움말"

  CaptionPanel* AdvPanel1() const { return panel_; }
  QLabel* AdvReflectionImage1() const { return picture_; }
  QLabel* lblBuild() const { return build_; }
  QPushButton* HelpButton() const { return help_; }
  QPushButton* CloseButton() const { return closeText_; }
  QPushButton* CornerCloseButton() const;

 private:
  QString exeDir_;
  ui::ShellPort& shell_;
  ui::MessagePort& messages_;
  CaptionPanel* panel_;
  QLabel* picture_;
  QLabel* versionCaption_;
  QLabel* build_;
  QPushButton* help_;
  QPushButton* closeText_;
};

}  // namespace app

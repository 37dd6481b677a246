#pragma once
// The receiver-model dialog: a borderless list of the supported receiver and antenna models. Made for
// one modal run; the caller reads SelectedItem after an accepted run.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <optional>

class QListWidget;
class QPushButton;

namespace app {

class CaptionPanel;

// The models the list offers, in its order.
QStringList ReceiverModels();

class TFA : public QDialog {
  Q_OBJECT
 public:
  explicit TFA(QWidget* parent = nullptr);

  // Empty until the user chooses a model.
  QString SelectedItem;

  void FormCreate();
  void AdvGlowButton1Click();  // "선 택" and a double click in the list
  void AdvGlowButton2Click();  // "취 소" and "X"

  CaptionPanel* AdvPanel1() const { return panel_; }
  QListWidget* ListBox1() const { return list_; }
  QPushButton* SelectButton() const { return select_; }
  QPushButton* CancelButton() const { return cancel_; }
  QPushButton* CloseButton() const;

 private:
  CaptionPanel* panel_;
  QListWidget* list_;
  QPushButton* select_;
  QPushButton* cancel_;
};

// Runs a TFA modally over `parent`; the chosen model, or nothing when the user cancelled.
std::optional<QString> ChooseReceiverModel(QWidget* parent);

}  // namespace app

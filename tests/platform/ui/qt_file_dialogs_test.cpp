// The Qt file dialogs built from a request, looked at while they are open and then cancelled.
#include "platform/ui/qt_ports.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <optional>

namespace {

struct SeenDialog {
  bool asksBeforeReplacing = false;
  QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
  QString defaultSuffix;
  QStringList nameFilters;
  QString selectedFilter;
};

// Runs `open` and cancels the file dialog it shows, once it is up; what the dialog was set to.
template <class Open>
std::optional<SeenDialog> CancelDialog(Open open) {
  std::optional<SeenDialog> seen;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      if (!dialog || !dialog->isVisible()) continue;
      seen = SeenDialog{!dialog->testOption(QFileDialog::DontConfirmOverwrite), dialog->acceptMode(),
                        dialog->defaultSuffix(), dialog->nameFilters(), dialog->selectedNameFilter()};
      dialog->reject();
    }
  });
  poll.start();
  EXPECT_EQ(open(), std::nullopt);
  return seen;
}

TEST(QtFileDialogs, TheSaveDialogAsksBeforeReplacingOnlyWhenTheRequestSaysSo) {
  for (bool confirm : {false, true}) {
    SCOPED_TRACE(confirm);
    ui::FileDialogRequest request;
    request.filter = QStringLiteral("DXF 파일(*.DXF)|*.DXF|모든 파일(*.*)|*.*");
    request.filterIndex = 1;
    request.defaultExtension = QStringLiteral("DXF");
    request.confirmOverwrite = confirm;
    ui::QtFileDialogs dialogs;
    const auto seen = CancelDialog([&] { return dialogs.SaveFile(request); });
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->asksBeforeReplacing, confirm);
    EXPECT_EQ(seen->mode, QFileDialog::AcceptSave);
    EXPECT_EQ(seen->defaultSuffix, QStringLiteral("DXF"));
    EXPECT_EQ(seen->nameFilters, (QStringList{QStringLiteral("DXF 파일 (*.DXF)"), QStringLiteral("모든 파일 (*.*)")}));
    EXPECT_EQ(seen->selectedFilter, QStringLiteral("DXF 파일 (*.DXF)"));
  }
}

}  // namespace

#include "platform/ui/qt_ports.h"

#include "platform/text/date_time.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QUrl>

#include <memory>

namespace ui {
namespace {

// Window managers cut a caption that does not fit beside the title-bar buttons to "…", and Qt sizes a
// box by its text and buttons, so a short text or a long caption ("GNSS 지적측량 성과작성") loses it.
// The manager's title font is not known here: the application's font, bold, scaled up by a quarter,
// stands for it. Beside the caption go the window icon, the close button and, on managers that show
// them whatever the window asks, minimize and maximize: about two lines of that font each, with
// another line for the frame's padding.
int WidthForCaption(const QString& caption) {
  QFont font = QApplication::font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int text = metrics.horizontalAdvance(caption);
  return text + text / 4 + 9 * metrics.height();
}

int ShowBox(const QString& caption, const QString& text, QMessageBox::StandardButtons buttons,
            QMessageBox::StandardButton defaultButton) {
  QMessageBox box(QMessageBox::NoIcon, caption, text, buttons);
  box.setWindowModality(Qt::ApplicationModal);
  // After the modality: QMessageBox sets that by re-parenting itself, which resets the window flags.
  // A close button only (the system menu is where some platforms keep it); minimize and maximize mean
  // nothing for a box that waits for its answer.
  box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                     Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
  box.setDefaultButton(defaultButton);
  // The box fixes its own size each time it lays itself out; a spacer across the whole grid is what
  // that size has to make room for.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    grid->addItem(new QSpacerItem(WidthForCaption(caption), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  return box.exec();
}

}  // namespace

void QtMessagePort::Warning(const QString& text) {
  ShowBox(kWarningCaption, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtMessagePort::Confirmation(const QString& text) {
  ShowBox(kConfirmationCaption, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtMessagePort::Question(const QString& text) {
  return ShowBox(kWarningCaption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

void QtMessagePort::Plain(const QString& text) {
  ShowBox(QApplication::applicationDisplayName(), text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtMessagePort::Application(const QString& text, const QString& caption) {
  ShowBox(caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

QStringList ToNameFilters(const QString& filter) {
  const QStringList parts = filter.split(u'|');
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    QString pattern = parts[i + 1];
    pattern.replace(u';', u' ');
    // The description already names its pattern ("데이터 파일(*.ZR2)"); Qt reads the last parentheses.
    out << (description.contains(u'(') ? description.left(description.indexOf(u'(')) : description) + QStringLiteral(" (") +
               pattern + u')';
  }
  return out;
}

namespace {

QFileDialog* MakeDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
  auto* dialog = new QFileDialog(nullptr);
  dialog->setAcceptMode(mode);
  dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  const QStringList filters = ToNameFilters(request.filter);
  dialog->setNameFilters(filters);
  if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
    dialog->selectNameFilter(filters[request.filterIndex - 1]);
  }
  dialog->setDefaultSuffix(request.defaultExtension);
  // The dialog asks before it replaces an existing file only when the command wants it to.
  dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
  return dialog;
}

std::optional<QString> Run(const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
  std::unique_ptr<QFileDialog> dialog(MakeDialog(request, mode));
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog->selectedFiles();
  if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
  return files.front();
}

}  // namespace

std::optional<QString> QtFileDialogs::OpenFile(const FileDialogRequest& request) {
  return Run(request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtFileDialogs::SaveFile(const FileDialogRequest& request) {
  return Run(request, QFileDialog::AcceptSave);
}

void QtShell::OpenDocument(const QString& path) {
  // The result is not trusted: it can report success when no application is registered.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

double SystemClock::Now() { return text::Now(); }

}  // namespace ui

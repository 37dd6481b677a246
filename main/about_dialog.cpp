/*
 * Builds the modal, frameless About box on a CaptionPanel: a picture between the caption bar and
 * the command buttons, a help button, a close button and the panel's corner button. The
 * constructor creates every child in its initialiser list, lays them out against the fixed size,
 * wires the buttons and then fills the hidden build label. Help opens a document beside the
 * executable through the shell port, or shows a message through the message port when there is
 * none.
 */
#include "main/about_dialog.h"

#include "main/about_picture.h"
#include "main/caption_bar.h"
#include "platform/ui/message_port.h"
#include "platform/ui/shell_port.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace app {
namespace {

constexpr QSize kSize(556, 476);
constexpr int kMargin = 20;
constexpr int kButtonsHeight = 40;  // the command buttons with their margin below

}  // namespace

TFAbout::TFAbout(QString exeDir, ui::ShellPort& shell, ui::MessagePort& messages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      exeDir_(std::move(exeDir)),
      shell_(shell),
      messages_(messages),
      panel_(new CaptionPanel(QStringLiteral("정보"), this)),
      picture_(new QLabel(panel_)),
      versionCaption_(new QLabel(QStringLiteral("ver."), panel_)),
      build_(new QLabel(panel_)),
      help_(new QPushButton(QStringLiteral("도움말"), panel_)),
      closeText_(new QPushButton(QStringLiteral("닫 기"), panel_)) {
  setObjectName(QStringLiteral("FAbout"));
  setModal(true);
  picture_->setObjectName(QStringLiteral("AdvReflectionImage1"));
  build_->setObjectName(QStringLiteral("lblBuild"));
  help_->setObjectName(QStringLiteral("AdvGlowButton26"));
  closeText_->setObjectName(QStringLiteral("AdvGlowButton2"));

  panel_->Fill(this, kSize);
  panel_->PlaceCommandButtons(help_, closeText_);
  // The picture fills the dialog inside the margins: 556 − 40 = 516 pixels wide, and 476 less the
  // caption bar, 40 for the buttons and 40 of margin high.
  const QRect pictureRect(kMargin, kCaptionBarHeight + kMargin, kSize.width() - 2 * kMargin,
                          kSize.height() - kCaptionBarHeight - kButtonsHeight - 2 * kMargin);
  picture_->setGeometry(pictureRect);
  picture_->setPixmap(AboutPicture(pictureRect.size(), devicePixelRatioF()));

  // The version stays hidden, as it always has; it is there for whoever looks for it.
  versionCaption_->setGeometry(help_->x() - 150, help_->y(), 30, help_->height());
  build_->setGeometry(help_->x() - 120, help_->y(), 80, help_->height());
  versionCaption_->hide();
  build_->hide();

  connect(help_, &QPushButton::clicked, this, &TFAbout::AdvGlowButton26Click);
  connect(closeText_, &QPushButton::clicked, this, &TFAbout::AdvGlowButton2Click);
  // The corner button rejects the dialog just as the close button does.
  connect(panel_->CornerButton(), &QPushButton::clicked, this, &TFAbout::AdvGlowButton2Click);
  FormCreate();
}

QPushButton* TFAbout::CornerCloseButton() const { return panel_->CornerButton(); }

void TFAbout::FormCreate() { build_->setText(kProgramVersion); }

void TFAbout::AdvGlowButton2Click() { reject(); }

void TFAbout::AdvGlowButton26Click() {
  const QString path = QDir(exeDir_).filePath(kHelpDocumentName);
  // A folder of that name is no document; the box stays open either way.
  if (QString::compare(path, QStringLiteral(" ")) > 0 && QFileInfo(path).isFile()) {
    shell_.OpenDocument(path);
  } else {
    messages_.Plain(QStringLiteral("도움말 파일이 없습니다."));
  }
}

}  // namespace app

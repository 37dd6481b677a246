/*
 * Builds a frameless, always-on-top modal dialog that lists the receiver models under a caption
 * panel and hands back the one chosen. The select button and a double click both go through
 * AdvGlowButton1Click, which accepts only when a row is selected and stores that row's text in
 * SelectedItem; cancel and the panel's corner button reject. ChooseReceiverModel runs the dialog
 * and reads SelectedItem only after an accepted run.
 */
#include "main/receiver_dialog.h"

#include "main/caption_bar.h"

#include <QListWidget>
#include <QPushButton>

namespace app {
namespace {

constexpr QSize kSize(260, 250);
constexpr int kMargin = 12;
constexpr int kButtonsHeight = 40;  // the command buttons with their margin below

}  // namespace

QStringList ReceiverModels() {
  return {QStringLiteral("Hi-Taget V30"), QStringLiteral("Hi-Taget V60"), QStringLiteral("Hi-Taget V100"),
          QStringLiteral("Hi-Taget V90 PLUS")};
}

TFA::TFA(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      panel_(new CaptionPanel(QStringLiteral("수신기/안테나 선택"), this)),
      list_(new QListWidget(panel_)),
      select_(new QPushButton(QStringLiteral("선 택"), panel_)),
      cancel_(new QPushButton(QStringLiteral("취 소"), panel_)) {
  setObjectName(QStringLiteral("FA"));
  setModal(true);
  list_->setObjectName(QStringLiteral("ListBox1"));
  select_->setObjectName(QStringLiteral("AdvGlowButton1"));
  cancel_->setObjectName(QStringLiteral("AdvGlowButton2"));

  panel_->Fill(this, kSize);
  panel_->PlaceCommandButtons(select_, cancel_);
  list_->addItems(ReceiverModels());
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The list fills the space between the caption bar and the command buttons, with a margin on
  // each side: its width is 260 - 2*12 = 236.
  list_->setGeometry(kMargin, kCaptionBarHeight + kMargin, kSize.width() - 2 * kMargin,
                     kSize.height() - kCaptionBarHeight - kButtonsHeight - 2 * kMargin);

  connect(select_, &QPushButton::clicked, this, &TFA::AdvGlowButton1Click);
  connect(list_, &QListWidget::itemDoubleClicked, this, &TFA::AdvGlowButton1Click);
  connect(cancel_, &QPushButton::clicked, this, &TFA::AdvGlowButton2Click);
  connect(panel_->CornerButton(), &QPushButton::clicked, this, &TFA::AdvGlowButton2Click);
  FormCreate();
}

QPushButton* TFA::CloseButton() const { return panel_->CornerButton(); }

void TFA::FormCreate() {
  SelectedItem.clear();
  list_->clearSelection();
  // Row -1 leaves no current item, so the list opens with nothing picked and SelectedItem stays
  // empty until a choice is made.
  list_->setCurrentRow(-1);
}

void TFA::AdvGlowButton1Click() {
  const auto chosen = list_->selectedItems();
  if (chosen.isEmpty()) return;  // nothing chosen yet: the dialog stays open
  SelectedItem = chosen.first()->text();
  accept();
}

void TFA::AdvGlowButton2Click() { reject(); }

std::optional<QString> ChooseReceiverModel(QWidget* parent) {
  TFA dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.SelectedItem;
}

}  // namespace app

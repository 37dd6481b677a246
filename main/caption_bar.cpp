/*
 * Implements the content panel of a borderless dialog. It fills the dialog, shades a 30-pixel bar
 * with a separator under a bold caption label, and keeps the corner "X" in the bar's top right on
 * every resize. A press inside the bar first asks startSystemMove for a move by the window system.
 * If that fails, mousePressEvent records the grab offset, mouseMoveEvent drags the window, and
 * mouseReleaseEvent stops once no button is held.
 */
#include "main/caption_bar.h"

#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

namespace app {
namespace {

constexpr int kMargin = 12;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 28;
constexpr int kCornerButtonSize = 24;

}  // namespace

bool IsCaptionBarPress(int x, int y, int dialogWidth) {
  // For a dialog 400 wide, presses at x 1 to 399 and y 1 to 29 count.
  return x > 0 && x < dialogWidth && y > 0 && y < kCaptionBarHeight;
}

CaptionPanel::CaptionPanel(const QString& caption, QWidget* parent)
    : QFrame(parent), captionLabel_(new QLabel(caption, this)), cornerButton_(new QPushButton(QStringLiteral("X"), this)) {
  setObjectName(QStringLiteral("AdvPanel1"));
  cornerButton_->setObjectName(QStringLiteral("AdvGlowButton4"));
  cornerButton_->setFlat(true);
  cornerButton_->setFocusPolicy(Qt::NoFocus);
  cornerButton_->setAutoDefault(false);
  setFrameShape(QFrame::Box);
  QFont bold = captionLabel_->font();
  bold.setBold(true);
  captionLabel_->setFont(bold);
  captionLabel_->setGeometry(10, 0, 300, kCaptionBarHeight);
  captionLabel_->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
  // The label lets presses through to the panel, so the whole bar can be grabbed.
  captionLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The default fails when the dialog has no native window yet (a null handle) or when the
  // platform refuses the move.
  startSystemMove = [](QWindow* window) { return window && window->startSystemMove(); };
}

void CaptionPanel::Fill(QDialog* dialog, QSize size) {
  auto* layout = new QVBoxLayout(dialog);
  // With zero margins the panel covers the dialog exactly, so its coordinates are the dialog's,
  // which mousePressEvent relies on.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(this);
  dialog->setFixedSize(size);
  resize(size);
}

void CaptionPanel::PlaceCommandButtons(QPushButton* first, QPushButton* second) const {
  const int top = height() - kMargin - kButtonHeight;
  second->setGeometry(width() - kMargin - kButtonWidth, top, kButtonWidth, kButtonHeight);
  // In a 400-wide panel, `second` starts at x 400 − 12 − 88 = 300 and `first` at 300 − 6 − 88 =
  // 206. Both sit 40 pixels above the bottom.
  first->setGeometry(second->x() - kMargin / 2 - kButtonWidth, top, kButtonWidth, kButtonHeight);
  // Neither button becomes the dialog's default merely by having focus.
  first->setAutoDefault(false);
  second->setAutoDefault(false);
}

void CaptionPanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // The inset is (30 − 24) / 2 = 3, so in a 400-wide panel the button sits at x 372, y 3.
  const int inset = (kCaptionBarHeight - kCornerButtonSize) / 2;
  cornerButton_->setGeometry(width() - inset - kCornerButtonSize - 1, inset, kCornerButtonSize, kCornerButtonSize);
}

void CaptionPanel::mousePressEvent(QMouseEvent* event) {
  QWidget* dialog = window();
  const QPoint at = event->position().toPoint();
  // Panel coordinates are tested against the dialog's width; the two coincide because Fill makes
  // the panel the whole dialog.
  if (!IsCaptionBarPress(at.x(), at.y(), dialog->width())) {
    QFrame::mousePressEvent(event);
    return;
  }
  event->accept();
  // Once the window system owns the move, the panel tracks nothing further.
  if (startSystemMove && startSystemMove(dialog->windowHandle())) return;
  manualMove_ = true;
  // The offset is taken from the frame's corner, the same point move() positions, so the dialog
  // stays under the cursor at the spot where it was grabbed.
  grabOffset_ = event->globalPosition().toPoint() - dialog->frameGeometry().topLeft();
}

void CaptionPanel::mouseMoveEvent(QMouseEvent* event) {
  if (!manualMove_) {
    QFrame::mouseMoveEvent(event);
    return;
  }
  window()->move(event->globalPosition().toPoint() - grabOffset_);
  event->accept();
}

void CaptionPanel::mouseReleaseEvent(QMouseEvent* event) {
  // The move ends only when every button is up, so releasing one of two held buttons continues the
  // drag.
  if (manualMove_ && event->buttons() == Qt::NoButton) manualMove_ = false;
  QFrame::mouseReleaseEvent(event);
}

void CaptionPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  // The bar starts inside the frame border and ends on row 29, so its separator line lies on the
  // last row that still counts as the caption.
  const QRect bar(frameWidth(), frameWidth(), width() - 2 * frameWidth(), kCaptionBarHeight - frameWidth());
  painter.fillRect(bar, palette().color(QPalette::Midlight));
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawLine(bar.bottomLeft(), bar.bottomRight());
}

}  // namespace app

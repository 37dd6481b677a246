#pragma once
// The content panel of a borderless dialog. Its top 30 pixels act as the window's caption: a press
// there, with any button, lets the window system move the dialog as if its title bar were grabbed.

#include <QFrame>
#include <QPoint>

#include <functional>

class QDialog;
class QLabel;
class QPushButton;
class QWindow;

namespace app {

inline constexpr int kCaptionBarHeight = 30;

// Both bounds are excluded: a press on the panel's top row (y = 0) or on the row just under the bar
// (y = 30) does not move the dialog, nor one on its left or right edge.
bool IsCaptionBarPress(int x, int y, int dialogWidth);

class CaptionPanel : public QFrame {
  Q_OBJECT
 public:
  // `caption`: the text of the bar, shown in bold.
  explicit CaptionPanel(const QString& caption, QWidget* parent = nullptr);

  QLabel* CaptionLabel() const { return captionLabel_; }
  // The "X" in the bar's right corner (named "AdvGlowButton4", as in both dialogs).
  QPushButton* CornerButton() const { return cornerButton_; }

  // Makes the panel the whole content of `dialog`, which keeps `size`.
  void Fill(QDialog* dialog, QSize size);
  // Puts two command buttons side by side in the bottom right corner, `second` rightmost.
  void PlaceCommandButtons(QPushButton* first, QPushButton* second) const;

  // Starts the window system's own move of the dialog; false when the platform cannot, in which
  // case the panel follows the mouse itself until the button is released. Tests replace it.
  std::function<bool(QWindow*)> startSystemMove;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* captionLabel_;
  QPushButton* cornerButton_;
  bool manualMove_ = false;
  QPoint grabOffset_;  // from the dialog's top-left corner to the mouse, in global pixels
};

}  // namespace app

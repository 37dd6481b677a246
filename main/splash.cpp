#include "main/splash.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSplashScreen>
#include <QTimer>

namespace app {
namespace {

constexpr int kTimeoutMs = 3000;
constexpr int kFadeMs = 300;

// The picture is drawn here rather than shipped as a file, so the program needs no image asset.
QPixmap SplashPicture() {
  QPixmap pixmap(520, 300);
  pixmap.fill(QColor(0x1f, 0x4e, 0x79));
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(255, 255, 255, 60), 2));
  for (int r = 40; r < 400; r += 40) p.drawEllipse(QPoint(430, 230), r, r);
  p.setPen(Qt::white);
  QFont title(QStringLiteral("NanumGothic"));
  title.setPixelSize(34);
  title.setBold(true);
  p.setFont(title);
  p.drawText(QRect(30, 80, 460, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("GNSS 지적측량 성과작성"));
  QFont sub(QStringLiteral("NanumGothic"));
  sub.setPixelSize(17);
  p.setFont(sub);
  p.drawText(QRect(30, 140, 460, 30), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("실시간 이동측량 관측기록부 · 결과부 · 지적위성측량부"));
  return pixmap;
}

// The picture stays on top, so a box that needs the user (a file on the command line that fails to
// read, say) would stand behind it: the picture goes at once when a modal window shows.
class GiveWayToModalWindows : public QObject {
 public:
  explicit GiveWayToModalWindows(QSplashScreen* splash) : QObject(splash), splash_(splash) {
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched != splash_) {
      const auto* widget = qobject_cast<QWidget*>(watched);
      if (widget && widget->isWindow() && widget->isModal()) splash_->close();
    }
    return false;
  }

 private:
  QSplashScreen* splash_;
};

}  // namespace

void ShowSplash() {
  auto* splash = new QSplashScreen(SplashPicture(), Qt::WindowStaysOnTopHint);
  splash->setAttribute(Qt::WA_DeleteOnClose);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    splash->move(area.center() - splash->rect().center());
  }
  new GiveWayToModalWindows(splash);
  splash->setWindowOpacity(0.0);
  splash->show();
  auto* fadeIn = new QPropertyAnimation(splash, "windowOpacity", splash);
  fadeIn->setDuration(kFadeMs);
  fadeIn->setStartValue(0.0);
  fadeIn->setEndValue(1.0);
  fadeIn->start(QAbstractAnimation::DeleteWhenStopped);
  QTimer::singleShot(kTimeoutMs, splash, [splash] {
    auto* fadeOut = new QPropertyAnimation(splash, "windowOpacity", splash);
    fadeOut->setDuration(kFadeMs);
    fadeOut->setStartValue(splash->windowOpacity());
    fadeOut->setEndValue(0.0);
    QObject::connect(fadeOut, &QPropertyAnimation::finished, splash, &QWidget::close);
    fadeOut->start(QAbstractAnimation::DeleteWhenStopped);
  });
}

}  // namespace app

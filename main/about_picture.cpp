/*
 * Paints the about box picture at run time instead of loading a file. Banner draws a rounded
 * gradient field, a globe with meridians and parallels, a tilted dashed orbit with three satellite
 * shapes, and two lines of Korean text. AboutPicture stacks that banner over a vertically mirrored
 * copy of itself whose opacity fades downward. Both images are premultiplied ARGB buffers of size
 * × ratio device pixels that carry the ratio, so all drawing is in logical pixels.
 */
#include "main/about_picture.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace app {
namespace {

// The banner itself: a night-blue field, an orbit with three satellites over a globe, the name.
QImage Banner(QSize size, qreal ratio) {
  // The buffer holds device pixels, and the ratio set next lets every coordinate below stay
  // logical: a 400×150 banner at ratio 2 is an 800×300 buffer painted as 400×150.
  QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  // Starting transparent keeps the corners outside the rounded frame see-through.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(QPointF(0, 0), QSizeF(size));

  QLinearGradient sky(r.topLeft(), r.bottomRight());
  sky.setColorAt(0.0, QColor(16, 42, 82));
  sky.setColorAt(1.0, QColor(18, 110, 130));
  QPainterPath frame;
  frame.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  p.fillPath(frame, sky);

  // The globe sits at a quarter of the width and 55% of the height, with a radius of 28% of the
  // height: a 150-high banner gives radius 42 centred at y 82.5.
  const QPointF globe(r.width() * 0.25, r.height() * 0.55);
  const qreal radius = r.height() * 0.28;
  // The gradient's centre is shifted up and left by 0.3 radius and reaches 1.3 radii, so the dark
  // colour lies along the lower right rim.
  QRadialGradient sea(globe - QPointF(radius * 0.3, radius * 0.3), radius * 1.3);
  sea.setColorAt(0.0, QColor(120, 200, 230));
  sea.setColorAt(1.0, QColor(20, 70, 120));
  p.setPen(Qt::NoPen);
  p.setBrush(sea);
  p.drawEllipse(globe, radius, radius);
  p.setPen(QPen(QColor(255, 255, 255, 90), 1.2));
  p.setBrush(Qt::NoBrush);
  // There are two meridian ellipses with horizontal radii r/3 and 2r/3 at full height, and three
  // parallels at vertical offsets −r/2.2, 0 and +r/2.2, each a full diameter long.
  for (int i = 1; i <= 2; ++i) p.drawEllipse(globe, radius * i / 3.0, radius);
  for (int i = -1; i <= 1; ++i) p.drawLine(QPointF(globe.x() - radius, globe.y() + i * radius / 2.2),
                                           QPointF(globe.x() + radius, globe.y() + i * radius / 2.2));

  // save/restore confine the translation and rotation to the orbit, so the text below is laid out
  // in plain banner coordinates.
  p.save();
  p.translate(globe);
  // Qt's y axis points down, so −18 tilts the orbit ellipse (1.45r by 0.6r) counter-clockwise on
  // screen.
  p.rotate(-18);
  p.setPen(QPen(QColor(255, 220, 120, 200), 1.6, Qt::DashLine));
  p.drawEllipse(QPointF(0, 0), radius * 1.45, radius * 0.6);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 230, 150));
  // Three satellites on the orbit: a body between two solar panels.
  for (const qreal angle : {200.0, 290.0, 20.0}) {
    const qreal rad = qDegreesToRadians(angle);
    // Each point is the ellipse's parametric point in the rotated frame: 290° gives cos ≈ 0.342
    // and sin ≈ −0.940, so (0.50r, −0.56r), which lies above the centre because y grows downward.
    const QPointF at(radius * 1.45 * std::cos(rad), radius * 0.6 * std::sin(rad));
    // The body is 12×8 centred on the point and spans x −6 to 6. The panels, each 9×4, span −17 to
    // −8 and 8 to 17, which leaves a 2-pixel gap on each side. These sizes are fixed logical
    // pixels and do not scale with the banner.
    p.drawRect(QRectF(at - QPointF(6, 4), QSizeF(12, 8)));
    p.drawRect(QRectF(at - QPointF(17, 2), QSizeF(9, 4)));
    p.drawRect(QRectF(at + QPointF(8, -2), QSizeF(9, 4)));
  }
  p.restore();

  QFont title(QStringLiteral("NanumGothic"));
  // The title is 11% of the banner height: 150 gives qRound(16.5) = 17 pixels.
  title.setPixelSize(qRound(r.height() * 0.11));
  title.setBold(true);
  p.setFont(title);
  p.setPen(Qt::white);
  // The area starts at 47% of the width and runs from 22% to 52% of the height. The title is
  // bottom-aligned inside it, so its last line ends on the area's bottom edge, and the subtitle
  // starts 8 pixels below that edge.
  const QRectF textArea(r.width() * 0.47, r.height() * 0.22, r.width() * 0.5, r.height() * 0.3);
  p.drawText(textArea, Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, QStringLiteral("GNSS 지적측량\n성과작성"));
  QFont subtitle = title;
  subtitle.setBold(false);
  subtitle.setPixelSize(qRound(r.height() * 0.055));
  p.setFont(subtitle);
  p.setPen(QColor(220, 235, 245));
  p.drawText(QRectF(textArea.left(), textArea.bottom() + 8, textArea.width(), r.height() * 0.2),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             QStringLiteral("실시간 이동측량 관측기록부 · 결과부"));
  return image;
}

}  // namespace

QPixmap AboutPicture(QSize size, qreal devicePixelRatio) {
  // Three quarters banner, one quarter its reflection.
  const int bannerHeight = size.height() * 3 / 4;
  const QSize bannerSize(size.width(), bannerHeight);
  const QImage banner = Banner(bannerSize, devicePixelRatio);

  QImage picture(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(devicePixelRatio);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.drawImage(QPointF(0, 0), banner);

  const int reflectionHeight = size.height() - bannerHeight - 2;
  // A vertical flip puts the banner's bottom edge at the top of the reflection, as a mirror below
  // it would show.
  QImage reflection = banner.mirrored(false, true);
  QPainter fade(&reflection);
  // DestinationIn scales each existing pixel by the source alpha. The top row keeps 110/255 of its
  // opacity, and this falls to none at reflectionHeight. The pad spread leaves every row below
  // that fully cleared.
  fade.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  QLinearGradient alpha(QPointF(0, 0), QPointF(0, reflectionHeight));
  alpha.setColorAt(0.0, QColor(0, 0, 0, 110));
  alpha.setColorAt(1.0, QColor(0, 0, 0, 0));
  fade.fillRect(QRectF(0, 0, size.width(), bannerHeight), alpha);
  // The fade painter is finished before its image is used as a source for the next drawImage.
  fade.end();
  // The source rectangle is given in the reflection's device pixels, hence the multiplication by
  // the ratio; only its top reflectionHeight logical rows are drawn under the gap.
  p.drawImage(QPointF(0, bannerHeight + 2), reflection, QRectF(0, 0, size.width() * devicePixelRatio,
                                                               reflectionHeight * devicePixelRatio));
  p.end();
  return QPixmap::fromImage(picture);
}

}  // namespace app

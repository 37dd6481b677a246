#pragma once
// The picture of the about box, painted rather than shipped: a banner with the program's name over a
// fading mirror image of itself.

#include <QPixmap>
#include <QSize>

namespace app {

QPixmap AboutPicture(QSize size, qreal devicePixelRatio = 1.0);

}  // namespace app

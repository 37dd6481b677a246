/*
 * Paints a test figure onto a fresh white RGB32 image, collects its non-white pixels as a set of
 * (x, y) pairs, and builds expected sets from straight runs and unions so tests can compare them
 * exactly; Picture turns an area into text for failure messages.
 */
#pragma once
// Images and pixel sets for the overlay tests: everything is painted with antialiasing off on a white
// image, and a pixel counts as painted when it is not white.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace overlay_test {

using PixelSet = std::set<std::pair<int, int>>;

inline QImage Paint(QSize size, const std::function<void(QPainter&)>& paint) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  paint(painter);
  // Ends the painter so all painting is finished on the image before it is returned.
  painter.end();
  return image;
}

inline bool IsPainted(const QImage& image, int x, int y) {
  // Coordinates outside the image count as blank instead of being read.
  return image.rect().contains(x, y) && image.pixel(x, y) != QColor(Qt::white).rgb();
}

inline PixelSet PaintedPixels(const QImage& image) {
  PixelSet out;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (IsPainted(image, x, y)) out.emplace(x, y);
    }
  }
  return out;
}

inline QRect PaintedBounds(const QImage& image) {
  QRect bounds;
  // The default QRect is null, so an image with no painted pixels yields a null rectangle.
  for (const auto& [x, y] : PaintedPixels(image)) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

inline PixelSet Pixels(std::initializer_list<std::pair<int, int>> pixels) { return PixelSet(pixels); }

inline PixelSet Steps(int x, int y, int dx, int dy, int n) {
  PixelSet out;
  // Example: Steps(91, 191, 1, 0, 18) gives x 91 to 108 on row 191, including the start.
  for (int i = 0; i < n; ++i) out.emplace(x + i * dx, y + i * dy);
  return out;
}

inline PixelSet Union(std::initializer_list<PixelSet> sets) {
  PixelSet out;
  for (const PixelSet& s : sets) out.insert(s.begin(), s.end());
  return out;
}

inline std::string Picture(const QImage& image, const QRect& area) {
  std::string out;
  // Each row starts with its number and a tab; bottom and right are inclusive.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    out += std::to_string(y) + "\t";
    for (int x = area.left(); x <= area.right(); ++x) out += IsPainted(image, x, y) ? '#' : '.';
    out += '\n';
  }
  return out;
}

}  // namespace overlay_test

/*
 * Paints the scale bar and the grid into small images and checks which pixels come out, and tests
 * the helpers that pick the bar's length and format the grid labels. Every view comes from
 * ViewMapping::Uniform. MeasuringPerBar also replaces the mapping's pixel-to-length function, so a
 * 35-pixel stretch measures exactly the length a case asks for.
 */
#include "frame/view_decorations.h"

#include "frame/view_mapping.h"
#include "overlay_test_support.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>

namespace {

using overlay_test::IsPainted;
using overlay_test::Paint;
using overlay_test::PaintedPixels;

// The view has 35 / unitsPer35Pixels pixels per unit, and the replaced function truncates the
// pixels first: with 4321, 35 pixels measure 4321 units.
frame::ViewMapping MeasuringPerBar(double unitsPer35Pixels) {
  frame::ViewMapping view = frame::ViewMapping::Uniform(35.0 / unitsPer35Pixels, 0, 0);
  view.pixelsToDrawingLength = [=](double pixels) { return std::trunc(pixels) / 35.0 * unitsPer35Pixels; };
  return view;
}

TEST(ScaleBar, PicksARoundLengthNearThirtyFivePixels) {
  const struct {
    double measured, expected;
  } cases[] = {{4321, 4000},   {123456, 100000}, {250000, 200000}, {54321, 50000}, {10001, 10000},
               {999, 900},     {150, 100},       {35, 30},         {11, 10},       {10, 10},
               {7.9, 7},       {0.4, 0}};
  frame::ViewDecorations settings;
  // A length of zero lets ScaleBarLengthFor choose. The cases show it keeping only the leading
  // digit of the measured length: 4321 → 4000, 999 → 900, 7.9 → 7, and 0.4 → 0.
  settings.ScaleBarLength = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(frame::ScaleBarLengthFor(MeasuringPerBar(c.measured), settings), c.expected) << c.measured;
  }
  // A nonzero length is returned as set, whatever the view measures.
  settings.ScaleBarLength = 25;
  EXPECT_EQ(frame::ScaleBarLengthFor(MeasuringPerBar(4321), settings), 25);
}

QImage ScaleBarImage(const frame::ViewDecorations& settings) {
  // One pixel per drawing unit, so a bar length in units is also its width in pixels.
  const frame::ViewMapping view = frame::ViewMapping::Uniform(1.0, 0, 300);
  return Paint(QSize(400, 300), [&](QPainter& p) { frame::PaintScaleBar(p, view, QSize(400, 300), settings); });
}

TEST(ScaleBar, ThreeSegmentsInTheBottomLeftCorner) {
  frame::ViewDecorations settings;
  settings.ShowScaleBar = true;  // 20 units at one pixel per unit: segments from columns 50, 70 and 90
  const QImage image = ScaleBarImage(settings);
  // Rows 250 to 254 hold the bar. The outer segments are filled, and the middle one from column 70
  // to 89 is only outlined, so its inside stays unpainted.
  for (int y = 250; y <= 254; ++y) {
    for (int x = 50; x < 110; ++x) {
      const bool middleInside = x > 70 && x < 89 && y > 250 && y < 254;
      EXPECT_EQ(IsPainted(image, x, y), !middleInside) << x << "," << y;
    }
    EXPECT_FALSE(IsPainted(image, 110, y));
    EXPECT_FALSE(IsPainted(image, 49, y));
  }
  for (int x = 50; x < 110; ++x) {
    EXPECT_FALSE(IsPainted(image, x, 255));
  }
  // The label "20M" above the bar, from row 238.
  bool label = false;
  for (int y = 238; y < 250; ++y) {
    for (int x = 50; x < 110; ++x) label = label || IsPainted(image, x, y);
  }
  EXPECT_TRUE(label);
  // Nothing above the label's rows may be painted.
  for (int y = 0; y < 238; ++y) {
    for (int x = 0; x < 400; ++x) ASSERT_FALSE(IsPainted(image, x, y)) << x << "," << y;
  }
}

TEST(ScaleBar, IsLeftOutWhenOffTooShortOrTooLong) {
  const struct {
    bool show;
    double length;
  } cases[] = {{false, 20}, {true, 9}, {true, 201}};
  for (const auto& c : cases) {
    frame::ViewDecorations settings;
    settings.ShowScaleBar = c.show;
    settings.ScaleBarLength = c.length;
    EXPECT_TRUE(PaintedPixels(ScaleBarImage(settings)).empty()) << c.length;
  }
  frame::ViewDecorations half;
  half.ShowScaleBar = true;
  half.ScaleBarLength = 200;  // exactly half the view's width still shows
  EXPECT_FALSE(PaintedPixels(ScaleBarImage(half)).empty());
}

QImage GridImage(const frame::ViewDecorations& settings, double scale) {
  // scale is pixels per drawing unit in a 300 × 200 image.
  const frame::ViewMapping view = frame::ViewMapping::Uniform(scale, 0, 200 / scale);
  return Paint(QSize(300, 200), [&](QPainter& p) { frame::PaintGrid(p, view, QSize(300, 200), settings); });
}

// Grey pixels of a column between the labels along the top and the horizontal line at row 100.
int GreyInColumn(const QImage& image, int x) {
  int n = 0;
  for (int y = 20; y < 100; ++y) n += image.pixel(x, y) == qRgb(0xF0, 0xF0, 0xF0);
  return n;
}

TEST(Grid, LinesEveryStepWithLabels) {
  frame::ViewDecorations settings;
  settings.ShowGrid = true;
  const QImage image = GridImage(settings, 1.0);
  // Lines at drawing x 0, 100 and 200, dotted in the button-face grey.
  EXPECT_GT(GreyInColumn(image, 100), 20);
  EXPECT_GT(GreyInColumn(image, 200), 20);
  // Column 150 falls midway between the lines at x 100 and 200, so it has no grey at all.
  EXPECT_EQ(GreyInColumn(image, 150), 0);
  int greyInRow = 0;
  for (int x = 20; x < 300; ++x) greyInRow += image.pixel(x, 100) == qRgb(0xF0, 0xF0, 0xF0);
  EXPECT_GT(greyInRow, 50);
  // The label of x = 100 at the top, right of its line.
  bool label = false;
  for (int y = 2; y < 18; ++y) {
    // Grey pixels are left out so that the dotted line does not count as the label.
    for (int x = 101; x < 130; ++x) label = label || (IsPainted(image, x, y) && image.pixel(x, y) != qRgb(0xF0, 0xF0, 0xF0));
  }
  EXPECT_TRUE(label);
}

TEST(Grid, LabelsHaveOneOfTenPatterns) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {1234.5, 0, "1235"},
      {-2.25, 1, "-2.3"},
      {0.0625, 3, "0.063"},
      {1.5, 7, "1.5000000"},
      // The two patterns beyond the number formats.
      {1.5, 8, "1.50000000"},
      {1.0 / 3, 9, "0.333333333"},
      {200.123456789, 9, "200.123456789"},
      {0.0009765625, 9, "0.000976563"},
      {-0.0009765625, 9, "-0.000976563"},
      {-0.000000002, 9, "-0.000000002"},
      {-0.0000000001, 9, "0.000000000"},
      // Out of range: held to the nearest pattern.
      {1.5, 10, "1.500000000"},
      {1.5, -1, "2"},
  };
  // Decimals 0 to 9 each have their own pattern and values outside that range are held to 0 or 9.
  // A negative value that rounds to zero is printed without its minus sign: −0.0000000001 at 9
  // decimals gives "0.000000000".
  for (const auto& c : cases) {
    EXPECT_EQ(frame::GridLabel(c.value, c.decimals), QString::fromLatin1(c.text)) << c.value << " " << c.decimals;
  }
}

TEST(Grid, IsLeftOutWhenOffOrTooDense) {
  frame::ViewDecorations off;
  EXPECT_TRUE(PaintedPixels(GridImage(off, 1.0)).empty());
  frame::ViewDecorations dense;
  dense.ShowGrid = true;  // 100 units are 5 pixels at this scale, below the 10 of MinGridPixels
  EXPECT_TRUE(PaintedPixels(GridImage(dense, 0.05)).empty());
  frame::ViewDecorations fine;
  fine.ShowGrid = true;
  fine.GridStepX = 0.5;  // steps below one drawing unit are not painted
  EXPECT_TRUE(PaintedPixels(GridImage(fine, 100.0)).empty());
}

}  // namespace

#include "platform/cad/renderer.h"

#include "platform/cad/aci_colors.h"
#include "platform/cad/cad_fonts.h"
#include "platform/cad/text_metrics.h"

#include <QImage>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace cad {
namespace {

Entity Make(Shape shape, int color = kColorByLayer, const QString& layer = QStringLiteral("0")) {
  Entity e;
  e.shape = std::move(shape);
  e.color = color;
  e.layer = layer;
  return e;
}

ViewTransform At(double scale, double ox, double oy) { return ViewTransform{scale, scale, ox, oy}; }

QImage Render(const Drawing& d, const ViewTransform& t, QSize size = {300, 120}, bool antialias = false) {
  QImage img(size, QImage::Format_ARGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, antialias);
  p.setRenderHint(QPainter::TextAntialiasing, antialias);
  RenderDrawing(p, d, t);
  return img;
}

bool Ink(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 160; }

int InkOnRow(const QImage& img, int y) {
  int n = 0;
  for (int x = 0; x < img.width(); ++x) n += Ink(img, x, y);
  return n;
}

int InkTotal(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y) n += InkOnRow(img, y);
  return n;
}

std::optional<QRect> InkBox(const QImage& img) {
  int l = img.width(), t = img.height(), r = -1, b = -1;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      if (!Ink(img, x, y)) continue;
      l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
    }
  }
  if (r < 0) return std::nullopt;
  return QRect(QPoint(l, t), QPoint(r, b));
}

// How far the ink reaches from left to right, in fractions of a pixel: an edge column's ink counts by
// its darkest pixel, so antialiased edges are not rounded to whole pixels.
double InkSpan(const QImage& img) {
  std::vector<double> column(static_cast<std::size_t>(img.width()), 0.0);
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      column[x] = std::max(column[x], (255 - qGray(img.pixel(x, y))) / 255.0);
    }
  }
  constexpr double kFaint = 0.05;
  const auto first = std::find_if(column.begin(), column.end(), [](double c) { return c > kFaint; });
  const auto last = std::find_if(column.rbegin(), column.rend(), [](double c) { return c > kFaint; });
  if (first == column.end()) return 0.0;
  const double left = (first - column.begin()) + 1.0 - *first;
  const double right = (column.rend() - last - 1) + *last;
  return right - left;
}

TEST(RendererTest, AHundredUnitLineAtTwoPixelsPerUnitCoversTwoHundredPixels) {
  Drawing d;
  d.AddEntity(Make(LineShape{{0, 0, 0}, {100, 0, 0}}));
  const QImage img = Render(d, At(2.0, 10.0, 50.0));
  EXPECT_EQ(InkOnRow(img, 50), 200);
  EXPECT_TRUE(Ink(img, 10, 50));
  EXPECT_TRUE(Ink(img, 209, 50));
  EXPECT_EQ(InkTotal(img), 200);
}

TEST(RendererTest, TextHeightIsTheCapHeight) {
  Drawing d;
  TextShape t;
  t.value = QStringLiteral("HEH");
  t.height = 15.0;  // 30 pixels at 2 pixels per unit
  t.insertion = t.alignment = {0, 0, 0};
  d.AddEntity(Make(t));
  const QImage img = Render(d, At(2.0, 20.0, 80.0), {300, 120}, true);
  const auto box = InkBox(img);
  ASSERT_TRUE(box.has_value());
  EXPECT_NEAR(box->bottom() + 1, 80, 1);  // standing on the baseline
  EXPECT_NEAR(box->height(), 30, 1.5);
  EXPECT_NEAR(box->left(), 20, 4);
}

TEST(RendererTest, CentredHangulTextHasItsInkCentredOnTheAlignmentPoint) {
  for (const char* font : {"굴림", "돋움", "no such font"}) {
    Drawing d;
    d.AddStyle(TextStyle{QString(), QString::fromUtf8(font), QString::fromUtf8(font)});
    TextShape t;
    t.value = QStringLiteral("측량성과");
    t.height = 12.0;
    t.hAlign = kAlignCenter;
    t.vAlign = kAlignVMiddle;
    t.alignment = {50, 20, 0};
    t.style = 0;
    PlaceText(t);
    d.AddEntity(Make(t));
    // (50, 20) lands on the pixel (150, 60).
    const QImage img = Render(d, At(2.0, 50.0, 100.0), {300, 120}, true);
    const auto box = InkBox(img);
    ASSERT_TRUE(box.has_value()) << font;
    EXPECT_NEAR((box->left() + box->right() + 1) / 2.0, 150.0, 2.0) << font;
    EXPECT_NEAR((box->top() + box->bottom() + 1) / 2.0, 60.0, 2.0) << font;
  }
}

// Where each alignment puts the ink of "HEH" (capitals only, no descenders) around its anchor, the
// pixel (150, 60), at a cap height of 30 pixels.
struct AlignCase {
  const char* name;
  std::uint8_t h, v;
  std::function<void(const QRect& ink)> check;
};

class RendererAlignTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(RendererAlignTest, PutsTheInkWhereTheAlignmentSays) {
  const AlignCase& c = GetParam();
  Drawing d;
  TextShape t;
  t.value = QStringLiteral("HEH");
  t.height = 15.0;
  t.hAlign = c.h;
  t.vAlign = c.v;
  if (c.h == kAlignAligned || c.h == kAlignFit) {
    t.insertion = {-40, 0, 0};  // pixel (70, 60)
    t.alignment = {40, 0, 0};   // pixel (230, 60)
  } else {
    t.alignment = {0, 0, 0};
    PlaceText(t);
  }
  d.AddEntity(Make(t));
  const QImage img = Render(d, At(2.0, 150.0, 60.0), {300, 120}, true);
  const auto ink = InkBox(img);
  ASSERT_TRUE(ink.has_value()) << c.name;
  c.check(*ink);
}

const auto kCentreX = [](const QRect& r) { return (r.left() + r.right() + 1) / 2.0; };
const auto kCentreY = [](const QRect& r) { return (r.top() + r.bottom() + 1) / 2.0; };

INSTANTIATE_TEST_SUITE_P(
    Cases, RendererAlignTest,
    ::testing::Values(
        AlignCase{"left baseline", kAlignLeft, kAlignBaseline, [](const QRect& r) {
                    EXPECT_NEAR(r.bottom() + 1, 60, 1);
                    EXPECT_NEAR(r.left(), 150, 4);
                  }},
        AlignCase{"centre baseline", kAlignCenter, kAlignBaseline, [](const QRect& r) {
                    EXPECT_NEAR(kCentreX(r), 150, 2);
                    EXPECT_NEAR(r.bottom() + 1, 60, 1);
                  }},
        AlignCase{"right baseline", kAlignRight, kAlignBaseline, [](const QRect& r) {
                    EXPECT_NEAR(r.right() + 1, 150, 4);
                    EXPECT_NEAR(r.bottom() + 1, 60, 1);
                  }},
        AlignCase{"left middle", kAlignLeft, kAlignVMiddle, [](const QRect& r) {
                    EXPECT_NEAR(kCentreY(r), 60, 1);
                    EXPECT_NEAR(r.height(), 30, 1.5);
                  }},
        AlignCase{"left top", kAlignLeft, kAlignTop, [](const QRect& r) { EXPECT_NEAR(r.top(), 60, 1); }},
        AlignCase{"left bottom", kAlignLeft, kAlignBottom, [](const QRect& r) {
                    // The anchor is the bottom of the descenders, which capitals do not reach.
                    EXPECT_LT(r.bottom() + 1, 60 - 3);
                    EXPECT_GT(r.bottom() + 1, 60 - 15);
                  }},
        AlignCase{"middle", kAlignMiddle, kAlignBaseline, [](const QRect& r) {
                    EXPECT_NEAR(kCentreX(r), 150, 2);
                    EXPECT_NEAR(kCentreY(r), 60, 1);
                  }},
        // Fitted and aligned texts fill the baseline from point to point with their advance, side
        // bearings included, so the ink stays a little inside.
        AlignCase{"fit", kAlignFit, kAlignBaseline, [](const QRect& r) {
                    EXPECT_GE(r.left(), 69);
                    EXPECT_LE(r.right() + 1, 231);
                    EXPECT_GT(r.width(), 130);
                    EXPECT_NEAR(kCentreX(r), 150, 2);
                    EXPECT_NEAR(r.height(), 30, 1.5);
                  }},
        AlignCase{"aligned", kAlignAligned, kAlignBaseline, [](const QRect& r) {
                    EXPECT_GE(r.left(), 69);
                    EXPECT_LE(r.right() + 1, 231);
                    EXPECT_GT(r.width(), 130);
                    EXPECT_GT(r.height(), 31);  // the height follows the width
                    EXPECT_NEAR(r.bottom() + 1, 60, 1);
                  }}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n) if (ch == ' ') ch = '_';
      return n;
    });

TEST(RendererTest, FarAwayGeometryIsClippedNotWrapped) {
  Drawing d;
  d.AddEntity(Make(LineShape{{-1e12, 0, 0}, {1e12, 0, 0}}));          // across the view on row 60
  d.AddEntity(Make(LineShape{{-1e9, -1e9, 0}, {1e9, 1e9, 0}}));       // diagonal through (150, 60)
  d.AddEntity(Make(LineShape{{1e15, 1e15, 0}, {2e15, 1e15, 0}}));     // far outside: nothing
  d.AddEntity(Make(CircleShape{{0, -1e8, 0}, 1e8 + 40}));             // its top runs along row 20
  const QImage img = Render(d, At(1.0, 150.0, 60.0));
  EXPECT_EQ(InkOnRow(img, 60), 300);
  EXPECT_TRUE(Ink(img, 150 + 30, 60 - 30));
  EXPECT_TRUE(Ink(img, 150 - 30, 60 + 30));
  EXPECT_GE(InkOnRow(img, 20) + InkOnRow(img, 19) + InkOnRow(img, 21), 290);
  // Nothing else: the three lines and the circle's top, no stray spans.
  for (int y : {5, 40, 100}) EXPECT_LE(InkOnRow(img, y), 2) << y;
}

TEST(RendererTest, ColoursComeFromTheEntityOrItsLayerAndHiddenLayersAreSkipped) {
  Drawing d;
  d.AddLayer(Layer{QStringLiteral("Green"), 3, false});
  d.AddLayer(Layer{QStringLiteral("Off"), -1, false});
  d.AddLayer(Layer{QStringLiteral("Frozen"), 1, true});
  d.AddEntity(Make(LineShape{{0, 10, 0}, {100, 10, 0}}, 1));
  d.AddEntity(Make(LineShape{{0, 20, 0}, {100, 20, 0}}, kColorByLayer, QStringLiteral("Green")));
  d.AddEntity(Make(LineShape{{0, 30, 0}, {100, 30, 0}}, kColorBlack, QStringLiteral("Off")));
  d.AddEntity(Make(LineShape{{0, 40, 0}, {100, 40, 0}}, kColorBlack, QStringLiteral("Frozen")));
  d.AddEntity(Make(LineShape{{0, 50, 0}, {100, 50, 0}}, kColorBlack, QStringLiteral("NotInTheTable")));
  const QImage img = Render(d, At(1.0, 0.0, 100.0));
  EXPECT_EQ(img.pixel(50, 90), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(50, 80), AciColor(3));
  EXPECT_EQ(img.pixel(50, 70), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(50, 60), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(50, 50), qRgb(0, 0, 0));
}

TEST(RendererTest, SolidsAreFilledInTheirCornerOrder) {
  Drawing d;
  // Corners in file order: the outline runs 0, 1, 3, 2, so this is a square, not a bow tie.
  d.AddEntity(Make(SolidShape{{Vec3{0, 0, 0}, Vec3{40, 0, 0}, Vec3{0, 40, 0}, Vec3{40, 40, 0}}}));
  const QImage img = Render(d, At(1.0, 10.0, 60.0));
  for (QPoint p : {QPoint(30, 40), QPoint(15, 25), QPoint(45, 25), QPoint(15, 55), QPoint(45, 55)}) {
    EXPECT_TRUE(Ink(img, p.x(), p.y())) << p.x() << "," << p.y();
  }
}

TEST(RendererTest, StretchMapsTheExtentsOntoTheTarget) {
  const Extents page{0, 297, 210, 0};
  const ViewTransform t = StretchTransform(page, QRectF(100, 200, 2100, 2970));
  EXPECT_EQ(t.ToDevice(0, 297), QPointF(100, 200));
  EXPECT_EQ(t.ToDevice(210, 0), QPointF(2200, 3170));
  EXPECT_EQ(t.ToDrawing(QPointF(1150, 1685)), QPointF(105, 148.5));

  Drawing d;
  d.AddEntity(Make(LineShape{{0, 0, 0}, {10, 0, 0}}));
  d.AddEntity(Make(LineShape{{0, 2.5, 0}, {10, 2.5, 0}}));
  d.AddEntity(Make(LineShape{{0, 5, 0}, {10, 5, 0}}));
  QImage img(200, 100, QImage::Format_ARGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    RenderDrawingInto(p, d, QRectF(0, 0, 200, 100));
  }
  EXPECT_EQ(InkOnRow(img, 0), 200);
  EXPECT_EQ(InkOnRow(img, 50), 200);
}

// Texts stretched far beyond what a font engine renders (a width factor up to the largest the reader
// takes, heights of a pixel and less, left, centred and fitted): each paint ends, and the rest of the
// drawing is still painted, on screen and on a printer page.
TEST(RendererTest, TextsOfHugeWidthFactorsNeitherEndThePaintNorHideTheRest) {
  const double factors[] = {1e3, 1e6, std::numeric_limits<double>::max()};
  const double heights[] = {1.0, 0.75, 0.5, 0.25};
  const std::uint8_t alignments[] = {kAlignLeft, kAlignCenter, kAlignFit};
  Drawing d;
  d.AddEntity(Make(LineShape{{0, 0, 0}, {280, 0, 0}}));  // row 60 on screen
  for (double factor : factors) {
    for (double height : heights) {
      for (std::uint8_t align : alignments) {
        TextShape t;
        t.value = QStringLiteral("가나다 ABC");
        t.insertion = {10, 10, 0};
        t.alignment = align == kAlignFit ? Vec3{280, 10, 0} : Vec3{150, 10, 0};
        t.height = height;
        t.widthFactor = factor;
        t.hAlign = align;
        d.AddEntity(Make(t));
      }
    }
  }

  // One that crashed the paint: a Hangul glyph 1.2 pixels high, 865 times as wide.
  TextShape crashed;
  crashed.value = QStringLiteral("가");
  crashed.insertion = {10, 10, 0};
  crashed.height = 1.18;
  crashed.widthFactor = 865;
  d.AddEntity(Make(crashed));

  for (bool antialias : {false, true}) {
    const QImage img = Render(d, At(1.0, 10.0, 60.0), {300, 120}, antialias);
    EXPECT_GE(InkOnRow(img, 60), 270) << antialias;
  }

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The printer's device as a print to a file makes it.
  QPdfWriter printer(dir.filePath(QStringLiteral("page.pdf")));
  printer.setResolution(1200);
  QPainter p(&printer);
  ASSERT_TRUE(p.isActive());
  RenderDrawing(p, d, At(1.0, 100.0, 100.0));  // a text of height 1 is one printer dot high
  EXPECT_TRUE(p.end());
  EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("page.pdf"))).size(), 0);
}

// Where the text metrics say a text's ink lies is where the renderer puts it, whatever the text's
// face, alignment, width factor and turn: the page builders keep their texts clear of the form's own
// texts by it.
TEST(RendererTest, ATextsInkIsWhereTheTextMetricsPlaceIt) {
  struct Case {
    const char* what;
    const char16_t* value;
    std::uint8_t h, v;
    double widthFactor;
    float rotation;
    bool gulim;
  };
  const Case cases[] = {
      {"seal, centred, middle", u"(인)", kAlignCenter, kAlignVMiddle, 1.0, 0.0f, false},
      {"caption, left, baseline", u"측량기정보", kAlignLeft, kAlignBaseline, 1.0, 0.0f, true},
      {"right, top, narrowed", u"관측자 gjpq", kAlignRight, kAlignTop, 0.6, 0.0f, false},
      {"centred, bottom, widened", u"Hy(12)", kAlignCenter, kAlignBottom, 1.5, 0.0f, true},
      {"middle", u"지구명", kAlignMiddle, kAlignBaseline, 1.0, 0.0f, false},
      {"left, baseline, turned", u"보2986", kAlignLeft, kAlignBaseline, 1.0, 30.0f, false},
      {"centred, middle, upright", u"세션", kAlignCenter, kAlignVMiddle, 0.8, 90.0f, true},
      {"aligned", u"검사자", kAlignAligned, kAlignBaseline, 0.7, 0.0f, false},
      {"fit", u"검사자", kAlignFit, kAlignBaseline, 1.0, 0.0f, false},
  };
  constexpr double kPixelsPerUnit = 20.0;
  for (const Case& c : cases) {
    Drawing d;
    d.AddStyle(TextStyle{QString(), QStringLiteral("돋움"), QStringLiteral("돋움")});
    d.AddStyle(TextStyle{QString(), QStringLiteral("굴림"), QStringLiteral("굴림")});
    TextShape t;
    t.value = QString::fromUtf16(c.value);
    t.height = 2.5;
    t.hAlign = c.h;
    t.vAlign = c.v;
    t.widthFactor = c.widthFactor;
    t.rotation = c.rotation;
    t.style = c.gulim ? 1 : 0;
    if (c.h == kAlignAligned || c.h == kAlignFit) {
      t.insertion = {15, 9, 0};
      t.alignment = {27, 11, 0};
    } else {
      t.alignment = {20, 10, 0};
      t.insertion = c.h == kAlignLeft && c.v == kAlignBaseline ? t.alignment : Vec3{};
      PlaceText(t);
    }
    d.AddEntity(Make(t));
    const auto ink = TextInk(d, t);
    ASSERT_TRUE(ink.has_value()) << c.what;
    const QImage img = Render(d, At(kPixelsPerUnit, 0.0, 20.0 * kPixelsPerUnit), {800, 400}, true);
    const auto box = InkBox(img);
    ASSERT_TRUE(box.has_value()) << c.what;
    // In drawing units, within a pixel and a half of the antialiased edge. A turned text's ink is within
    // the turned box of its ink, which is all that is said of it.
    constexpr double kTolerance = 1.5 / kPixelsPerUnit;
    const Extents drawn{box->left() / kPixelsPerUnit, 20.0 - box->top() / kPixelsPerUnit,
                        (box->right() + 1) / kPixelsPerUnit, 20.0 - (box->bottom() + 1) / kPixelsPerUnit};
    const bool turned = c.rotation != 0.0f || c.h == kAlignAligned || c.h == kAlignFit;
    if (!turned || c.rotation == 90.0f) {
      EXPECT_NEAR(drawn.Left, ink->Left, kTolerance) << c.what;
      EXPECT_NEAR(drawn.Right, ink->Right, kTolerance) << c.what;
      EXPECT_NEAR(drawn.Bottom, ink->Bottom, kTolerance) << c.what;
      EXPECT_NEAR(drawn.Top, ink->Top, kTolerance) << c.what;
    } else {
      EXPECT_GE(drawn.Left, ink->Left - kTolerance) << c.what;
      EXPECT_LE(drawn.Right, ink->Right + kTolerance) << c.what;
      EXPECT_GE(drawn.Bottom, ink->Bottom - kTolerance) << c.what;
      EXPECT_LE(drawn.Top, ink->Top + kTolerance) << c.what;
      EXPECT_GT(drawn.Width(), 0.8 * ink->Width()) << c.what;
    }
  }
  // A text without ink has none.
  Drawing d;
  TextShape blank;
  blank.value = QStringLiteral("   ");
  blank.height = 2.5;
  EXPECT_FALSE(TextInk(d, blank).has_value());
  blank.value.clear();
  EXPECT_FALSE(TextInk(d, blank).has_value());
}

// Stretched or squeezed far beyond a font's shapes, a text still shows its ink over the width its
// factor gives it.
TEST(RendererTest, FarStretchedTextsKeepTheirWidth) {
  struct Case {
    double height, widthFactor;
  };
  for (const Case& c : {Case{20, 1}, Case{20, 4}, Case{2, 40}, Case{80, 0.04}}) {
    TextShape t;
    t.value = QStringLiteral("HH");
    t.insertion = {10, 10, 0};
    t.height = c.height;
    t.widthFactor = c.widthFactor;
    Drawing d;
    d.AddEntity(Make(t));
    const auto box = InkBox(Render(d, At(1.0, 0.0, 100.0), {300, 120}, true));
    ASSERT_TRUE(box.has_value()) << c.widthFactor;
    // Two H's are about 1.5 cap heights wide before the factor.
    const double expected = 1.5 * c.height * c.widthFactor;
    EXPECT_NEAR(box->width(), expected, expected * 0.35 + 2) << c.widthFactor;
  }
}

// A text on screen is as long as on paper at the screen's scale, at every zoom: a font engine sets a
// screen's small sizes at whole pixels with advances to match, which made a page's longitudes up to
// a few per cent longer or shorter in the view than in the print.
TEST(RendererTest, ATextOnScreenIsAsLongAsOnPaperAtEveryZoom) {
  TextShape t;
  t.value = QStringLiteral("127°01'32.3256\" 경계보조12");
  t.height = 2.0;  // millimetres, as a book page's table text
  t.insertion = t.alignment = {0, 0, 0};
  Drawing d;
  d.AddStyle(TextStyle{QString(), QStringLiteral("돋움"), QStringLiteral("돋움")});
  t.style = 0;
  d.AddEntity(Make(t));

  // The text on an image of `dpi` at `pixelsPerMm` times `oversampling`, antialiased as the view and
  // the print are, averaged down to `pixelsPerMm`: the print, oversampled about 1200 dpi, so seen
  // with the edges the screen's pixels give it.
  auto image = [&d](double pixelsPerMm, int oversampling, int dpi) {
    const double scale = pixelsPerMm * oversampling;
    QImage img(QSize(40, 6) * std::ceil(pixelsPerMm) * oversampling, QImage::Format_ARGB32_Premultiplied);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    {
      QPainter p(&img);
      p.setRenderHint(QPainter::Antialiasing);
      p.setRenderHint(QPainter::TextAntialiasing);
      RenderDrawing(p, d, At(scale, scale, 4 * scale));
    }
    return oversampling == 1 ? img : img.scaled(img.size() / oversampling, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  };

  // From a page first shown in a small window (a window 900 pixels high shows it at about 2.5 pixels
  // per mm) through the wheel's zoom steps.
  for (double perMm = 1.5; perMm <= 9.0; perMm *= 1.05) {
    const int oversampling = qRound(1200 / 25.4 / perMm);
    const double onPaper = InkSpan(image(perMm, oversampling, 1200));
    ASSERT_GT(onPaper, 20.0 * perMm);
    EXPECT_NEAR(InkSpan(image(perMm, 1, 96)), onPaper, 1.0) << perMm << " pixels per mm";
  }
}

TEST(RendererTest, DrawingFontsMapToTheInstalledKoreanFace) {
  for (const char* name : {"굴림", "돋움", "굴림체", "gulim.ttc", "txt", "", "No Such Face"}) {
    EXPECT_EQ(FontFamilyFor(QString::fromUtf8(name)), QStringLiteral("NanumGothic")) << name;
  }
  // A face installed under the name the drawing gives is used as it is.
  EXPECT_EQ(FontFamilyFor(QStringLiteral("nanumgothiccoding")), QStringLiteral("NanumGothicCoding"));
}

TEST(RendererTest, ColourIndexesBothWays) {
  struct Case {
    QRgb rgb;
    int index;
  };
  for (const Case& c : {Case{qRgb(0, 0, 0), 7}, Case{qRgb(255, 255, 255), 7}, Case{qRgb(255, 0, 0), 1},
                        Case{qRgb(255, 255, 0), 2}, Case{qRgb(0, 255, 0), 3}, Case{qRgb(0, 0, 255), 5},
                        Case{qRgb(250, 2, 1), 1}, Case{qRgb(128, 128, 128), 8}}) {
    EXPECT_EQ(AciFromRgb(c.rgb), c.index) << std::hex << c.rgb;
  }
  EXPECT_EQ(AciColor(7), qRgb(0, 0, 0));
  EXPECT_EQ(AciColor(1), qRgb(255, 0, 0));
  EXPECT_EQ(AciColor(0), qRgb(0, 0, 0));
  EXPECT_EQ(AciColor(256), qRgb(0, 0, 0));
  EXPECT_EQ(AciColor(10), qRgb(255, 0, 0));  // the first of the hue rings is red again
  EXPECT_EQ(AciColor(255), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace cad

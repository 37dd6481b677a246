/*
 * Tests `Drawing` and the text helpers on their own, with no file involved. Layers are looked up
 * and created by name. `ComputeExtents` builds a bounding box from each entity's shape.
 * `PlaceText` moves a text's insertion point from its alignment point. `RemoveEntitiesIf` filters
 * entities and raises the revision counter.
 */
#include "platform/cad/drawing.h"

#include "cad_printers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cad {
namespace {

// Wraps a shape in an entity whose other fields keep their defaults, such as the layer.
Entity Make(Shape shape) {
  Entity e;
  e.shape = std::move(shape);
  return e;
}

TEST(DrawingTest, LayersAreFoundByExactNameAndMadeWhenMissing) {
  Drawing d;
  // Layer "0" exists from the start at index 0; an unknown name gives -1.
  EXPECT_EQ(d.FindLayer(u"0"), 0);
  EXPECT_EQ(d.FindLayer(u"C020"), -1);
  d.LayerByName(QStringLiteral("C020")).color = 3;
  EXPECT_EQ(d.FindLayer(u"C020"), 1);
  // Names match case-sensitively, so `LayerByName` with "c020" makes a third layer, black by
  // default.
  EXPECT_EQ(d.FindLayer(u"c020"), -1);
  EXPECT_EQ(d.LayerByName(QStringLiteral("C020")).color, 3);
  EXPECT_EQ(d.Layers().size(), 2u);
  EXPECT_EQ(d.LayerByName(QStringLiteral("c020")).color, kColorBlack);
  EXPECT_EQ(d.Layers().size(), 3u);
}

struct ExtentsCase {
  const char* name;
  Shape shape;
  // Ordered `Left`, `Top`, `Right`, `Bottom`, with `Top` the larger y.
  Extents expected;
};

class DrawingExtentsTest : public ::testing::TestWithParam<ExtentsCase> {};

TEST_P(DrawingExtentsTest, ComesFromTheEntities) {
  Drawing d;
  d.AddEntity(Make(GetParam().shape));
  const auto e = d.ComputeExtents();
  ASSERT_TRUE(e.has_value());
  EXPECT_NEAR(e->Left, GetParam().expected.Left, 1e-9);
  EXPECT_NEAR(e->Top, GetParam().expected.Top, 1e-9);
  EXPECT_NEAR(e->Right, GetParam().expected.Right, 1e-9);
  EXPECT_NEAR(e->Bottom, GetParam().expected.Bottom, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawingExtentsTest,
    ::testing::Values(
        ExtentsCase{"point", PointShape{{3, 4, 9}}, {3, 4, 3, 4}},
        ExtentsCase{"page border", PolylineShape{{{0, 0, 0}, {210, 0, 0}, {210, 297, 0}, {0, 297, 0}}, true, 0.0},
                    {0, 297, 210, 0}},
        ExtentsCase{"wide polyline", PolylineShape{{{0, 0, 0}, {10, 0, 0}}, false, 2.0}, {-1, 1, 11, -1}},
        ExtentsCase{"circle", CircleShape{{1, 1, 0}, 2}, {-1, 3, 3, -1}},
        ExtentsCase{"quarter arc", ArcShape{{0, 0, 0}, 2, 0, 90}, {0, 2, 2, 0}},
        ExtentsCase{"arc over the x axis", ArcShape{{0, 0, 0}, 1, 315, 45},
                    {std::sqrt(0.5), std::sqrt(0.5), 1, -std::sqrt(0.5)}}),
    [](const auto& info) {
      std::string n = info.param.name;
      // Test names accept only letters, digits and underscores, so spaces become underscores.
      for (char& ch : n) if (ch == ' ') ch = '_';
      return n;
    });

TEST(DrawingTest, AnEmptyDrawingHasNoExtentsAndNotFiniteNumbersDoNotCount) {
  Drawing d;
  EXPECT_FALSE(d.ComputeExtents().has_value());
  // A point with a NaN coordinate is left out of the box, so it adds nothing to the extents.
  d.AddEntity(Make(PointShape{{NAN, 1, 0}}));
  EXPECT_FALSE(d.ComputeExtents().has_value());
  d.AddEntity(Make(PointShape{{5, 6, 0}}));
  EXPECT_EQ(d.ComputeExtents(), (Extents{5, 6, 5, 6}));
}

TEST(DrawingTest, AlignedTextIsPlacedAroundItsAlignmentPoint) {
  TextShape t;
  t.value = QStringLiteral("가나");
  t.height = 10.0;
  t.alignment = {100, 50, 0};
  t.hAlign = kAlignCenter;
  PlaceText(t);
  const double advance = EstimateTextBox(t).advance;
  EXPECT_GT(advance, 0.0);
  // Centred text starts half its advance to the left of the alignment point, and its baseline
  // stays on y = 50.
  EXPECT_NEAR(t.insertion.x, 100 - advance / 2, 1e-9);
  EXPECT_NEAR(t.insertion.y, 50, 1e-9);

  t.hAlign = kAlignRight;
  t.vAlign = kAlignTop;
  t.rotation = 90.0f;
  PlaceText(t);
  EXPECT_NEAR(t.insertion.x, 100 + 10, 1e-9);  // the baseline lies one height to the right, turned up
  EXPECT_NEAR(t.insertion.y, 50 - advance, 1e-9);

  Drawing d;
  d.AddEntity(Make(t));
  const auto e = d.ComputeExtents();
  ASSERT_TRUE(e.has_value());
  // Turned up, the text runs from y = 50 − advance to 50, so its top meets the alignment point.
  EXPECT_NEAR(e->Top, 50, 1e-9);
  EXPECT_LT(e->Left, 100);
}

TEST(DrawingTest, RemovingKeepsTheOrderOfTheRest) {
  Drawing d;
  for (int i = 0; i < 6; ++i) {
    Entity e = Make(PointShape{{double(i), 0, 0}});
    e.layer = i % 2 ? QStringLiteral("A") : QStringLiteral("B");
    d.AddEntity(e);
  }
  const auto before = d.Revision();
  // Layers alternate B and A, so the three points with odd x are removed and x = 0, 2, 4 stay in
  // their first order.
  EXPECT_EQ(d.RemoveEntitiesIf([](const Entity& e) { return e.layer == u"A"; }), 3u);
  EXPECT_GT(d.Revision(), before);
  ASSERT_EQ(d.Entities().size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(std::get<PointShape>(d.Entities()[i].shape).at.x, 2.0 * i);
}

}  // namespace
}  // namespace cad

#pragma once
// The drawing database: layers, text styles and the entities in drawing order. Plain data with a
// revision counter, so a view can tell that its cached picture is stale. No Gui header here: the
// readers, the writer and the edits run without a display.

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace cad {

// Colour numbers of the CAD colour index: 1..255 are colours, 7 is black on a white sheet.
inline constexpr int kColorByBlock = 0;
inline constexpr int kColorByLayer = 256;
inline constexpr int kColorBlack = 7;

// Line weights in hundredths of a millimetre; the negative values defer to the layer or block.
inline constexpr int kLineWeightByLayer = -1;
inline constexpr int kLineWeightByBlock = -2;
inline constexpr int kLineWeightDefault = -3;

struct Vec3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  bool operator==(const Vec3&) const = default;
};

struct Layer {
  QString name;
  int color = kColorBlack;  // negative: the layer is switched off
  bool frozen = false;
  bool operator==(const Layer&) const = default;
};

struct TextStyle {
  QString name;         // may stay empty; the writer names such styles itself
  QString fontName;     // the face the texts of this style are drawn in
  QString primaryFont;  // the font file a CAD program looks for
  double fixedHeight = 0.0;
  double widthFactor = 1.0;
  bool operator==(const TextStyle&) const = default;
};

struct PointShape {
  Vec3 at;
  bool operator==(const PointShape&) const = default;
};

struct LineShape {
  Vec3 start;
  Vec3 end;
  bool operator==(const LineShape&) const = default;
};

struct PolylineShape {
  std::vector<Vec3> vertices;
  bool closed = false;
  double width = 0.0;  // constant width in drawing units
  bool operator==(const PolylineShape&) const = default;
};

struct CircleShape {
  Vec3 center;
  double radius = 0.0;
  bool operator==(const CircleShape&) const = default;
};

struct ArcShape {
  Vec3 center;
  double radius = 0.0;
  double startAngle = 0.0;  // degrees, counter-clockwise from +x
  double endAngle = 0.0;
  bool operator==(const ArcShape&) const = default;
};

// Four corners in the order of the file format: the fill runs 0, 1, 3, 2.
struct SolidShape {
  std::array<Vec3, 4> corners;
  bool operator==(const SolidShape&) const = default;
};

// Horizontal alignments of a text (DXF group 72) and vertical ones (group 73).
inline constexpr std::uint8_t kAlignLeft = 0;
inline constexpr std::uint8_t kAlignCenter = 1;
inline constexpr std::uint8_t kAlignRight = 2;
inline constexpr std::uint8_t kAlignAligned = 3;
inline constexpr std::uint8_t kAlignMiddle = 4;
inline constexpr std::uint8_t kAlignFit = 5;
inline constexpr std::uint8_t kAlignBaseline = 0;
inline constexpr std::uint8_t kAlignBottom = 1;
inline constexpr std::uint8_t kAlignVMiddle = 2;
inline constexpr std::uint8_t kAlignTop = 3;

struct TextShape {
  QString value;
  Vec3 insertion;  // the left end of the baseline; the anchor of left-and-baseline texts
  Vec3 alignment;  // the anchor of every other alignment
  double height = 1.0;  // cap height in drawing units
  float rotation = 0.0f;  // degrees, counter-clockwise
  double widthFactor = 1.0;
  std::uint8_t hAlign = kAlignLeft;
  std::uint8_t vAlign = kAlignBaseline;
  int style = -1;  // index into the drawing's styles; -1 is the standard style
  bool operator==(const TextShape&) const = default;

  bool UsesAlignmentPoint() const { return hAlign != kAlignLeft || vAlign != kAlignBaseline; }
};

using Shape = std::variant<PointShape, LineShape, PolylineShape, CircleShape, ArcShape, SolidShape, TextShape>;

struct Entity {
  Shape shape;
  QString layer = QStringLiteral("0");
  int color = kColorByLayer;
  int lineWeight = kLineWeightByLayer;
  bool operator==(const Entity&) const = default;
};

struct Extents {
  double Left = 0.0;
  double Top = 0.0;
  double Right = 0.0;
  double Bottom = 0.0;
  double Width() const { return Right - Left; }
  double Height() const { return Top - Bottom; }
  bool operator==(const Extents&) const = default;
};

class Drawing {
 public:
  // A new drawing has the layer "0" and nothing else.
  Drawing();

  const std::vector<Layer>& Layers() const { return layers_; }
  // Index of the layer of exactly that name (with case), or -1.
  int FindLayer(QStringView name) const;
  // The layer of that name, made with the defaults when there is none.
  Layer& LayerByName(const QString& name);
  Layer& LayerAt(int index);
  int AddLayer(Layer layer);

  const std::vector<TextStyle>& Styles() const { return styles_; }
  int AddStyle(TextStyle style);

  const std::vector<Entity>& Entities() const { return entities_; }
  void AddEntity(Entity entity);
  Entity& EntityAt(std::size_t index);
  // Removes every entity for which `pred` holds; the others keep their order. Returns the count.
  template <class Pred>
  std::size_t RemoveEntitiesIf(Pred pred) {
    const std::size_t n = std::erase_if(entities_, pred);
    if (n) ++revision_;
    return n;
  }
  void ReserveEntities(std::size_t n) { entities_.reserve(n); }

  // Recomputed from the entities on every call; a drawing without entities has none.
  std::optional<Extents> ComputeExtents() const;

  std::uint64_t Revision() const { return revision_; }

 private:
  std::vector<Layer> layers_;
  std::vector<TextStyle> styles_;
  std::vector<Entity> entities_;
  std::uint64_t revision_ = 0;
};

// The box a text covers in drawing units, from its height and an estimate of its advance: wide
// (Hangul, CJK) characters count one em, others six tenths. Good enough for extents and culling;
// the renderer measures with the real font.
struct TextBox {
  Vec3 origin;       // left end of the baseline
  double advance;    // baseline length
  double angleDeg;   // baseline direction
  double heightScale;  // texts fitted between two points change their height
};
TextBox EstimateTextBox(const TextShape& text);

// Puts the insertion point where the alignment point and the estimated advance place the baseline's
// left end, as a CAD program does when it regenerates an aligned text. Left-and-baseline, aligned
// and fitted texts keep theirs.
void PlaceText(TextShape& text);

// An entity's box in drawing coordinates; nullopt for a shape without points (an empty polyline).
std::optional<Extents> EntityExtents(const Entity& entity);

}  // namespace cad

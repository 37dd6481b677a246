#pragma once
// Overlay items: markers painted over a frame's drawing on every repaint, never part of the drawing,
// its DXF output or its print-out. The frame owns one OverlayItems and paints it after the drawing.

#include <QColor>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace frame {

struct ViewMapping;

// One overlay item. Kind selects the painter ("PT" for a point symbol); the points are in drawing units.
struct TTmpEntity {
  QString Kind;
  QString Label;  // kept with the item; nothing paints or reads it
  QString Param;  // "PT": the symbol kind as a decimal; text kinds: the text; "BMP": the bitmap file
  QString Name;   // what RemoveOverlay looks for
  std::vector<double> X;
  std::vector<double> Y;
  int Count = 0;
  QColor Color = Qt::black;
  int Size = 0;  // "PT": the symbol size in screen pixels

  // n points, all at (0, 0).
  void SetPointCount(int n);
};

// The frame's two lists of items. Items are painted in the order they were added, so a later one lies
// over an earlier one.
class OverlayItems {
 public:
  // Called when the view should be repainted at once; the frame connects it to its view.
  using RepaintRequest = std::function<void()>;

  explicit OverlayItems(RepaintRequest repaint = {});

  void SetRepaintRequest(RepaintRequest repaint);

  // Appends a "PT" item at the drawing point (x, y), easting and northing; size in pixels. A blank name
  // takes the label. No repaint: the callers refresh or fit the view themselves.
  void AddPointMarker(int symbolKind, const QColor& color, double x, double y, int size, const QString& label,
                      const QString& name);

  // Makes room for `n` more painted items, so a big plot's markers are not copied as the list grows.
  void ReserveOverlays(std::size_t n);

  // Appends an item of any kind, as it stands. No repaint.
  void AddOverlay(TTmpEntity item);

  // Removes every item of that name (exactly, with case), or every item for "ALL", and repaints; an empty
  // list is left alone without a repaint.
  void RemoveOverlay(const QString& name);

  // Removes every item of that name as RemoveOverlay does, without the repaint, for a caller that
  // repaints right after: one repaint instead of two.
  void DropOverlay(const QString& name);

  // Empties the painted list and repaints, also when it was empty.
  void ClearOverlays();

  // Empties the second list; it is never painted, so nothing is repainted.
  void ClearSecondaryOverlays();

  const std::vector<TTmpEntity>& Overlays() const { return overlays_; }
  const std::vector<TTmpEntity>& SecondaryOverlays() const { return secondary_; }
  std::vector<TTmpEntity>& SecondaryOverlays() { return secondary_; }

  // Paints every item over the already painted view. An item of an unknown kind, with fewer points than
  // its kind reads or with a parameter that is not a number is skipped; the painter's state is the
  // same after every item.
  void PaintOverlays(QPainter& painter, const ViewMapping& view) const;

 private:
  void Repaint() const;
  void Append(TTmpEntity item);

  RepaintRequest repaint_;
  std::vector<TTmpEntity> overlays_;
  // The symbol kind of each painted item, read from its text once when it was added; none for an
  // item that is not a "PT" or whose text is not a number. Kept in step with overlays_.
  std::vector<std::optional<int>> symbols_;
  // The text of the symbol kind added last, shared by the markers of a plot.
  QString lastSymbolText_;
  int lastSymbol_ = 0;
  std::vector<TTmpEntity> secondary_;
};

// Paints one item through the painter of its kind; see OverlayItems::PaintOverlays.
void PaintOverlayItem(QPainter& painter, const ViewMapping& view, const TTmpEntity& item);

}  // namespace frame

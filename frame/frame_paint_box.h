#pragma once
// The drawing frame: one drawing in a zoomable view, its coordinate conversions, the mouse reported
// to a receiver, the edits the program makes to the drawing (layers, points, texts, placeholder
// texts, emptied layers, DXF output), and the markers painted over it.

#include "frame/frame_messages.h"
#include "frame/overlay_items.h"
#include "frame/print_rect.h"
#include "frame/view_decorations.h"
#include "platform/cad/drawing.h"
#include "platform/cad/drawing_view.h"
#include "platform/ui/message_port.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;

namespace frame {

// The grid and scale-bar settings (ShowGrid, GridStepX, ...) are the frame's own members.
class TframePaintBox : public QWidget, public ViewDecorations {
  Q_OBJECT

 public:
  // The drawing every frame shows before its first LoadDrawing, next to the executable.
  static inline const QString kInitDrawing = QStringLiteral("Init.dll");
  // ZoomExtents enlarges the fitted scale by this factor.
  static constexpr double kZoomExtentsFactor = 1.17;
  // Whole pixels stay within this range, whatever the coordinates.
  static constexpr double kPixelLimit = 1073741824.0;

  // Loads Init.dll from `exeDir` (the executable's folder when empty). A missing or unreadable
  // Init.dll leaves the frame with an empty drawing and is reported once per file and run.
  explicit TframePaintBox(ui::MessagePort& messages, QWidget* parent = nullptr, const QString& exeDir = {});
  ~TframePaintBox() override;

  FrameMessageReceiver* NotifyWindow = nullptr;
  QString LastMouseText;
  int Tag = 0;

  // Painted after the frame's own grid, scale bar and markers on every repaint; empty paints nothing.
  std::function<void(QPainter&)> PaintPass;

  // The view control; null after ReleaseView.
  cad::DrawingView* sgPaintBox() const { return view_; }

  // Reads the file with the reader of its extension and shows it fitted. Throws
  // cad::DrawingLoadError when the file cannot be read; the previous drawing stays then, and the
  // view stays hidden until a later LoadDrawing or SetViewVisible shows it.
  void LoadDrawing(const QString& file);
  // Shows `drawing` fitted as LoadDrawing does, but leaves the view shown or hidden as it is: a page
  // built behind a hidden view is painted once, when the view is shown again, not at every step.
  void SetDrawing(std::unique_ptr<cad::Drawing> drawing);
  void ZoomExtents();
  void FitToSize();
  void SetViewVisible(bool visible);
  void RefreshView();
  // The drawing, or null while the frame holds none.
  cad::Drawing* GetCadImage() const;

  // Whole pixels of a drawing point; px and py are left as they were while the frame holds no drawing.
  void DrawingToScreen(double x, double y, double& px, double& py) const;
  void ScreenToDrawing(double px, double py, double& x, double& y) const;
  double DrawingLengthToPixels(double length) const;
  double PixelsToDrawingLength(double pixels) const;
  // Frees the view; does nothing while NotifyWindow is set.
  void ReleaseView();

  bool GetShowGrid() const { return ShowGrid; }
  bool GetShowScaleBar() const { return ShowScaleBar; }
  double GetScaleBarLength() const { return ScaleBarLength; }

  // Edits of the drawing; each does nothing while the frame holds no drawing, and none repaints.
  void SaveDxf(const QString& file);
  void SetLayerText(const QString& layer, const QString& match, const QString& text);
  void AddLayer(const QString& name, QColor colour);
  void AddPointEntity(QColor colour, int lineWeight, double x, double y, double z, const QString& layer);
  // A width factor below 1 narrows the text about its alignment point, its height kept.
  void AddTextEntity(const QString& text, int hAlign, double x, double y, double z, double height, double rotation,
                     int vAlign, const QString& font, QColor colour, int lineWeight, const QString& layer,
                     double widthFactor = 1.0);
  void DeleteLayerEntities(const QString& layer);
  // The index of the style of that font, or -1 after making one.
  int FindOrCreateStyle(const QString& font);
  static void AddToDrawing(cad::Drawing& converter, cad::Entity entity);

  // Markers over the drawing, never part of it; they outlive LoadDrawing until their owners clear them.
  void AddPointMarker(int symbolKind, const QColor& colour, double x, double y, int size, const QString& label,
                      const QString& name);
  void ReserveOverlays(std::size_t n);
  void RemoveOverlay(const QString& name);
  // Removes them without the repaint, for a caller that refreshes the view right after.
  void DropOverlay(const QString& name);
  void ClearOverlays();
  void ClearSecondaryOverlays();
  const std::vector<TTmpEntity>& Overlays() const { return overlays_.Overlays(); }
  const std::vector<TTmpEntity>& SecondaryOverlays() const { return overlays_.SecondaryOverlays(); }

  // The drawing at 1:1 on `printer` as one job of one page, portrait unless `portrait` is 0; a
  // title that sorts after a blank names the job. Throws PrintRectError before any job starts (no
  // drawing, a busy printer) and PrintError or the renderer's error after; the job is ended then.
  void PrintDrawing(QPrinter& printer, int portrait, const QString& title);
  // Sets the printer's orientation as PrintDrawing does and gives the rectangle PrintDrawing would
  // draw into, in `rect` and as the result. Throws PrintRectError without a drawing.
  PrintRect GetPrintRect(QPrinter& printer, int portrait, PrintRect& rect);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // The paint pass: grid, scale bar and markers over the freshly drawn drawing.
  virtual void sgPaintBoxPaint(QPainter& painter);

 private:
  void sgPaintBoxMouseMove(QPoint pixel, Qt::MouseButtons buttons);
  void sgPaintBoxMouseDown(QPoint pixel, Qt::MouseButton button);
  void sgPaintBoxDblClick(QPoint pixel);
  void FrameResize();

  void Send(int message, const QString& text);
  // "0" for the layer "0" and for a blank name; any other layer is made first.
  QString LayerFor(const QString& layer, QColor colour);

  ui::MessagePort& messages_;
  QPointer<cad::DrawingView> view_;
  OverlayItems overlays_;
};

// A text that sorts before a single blank: empty, or starting with a control character.
bool IsBlank(const QString& text);

}  // namespace frame

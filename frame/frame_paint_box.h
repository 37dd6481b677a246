#pragma once
// The drawing frame: one drawing in a zoomable view, its coordinate conversions, the mouse reported
// to a receiver, and the edits the program makes to the drawing (layers, points, texts, placeholder
// texts, emptied layers, DXF output).

#include "frame/frame_messages.h"
#include "platform/cad/drawing.h"
#include "platform/cad/drawing_view.h"
#include "platform/ui/message_port.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

class QPainter;

namespace frame {

class TframePaintBox : public QWidget {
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

  bool ShowGrid = false;
  bool ShowScaleBar = false;
  double ScaleBarLength = 20.0;
  double MinGridPixels = 10.0;
  double MinScaleBarPixels = 10.0;
  double GridStepX = 100.0;
  double GridStepY = 100.0;
  double GridLabelDivisorX = 1.0;
  double GridLabelDivisorY = 1.0;
  std::int32_t GridLabelDecimalsX = 0;
  std::int32_t GridLabelDecimalsY = 0;
  FrameMessageReceiver* NotifyWindow = nullptr;
  QString LastMouseText;
  int Tag = 0;

  // Painted over the drawing on every repaint of the view; empty paints nothing.
  std::function<void(QPainter&)> PaintPass;

  // The view control; null after ReleaseView.
  cad::DrawingView* sgPaintBox() const { return view_; }

  // Reads the file with the reader of its extension and shows it fitted. Throws
  // cad::DrawingLoadError when the file cannot be read; the previous drawing stays then, and the
  // view stays hidden until a later LoadDrawing or SetViewVisible shows it.
  void LoadDrawing(const QString& file);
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
  void AddTextEntity(const QString& text, int hAlign, double x, double y, double z, double height, double rotation,
                     int vAlign, const QString& font, QColor colour, int lineWeight, const QString& layer);
  void DeleteLayerEntities(const QString& layer);
  // The index of the style of that font, or -1 after making one.
  int FindOrCreateStyle(const QString& font);
  static void AddToDrawing(cad::Drawing& converter, cad::Entity entity);

 protected:
  void resizeEvent(QResizeEvent* event) override;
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
};

// A text that sorts before a single blank: empty, or starting with a control character.
bool IsBlank(const QString& text);

}  // namespace frame

/*
 * A widget that shows a CAD drawing in a view filling it. It paints grid, scale bar, overlays and
 * an optional pass on top, and edits the drawing's layers, points and texts. Mouse events of the
 * view become drawing coordinates and reach NotifyWindow as "x,y,tag" messages. A method that
 * needs the view or its drawing returns early without them, so calls after ReleaseView do nothing.
 */
#include "frame/frame_paint_box.h"

#include "frame/frame_view_mapping.h"
#include "frame/template_format.h"
#include "platform/cad/aci_colors.h"
#include "platform/cad/drawing_formats.h"
#include "platform/cad/dxf_writer.h"
#include "platform/cad/load_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace frame {
namespace {

double WholePixel(double v) {
  if (std::isnan(v)) return 0.0;
  return std::clamp(std::round(v), -TframePaintBox::kPixelLimit, TframePaintBox::kPixelLimit);
}

// trunc of a pixel given as a real, without the undefined conversion of a huge or NaN value.
double TruncPixel(double v) {
  if (std::isnan(v)) return 0.0;
  // Clamps before truncating, so -3.7 becomes -3.
  return std::trunc(std::clamp(v, -TframePaintBox::kPixelLimit, TframePaintBox::kPixelLimit));
}

// Four frames load the same Init.dll; one message about it is enough.
bool FirstReportOf(const QString& path) {
  // Shared by every frame in the process, so each path is reported once for the program's life.
  static QSet<QString> reported;
  if (reported.contains(path)) return false;
  reported.insert(path);
  return true;
}

}  // namespace

// Blank means empty or starting with a character below the space, whatever follows.
bool IsBlank(const QString& text) { return text.isEmpty() || text.front().unicode() < u' '; }

TframePaintBox::TframePaintBox(ui::MessagePort& messages, QWidget* parent, const QString& exeDir)
    : QWidget(parent), messages_(messages) {
  RegisterTemplateDrawingFormat();
  resize(320, 240);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  view_ = new cad::DrawingView(this);
  view_->setGeometry(rect());
  view_->SetRectZooming(true);
  view_->SetWheelZooming(true);
  connect(view_, &cad::DrawingView::MouseMoved, this, &TframePaintBox::sgPaintBoxMouseMove);
  connect(view_, &cad::DrawingView::MousePressed, this, &TframePaintBox::sgPaintBoxMouseDown);
  connect(view_, &cad::DrawingView::DoubleClicked, this, &TframePaintBox::sgPaintBoxDblClick);
  connect(view_, &cad::DrawingView::Resized, this, &TframePaintBox::FrameResize);
  // The view calls back into sgPaintBoxPaint to draw on itself, and overlay changes ask for a
  // repaint through RefreshView.
  view_->SetOverlayPainter([this](QPainter& p) { sgPaintBoxPaint(p); });
  overlays_.SetRepaintRequest([this] { RefreshView(); });

  // An empty exeDir falls back to the application's directory.
  const QString dir = exeDir.isEmpty() ? QCoreApplication::applicationDirPath() : exeDir;
  const QString init = QDir(dir).filePath(kInitDrawing);
  try {
    view_->SetDrawing(cad::ReadDrawingFile(init));
  } catch (const cad::DrawingLoadError& e) {
    view_->SetDrawing(std::make_unique<cad::Drawing>());
    if (FirstReportOf(init)) {
      messages_.Warning(QStringLiteral("기본 도면을 읽을 수 없어 빈 도면으로 시작합니다.\n\n") + e.Message());
    }
  }
  view_->update();
}

TframePaintBox::~TframePaintBox() {
  // The view outlives this part of the frame for a moment; it must not paint through it.
  if (view_) view_->SetOverlayPainter({});
}

void TframePaintBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (view_) view_->setGeometry(rect());
}

void TframePaintBox::FrameResize() {}

void TframePaintBox::sgPaintBoxPaint(QPainter& painter) {
  if (!view_) return;
  // The order is the layering: grid first, then scale bar and overlays, with the PaintPass
  // callback last, on top.
  const ViewMapping mapping = FrameViewMapping(*this);
  PaintGrid(painter, mapping, view_->size(), *this);
  if (ShowScaleBar) PaintScaleBar(painter, mapping, view_->size(), *this);
  overlays_.PaintOverlays(painter, mapping);
  if (PaintPass) PaintPass(painter);
}

void TframePaintBox::AddPointMarker(int symbolKind, const QColor& colour, double x, double y, int size,
                                    const QString& label, const QString& name) {
  overlays_.AddPointMarker(symbolKind, colour, x, y, size, label, name);
}

void TframePaintBox::ReserveOverlays(std::size_t n) { overlays_.ReserveOverlays(n); }

void TframePaintBox::RemoveOverlay(const QString& name) { overlays_.RemoveOverlay(name); }

void TframePaintBox::DropOverlay(const QString& name) { overlays_.DropOverlay(name); }

void TframePaintBox::ClearOverlays() { overlays_.ClearOverlays(); }

void TframePaintBox::ClearSecondaryOverlays() { overlays_.ClearSecondaryOverlays(); }

cad::Drawing* TframePaintBox::GetCadImage() const { return view_ ? view_->GetDrawing() : nullptr; }

void TframePaintBox::LoadDrawing(const QString& file) {
  if (!view_) return;
  // The view is hidden while the drawing is read and fitted. A load error is not caught here and
  // reaches the caller.
  view_->hide();
  SetDrawing(cad::ReadDrawingFile(file));
  view_->show();
}

void TframePaintBox::SetDrawing(std::unique_ptr<cad::Drawing> drawing) {
  if (!view_) return;
  view_->SetDrawing(std::move(drawing));
  ZoomExtents();
}

void TframePaintBox::ZoomExtents() {
  if (!GetCadImage()) return;
  view_->FitToSize();
  // After fitting, the scale is multiplied by kZoomExtentsFactor, and repaint draws at once rather
  // than on a later event.
  view_->SetScale(view_->Scale() * kZoomExtentsFactor);
  view_->repaint();
}

void TframePaintBox::FitToSize() {
  if (!GetCadImage()) return;
  view_->FitToSize();
}

void TframePaintBox::SetViewVisible(bool visible) {
  if (view_) view_->setVisible(visible);
}

void TframePaintBox::RefreshView() {
  if (view_) view_->repaint();
}

void TframePaintBox::DrawingToScreen(double x, double y, double& px, double& py) const {
  // Without a drawing, px and py keep the values the caller gave them.
  if (!GetCadImage()) return;
  const QPointF p = view_->DrawingToPixel(x, y);
  px = WholePixel(p.x());
  py = WholePixel(p.y());
}

void TframePaintBox::ScreenToDrawing(double px, double py, double& x, double& y) const {
  if (!view_) return;
  const QPointF q = view_->PixelToDrawing(QPointF(TruncPixel(px), TruncPixel(py)));
  x = q.x();
  y = q.y();
}

double TframePaintBox::DrawingLengthToPixels(double length) const {
  if (!GetCadImage()) return 0.0;
  // The length is measured along x, as the distance between the whole pixels of (0,0) and
  // (length,0), so the result is a whole number too.
  const double p0 = WholePixel(view_->DrawingToPixel(0.0, 0.0).x());
  const double p1 = WholePixel(view_->DrawingToPixel(length, 0.0).x());
  return std::abs(p1 - p0);
}

double TframePaintBox::PixelsToDrawingLength(double pixels) const {
  if (!view_) return 0.0;
  // The reverse measures along y: the drawing distance between pixel row 0 and the truncated pixel
  // count.
  const QPointF q0 = view_->PixelToDrawing(QPointF(0.0, 0.0));
  const QPointF q1 = view_->PixelToDrawing(QPointF(0.0, TruncPixel(pixels)));
  return std::abs(q1.y() - q0.y());
}

void TframePaintBox::ReleaseView() {
  // Nothing is released while a NotifyWindow is set.
  if (NotifyWindow) return;
  ClearOverlays();
  ClearSecondaryOverlays();
  // view_ is set to null after the delete, and every other method checks it.
  delete view_.data();
  view_ = nullptr;
}

void TframePaintBox::Send(int message, const QString& text) {
  // Without a receiver the message is dropped. With one, it has been handled by the time Send
  // returns.
  if (NotifyWindow) NotifyWindow->FrameMessage(message, text);
}

void TframePaintBox::sgPaintBoxMouseMove(QPoint pixel, Qt::MouseButtons buttons) {
  if (!GetCadImage()) return;
  const QPointF p = view_->PixelToDrawing(pixel);
  // The text is kept so that a double-click can send the point of the last move or press.
  LastMouseText = MouseText(p.x(), p.y(), Tag);
  // Moving with the left button held is reported as a drag.
  Send(buttons.testFlag(Qt::LeftButton) ? VIEW_MOUSEDRAG : VIEW_MOUSEMOVE, LastMouseText);
}

void TframePaintBox::sgPaintBoxMouseDown(QPoint pixel, Qt::MouseButton button) {
  if (!GetCadImage()) return;
  const QPointF p = view_->PixelToDrawing(pixel);
  LastMouseText = MouseText(p.x(), p.y(), Tag);
  // A right press is VIEW_RMOUSEDOWN, and every other button is VIEW_MOUSEDOWN.
  Send(button == Qt::RightButton ? VIEW_RMOUSEDOWN : VIEW_MOUSEDOWN, LastMouseText);
}

void TframePaintBox::sgPaintBoxDblClick(QPoint) {
  if (!GetCadImage()) return;
  // A copy is sent so the text stays fixed while the receiver's synchronous handler runs, even if
  // that handler leads to LastMouseText being set again.
  const QString copy = LastMouseText;
  Send(VIEW_DBLCLICK, copy);
}

// ---- edits of the drawing ----

QString TframePaintBox::LayerFor(const QString& layer, QColor colour) {
  // Layer "0" and blank names map to "0" without creating a layer. Any other name is made to exist
  // with the given colour.
  if (layer == QLatin1String("0") || IsBlank(layer)) return QStringLiteral("0");
  AddLayer(layer, colour);
  return layer;
}

void TframePaintBox::AddLayer(const QString& name, QColor colour) {
  cad::Drawing* d = GetCadImage();
  if (!d) return;
  if (name == QLatin1String("0") || IsBlank(name)) return;
  if (d->FindLayer(name) >= 0) return;
  try {
    cad::Layer layer;
    layer.name = name;
    // The colour is stored as an ACI index taken from its RGB value.
    layer.color = cad::AciFromRgb(colour.rgb());
    d->AddLayer(std::move(layer));
  } catch (const std::exception&) {
    messages_.Warning(QStringLiteral("Layer 추가 실패"));
  }
}

void TframePaintBox::AddPointEntity(QColor colour, int lineWeight, double x, double y, double z,
                                    const QString& layer) {
  cad::Drawing* d = GetCadImage();
  if (!d) return;
  cad::Entity e;
  e.layer = LayerFor(layer, colour);
  d->LayerByName(e.layer);
  e.shape = cad::PointShape{{x, y, z}};
  // The entity gets its own colour only on layer "0". On other layers the colour went to the layer
  // when AddLayer created it.
  if (e.layer == QLatin1String("0")) e.color = cad::AciFromRgb(colour.rgb());
  e.lineWeight = lineWeight;
  AddToDrawing(*d, std::move(e));
}

void TframePaintBox::AddTextEntity(const QString& text, int hAlign, double x, double y, double z, double height,
                                   double rotation, int vAlign, const QString& font, QColor colour, int lineWeight,
                                   const QString& layer, double widthFactor) {
  cad::Drawing* d = GetCadImage();
  if (!d) return;
  const QString onLayer = LayerFor(layer, colour);
  int style = FindOrCreateStyle(font);
  // FindOrCreateStyle returns -1 when it has just created the style, so the second call finds its
  // index.
  if (style == -1) style = FindOrCreateStyle(font);

  cad::TextShape t;
  t.value = text;
  t.height = height;
  t.widthFactor = widthFactor;
  t.rotation = static_cast<float>(rotation);
  t.hAlign = static_cast<std::uint8_t>(hAlign);
  t.vAlign = static_cast<std::uint8_t>(vAlign);
  t.style = style;
  // With both alignments 0, the point is both the insertion and the alignment point. Otherwise it
  // is the alignment point, and cad::PlaceText places the text from it.
  if (hAlign == 0 && vAlign == 0) {
    t.insertion = {x, y, z};
    t.alignment = t.insertion;
  } else {
    t.alignment = {x, y, z};
    cad::PlaceText(t);
  }

  cad::Entity e;
  e.layer = onLayer;
  d->LayerByName(e.layer);
  e.shape = std::move(t);
  if (e.layer == QLatin1String("0")) e.color = cad::AciFromRgb(colour.rgb());
  e.lineWeight = lineWeight;
  AddToDrawing(*d, std::move(e));
}

int TframePaintBox::FindOrCreateStyle(const QString& font) {
  cad::Drawing* d = GetCadImage();
  if (!d) return -1;
  const auto& styles = d->Styles();
  for (std::size_t i = 0; i < styles.size(); ++i) {
    if (styles[i].fontName == font) return static_cast<int>(i);
  }
  cad::TextStyle style;
  style.fontName = font;
  style.primaryFont = font;
  d->AddStyle(std::move(style));
  // -1 is also returned when the style was just added, so the caller must ask again for its index.
  return -1;
}

void TframePaintBox::AddToDrawing(cad::Drawing& converter, cad::Entity entity) {
  converter.AddEntity(std::move(entity));
}

void TframePaintBox::SetLayerText(const QString& layer, const QString& match, const QString& text) {
  cad::Drawing* d = GetCadImage();
  if (!d) return;
  // A blank match accepts any text on the layer.
  const bool any = IsBlank(match);
  const auto& entities = d->Entities();
  for (std::size_t i = 0; i < entities.size(); ++i) {
    const cad::Entity& e = entities[i];
    if (e.layer != layer) continue;
    const auto* t = std::get_if<cad::TextShape>(&e.shape);
    if (!t || (!any && t->value != match)) continue;
    // The entity is fetched again through EntityAt to change it. Only the first text that matches
    // is edited, then cad::PlaceText runs for its new value.
    auto& edited = std::get<cad::TextShape>(d->EntityAt(i).shape);
    edited.value = text;
    cad::PlaceText(edited);
    return;
  }
}

void TframePaintBox::DeleteLayerEntities(const QString& layer) {
  cad::Drawing* d = GetCadImage();
  if (!d) return;
  // Layer names compare exactly here, unlike LayerFor, which maps blanks to "0".
  d->RemoveEntitiesIf([&layer](const cad::Entity& e) { return e.layer == layer; });
}

void TframePaintBox::SaveDxf(const QString& file) {
  const cad::Drawing* d = GetCadImage();
  if (!d) return;
  try {
    cad::SaveDxfFile(*d, file);
    // The confirmation appears only after SaveDxfFile returns without throwing.
    messages_.Confirmation(file + QStringLiteral("\n\nDXF 파일 생성 완료!"));
  } catch (const std::exception&) {
    messages_.Warning(QStringLiteral("DXF 저장 실패"));
  }
}

}  // namespace frame

#pragma once
// Shared pieces of the drawing frame's tests: a receiver that records the frame's messages, and
// page-like template drawings written into a temporary folder.

#include "frame/frame_messages.h"
#include "platform/cad/drawing.h"
#include "platform/cad/dxf_writer.h"

#include <QString>

#include <utility>
#include <vector>

namespace frame::test {

struct RecordingReceiver : FrameMessageReceiver {
  void FrameMessage(int message, const QString& text) override { got.emplace_back(message, text); }
  std::vector<std::pair<int, QString>> got;
};

inline cad::Entity EntityOn(const QString& layer, cad::Shape shape) {
  cad::Entity e;
  e.layer = layer;
  e.shape = std::move(shape);
  return e;
}

inline cad::TextShape LeftText(const QString& value, double x, double y) {
  cad::TextShape t;
  t.value = value;
  t.height = 3.0;
  t.insertion = t.alignment = {x, y, 0};
  return t;
}

// An A4 page in millimetres: a border over 0..210 x 0..297 on "0", the placeholder layer "A001" with
// two texts, the table layer "C020" (green) with a text and a line, and the empty layer "EMPTY".
inline cad::Drawing PageTemplate() {
  cad::Drawing d;
  d.AddLayer(cad::Layer{QStringLiteral("A001"), 7, false});
  d.AddLayer(cad::Layer{QStringLiteral("C020"), 3, false});
  d.AddLayer(cad::Layer{QStringLiteral("EMPTY"), 7, false});
  d.AddEntity(EntityOn(QStringLiteral("0"),
                       cad::PolylineShape{{{0, 0, 0}, {210, 0, 0}, {210, 297, 0}, {0, 297, 0}}, true, 0.0}));
  d.AddEntity(EntityOn(QStringLiteral("A001"), LeftText(QStringLiteral("first"), 20, 250)));
  d.AddEntity(EntityOn(QStringLiteral("C020"), LeftText(QStringLiteral("table"), 20, 200)));
  d.AddEntity(EntityOn(QStringLiteral("A001"), LeftText(QStringLiteral("second"), 20, 240)));
  d.AddEntity(EntityOn(QStringLiteral("C020"), cad::LineShape{{10, 190, 0}, {200, 190, 0}}));
  return d;
}

}  // namespace frame::test

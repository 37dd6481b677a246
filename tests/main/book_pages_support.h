#pragma once
// A main window over small page templates written for the test: every placeholder layer holds one
// text "#", every table layer one stale text that a build must remove, and the layer "T" names the
// template, so a test can tell which template a frame holds.

#include "main/main_window.h"
#include "event_counter.h"

#include "data/checks.h"
#include "data/observation_grid.h"
#include "frame/frame_paint_box.h"
#include "platform/cad/drawing.h"
#include "platform/cad/dxf_writer.h"
#include "platform/ui/recording_message_port.h"
#include "platform/ui/test_ports.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace book_pages_test {

inline const QString kTemplateMarkerLayer = QStringLiteral("T");
inline const QString kStaleTableText = QStringLiteral("stale");

struct TemplateSpec {
  QString name;
  std::vector<QString> placeholders;
  QString tableLayer;  // empty: the template has no table layer
};

inline std::vector<QString> NumberedLayers(QChar letter, int from, int to) {
  std::vector<QString> out;
  for (int i = from; i <= to; ++i) out.push_back(QStringLiteral("%1%2").arg(letter).arg(i, 3, 10, QLatin1Char('0')));
  return out;
}

inline cad::Entity TextOn(const QString& layer, const QString& value, double x, double y) {
  cad::TextShape t;
  t.value = value;
  t.insertion = {x, y, 0.0};
  t.alignment = t.insertion;
  t.height = 2.0;
  cad::Entity e;
  e.shape = t;
  e.layer = layer;
  return e;
}

inline void WriteTemplate(const QString& dir, const TemplateSpec& spec) {
  cad::Drawing d;
  // The sheet's corners keep the extents those of an A4 page.
  d.AddEntity(cad::Entity{cad::LineShape{{0, 0, 0}, {210, 297, 0}}, QStringLiteral("0")});
  d.LayerByName(kTemplateMarkerLayer);
  d.AddEntity(TextOn(kTemplateMarkerLayer, spec.name, 10, 290));
  double y = 280;
  for (const QString& layer : spec.placeholders) {
    d.LayerByName(layer);
    d.AddEntity(TextOn(layer, QStringLiteral("#"), 10, y));
    y -= 3;
  }
  if (!spec.tableLayer.isEmpty()) {
    d.LayerByName(spec.tableLayer);
    d.AddEntity(TextOn(spec.tableLayer, kStaleTableText, 100, 100));
  }
  cad::SaveDxfFile(d, QDir(dir).filePath(spec.name));
}

inline std::vector<TemplateSpec> StandardTemplates() {
  auto withLabel = [](std::vector<QString> layers) {
    layers.push_back(QStringLiteral("P040"));
    return layers;
  };
  return {
      {QStringLiteral("f001.dll"), NumberedLayers(u'A', 1, 8), {}},
      {QStringLiteral("f0021.dll"), withLabel(NumberedLayers(u'B', 0, 15)), QStringLiteral("C020")},
      {QStringLiteral("f0022.dll"), withLabel({}), QStringLiteral("C020")},
      {QStringLiteral("f0031.dll"), withLabel(NumberedLayers(u'B', 0, 20)), QStringLiteral("C030")},
      {QStringLiteral("f0032.dll"), withLabel({QStringLiteral("C000")}), QStringLiteral("C030")},
  };
}

// Enough printable pairs for 3 observation pages and accepted points for 3 result pages.
inline void FillBothBooks(data::SurveyDocument& doc) {
  grid::StringGrid& g1 = doc.Grid1;
  const int pairs = 40;
  g1.SetRowCount(2 * pairs + 2);
  for (int k = 0; k < pairs; ++k) {
    const int row = 2 * k + 1;
    g1.SetCell(data::kColName, row, QStringLiteral("P%1").arg(k + 1));
    g1.SetCell(data::kColHorzPrecision, row, QStringLiteral("0.010"));
    g1.SetCell(data::kColHorzPrecision, row + 1, QStringLiteral("0.011"));
  }
  grid::StringGrid& g3 = doc.Grid3;
  const int points = 60;
  g3.SetRowCount(points + 2);
  for (int k = 1; k <= points; ++k) {
    g3.SetCell(0, k, QString::number(k));
    g3.SetCell(1, k, QStringLiteral("R%1").arg(k));
  }
  doc.lbl02_tot_pg.Set(data::PageTotal(pairs, data::kObservationFirstPagePairs, data::kObservationFurtherPagePairs));
  doc.lbl03_tot_pg.Set(data::PageTotal(points, data::kResultFirstPagePoints, data::kResultFurtherPagePoints));
}

// Counts the times a widget is hidden on purpose, whether its window is on screen or not.
struct HideCounter : main_tests::EventCounter {
  explicit HideCounter(QWidget* watched) : EventCounter(watched, QEvent::HideToParent) {}
};

class BookPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    cad::SaveDxfFile(cad::Drawing(), Path(QStringLiteral("Init.dll")));
    for (const TemplateSpec& spec : StandardTemplates()) WriteTemplate(dir_.path(), spec);
  }

  QString Path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

  std::unique_ptr<app::TF1> Make() {
    auto w = std::make_unique<app::TF1>(app::Ports{messages, dialogs, shell, clock}, dir_.path(), QStringList());
    w->resize(1200, 900);
    w->show();
    QApplication::processEvents();
    return w;
  }

  // The texts of a layer in drawing order.
  static std::vector<cad::TextShape> Texts(const frame::TframePaintBox* view, const QString& layer) {
    std::vector<cad::TextShape> out;
    for (const auto& e : view->GetCadImage()->Entities()) {
      if (e.layer != layer) continue;
      if (const auto* t = std::get_if<cad::TextShape>(&e.shape)) out.push_back(*t);
    }
    return out;
  }

  // The first text of a layer, as a placeholder is written; a missing one reads "(none)".
  static QString LayerText(const frame::TframePaintBox* view, const QString& layer) {
    const auto texts = Texts(view, layer);
    return texts.empty() ? QStringLiteral("(none)") : texts.front().value;
  }

  static QString TemplateOf(const frame::TframePaintBox* view) { return LayerText(view, kTemplateMarkerLayer); }

  static QString FontOf(const frame::TframePaintBox* view, const cad::TextShape& t) {
    const auto& styles = view->GetCadImage()->Styles();
    return t.style >= 0 && t.style < static_cast<int>(styles.size()) ? styles[t.style].fontName : QString();
  }

  ui::RecordingMessagePort messages;
  ui::ScriptedFileDialogs dialogs;
  ui::RecordingShell shell;
  ui::FixedClock clock{45500.25};

 private:
  QTemporaryDir dir_;
};

}  // namespace book_pages_test

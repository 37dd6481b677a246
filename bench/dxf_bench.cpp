// Writing, reading and drawing the plot of a large survey: 10,000 points with their 10,000 names.
#include "platform/cad/drawing.h"
#include "platform/cad/drawing_formats.h"
#include "platform/cad/dxf_reader.h"
#include "platform/cad/dxf_writer.h"
#include "platform/cad/renderer.h"

#include <QImage>
#include <QPainter>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Plot builds one drawing that every benchmark here starts from: each point entity is followed at
// once by its name text, so the entity list alternates point, text. BM_WriteDxf and BM_SaveDxfFile
// time the writer into memory and into a file in a temporary folder. The read benchmarks write the
// plot once before their loop and time only the parse, from bytes or from the saved file.
// BM_RenderPlot paints the same drawing into an image.
constexpr int kPoints = 10000;

cad::Drawing Plot() {
  cad::Drawing d;
  d.AddLayer(cad::Layer{QStringLiteral("_MeasPts"), 7, false});
  d.AddLayer(cad::Layer{QStringLiteral("_PtNo"), 7, false});
  const int style = d.AddStyle(cad::TextStyle{QString(), QStringLiteral("굴림"), QStringLiteral("굴림")});
  // Two entities per point, one point and one name: 20,000 for 10,000 points.
  d.ReserveEntities(2 * kPoints);
  for (int i = 0; i < kPoints; ++i) {
    // The points lie on a grid 100 columns wide; i = 250 gives column 50 and row 2, so x = 198000
    // + 50 * 12.345 = 198617.25 and y = 451000 + 2 * 9.876 = 451019.752.
    const double x = 198000.0 + (i % 100) * 12.345;
    const double y = 451000.0 + (i / 100) * 9.876;
    cad::Entity point;
    point.layer = QStringLiteral("_MeasPts");
    point.shape = cad::PointShape{{x, y, 35.0 + i * 0.001}};
    d.AddEntity(point);
    cad::TextShape name;
    // Every third name takes the first prefix and the rest "P", followed by the 1-based number: i
    // = 3 gives the first prefix with 4, and i = 4 gives P5.
    name.value = (i % 3 == 0 ? QStringLiteral("측점") : QStringLiteral("P")) + QString::number(i + 1);
    // Insertion and alignment are the same point, half a unit right of and above the point.
    name.insertion = name.alignment = {x + 0.5, y + 0.5, 0.0};
    name.height = 1.2;
    name.style = style;
    cad::Entity text;
    text.layer = QStringLiteral("_PtNo");
    text.shape = std::move(name);
    d.AddEntity(std::move(text));
  }
  return d;
}

void BM_WriteDxf(benchmark::State& state) {
  const cad::Drawing d = Plot();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const QByteArray out = cad::WriteDxf(d);
    bytes = static_cast<std::size_t>(out.size());
    benchmark::DoNotOptimize(out.constData());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteDxf)->Unit(benchmark::kMillisecond);

void BM_SaveDxfFile(benchmark::State& state) {
  const cad::Drawing d = Plot();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("plot.dxf"));
  for (auto _ : state) cad::SaveDxfFile(d, path);
}
BENCHMARK(BM_SaveDxfFile)->Unit(benchmark::kMillisecond);

void BM_ReadDxf(benchmark::State& state) {
  const QByteArray bytes = cad::WriteDxf(Plot());
  for (auto _ : state) {
    const auto d = cad::ReadDxf(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // Both layers must come back whole; one lost entity flags the run.
    if (d->Entities().size() != 2 * kPoints) state.SkipWithError("wrong entity count");
    benchmark::DoNotOptimize(d.get());
  }
}
BENCHMARK(BM_ReadDxf)->Unit(benchmark::kMillisecond);

void BM_ReadDrawingFile(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("plot.dxf"));
  // The file is written once, outside the timing; every iteration reads the same file.
  cad::SaveDxfFile(Plot(), path);
  for (auto _ : state) {
    const auto d = cad::ReadDrawingFile(path);
    benchmark::DoNotOptimize(d.get());
  }
}
BENCHMARK(BM_ReadDrawingFile)->Unit(benchmark::kMillisecond);

// The whole plot fitted into a view of 1200 x 900 pixels, names 9 pixels high, as after a plot.
void BM_RenderPlot(benchmark::State& state) {
  cad::Drawing d = Plot();
  // Dereferenced without a check, which holds because Plot always has entities.
  const cad::Extents e = *d.ComputeExtents();
  // The smaller of the two ratios fits both width and height, leaving a 15% margin.
  const double scale = std::min(1200 * 0.85 / e.Width(), 900 * 0.85 / e.Height());
  // Odd indices are the names because Plot adds each point before its name; std::get throws on any
  // other shape. A height of 9 / scale drawing units is 9 pixels at this scale.
  for (std::size_t i = 1; i < d.Entities().size(); i += 2) std::get<cad::TextShape>(d.EntityAt(i).shape).height = 9.0 / scale;
  // The offsets bring the centre of the extents to the image centre, 600 by 450.
  const cad::ViewTransform t{scale, scale, 600 - (e.Left + e.Right) / 2 * scale, 450 + (e.Bottom + e.Top) / 2 * scale};
  QImage image(1200, 900, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    // Each paint starts from a white image; the painter ends with each iteration.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    cad::RenderDrawing(p, d, t);
  }
}
BENCHMARK(BM_RenderPlot)->Unit(benchmark::kMillisecond);

}  // namespace

// Writes the page templates of the record books as DXF drawings:
//   make_page_templates <folder> [--png <folder>]
// With --png each page is also drawn into a picture of the sheet, to look at while laying it out.

#include "platform/cad/dxf_writer.h"
#include "platform/cad/renderer.h"
#include "tools/page_templates/form_sheet.h"
#include "tools/page_templates/page_templates.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <cstdio>
#include <exception>

namespace {

// Prints the message to standard error under the tool's name and returns 1, which main hands back
// as the exit status on every failure.
int Fail(const QString& message) {
  std::fprintf(stderr, "make_page_templates: %s\n", qPrintable(message));
  return 1;
}

bool WritePicture(const cad::Drawing& drawing, const QString& path) {
  // At 5 pixels per millimetre the 210 by 297 mm sheet becomes a 1050 by 1485 picture, and the
  // renderer is given the whole image rectangle, so the sheet fills it.
  constexpr double kPixelsPerMm = 5.0;
  QImage image(static_cast<int>(page_templates::kSheetWidth * kPixelsPerMm),
               static_cast<int>(page_templates::kSheetHeight * kPixelsPerMm), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  cad::RenderDrawingInto(painter, drawing, QRectF(QPointF(0, 0), QSizeF(image.size())));
  // Painting is ended before the image is saved, so the saved picture holds everything drawn.
  painter.end();
  return image.save(path);
}

}  // namespace

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  // Accepts exactly one folder, or a folder followed by "--png" and a second folder; any other
  // count, or the flag in another place, is a usage error.
  if (args.size() != 1 && !(args.size() == 3 && args[1] == QLatin1String("--png"))) {
    return Fail(QStringLiteral("usage: make_page_templates <folder> [--png <folder>]"));
  }
  const QDir target(args[0]);
  if (!QDir().mkpath(target.path())) return Fail(QStringLiteral("cannot make %1").arg(target.path()));

  // Every template is built and written as DXF before any picture is made; the first save that
  // throws stops the run with the file name and the exception's text.
  for (const page_templates::PageTemplate& page : page_templates::PageTemplates()) {
    const cad::Drawing drawing = page.build();
    try {
      cad::SaveDxfFile(drawing, target.filePath(page.fileName));
    } catch (const std::exception& e) {
      return Fail(QStringLiteral("%1: %2").arg(page.fileName, QString::fromUtf8(e.what())));
    }
  }

  // The pictures build each page a second time rather than reuse the drawings saved above.
  if (args.size() == 3) {
    // Drawing texts needs the fonts, and so an application object.
    QGuiApplication app(argc, argv);
    const QDir pictures(args[2]);
    if (!QDir().mkpath(pictures.path())) return Fail(QStringLiteral("cannot make %1").arg(pictures.path()));
    for (const page_templates::PageTemplate& page : page_templates::PageTemplates()) {
      // The picture takes the template's name with ".dll" replaced by ".png", so f0021.dll becomes
      // f0021.png.
      const QString name = QString(page.fileName).replace(QLatin1String(".dll"), QLatin1String(".png"));
      if (!WritePicture(page.build(), pictures.filePath(name))) {
        return Fail(QStringLiteral("cannot write %1").arg(pictures.filePath(name)));
      }
    }
  }
  return 0;
}

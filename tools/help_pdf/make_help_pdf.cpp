// Writes the user's guide as PDF: make_help_pdf <guide.html> <out.pdf>.
// The text is Korean, so the tool refuses to write a document without the Korean face rather than
// one whose glyphs would come out as empty boxes.

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <cstdio>

namespace {

// NanumBarunGothic rather than NanumGothic: the latter's character map sends a control character to
// its space glyph, so the PDF's text layer would lose every blank and the guide could be neither
// searched nor copied word by word.
const QString kFontFamily = QStringLiteral("NanumBarunGothic");

int Fail(const QString& message) {
  std::fprintf(stderr, "make_help_pdf: %s\n", qPrintable(message));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  if (args.size() != 3) return Fail(QStringLiteral("usage: make_help_pdf <guide.html> <out.pdf>"));

  QFile source(args[1]);
  if (!source.open(QIODevice::ReadOnly)) return Fail(QStringLiteral("cannot read %1").arg(args[1]));
  const QString html = QString::fromUtf8(source.readAll());

  if (!QFontDatabase::families().contains(kFontFamily)) {
    return Fail(QStringLiteral("the font %1 is not installed (Debian package fonts-nanum)").arg(kFontFamily));
  }

  QTextDocument document;
  QFont font(kFontFamily);
  font.setPointSizeF(10);
  document.setDefaultFont(font);
  document.setHtml(html);

  // A failed run leaves the old document in place.
  QSaveFile target(args[2]);
  if (!target.open(QIODevice::WriteOnly)) return Fail(QStringLiteral("cannot write %1").arg(args[2]));
  {
    QPdfWriter writer(&target);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Portrait);
    // The document adds its own margin of 2 cm on every side and numbers the pages.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
    writer.setCreator(QStringLiteral("GNSS 지적측량 성과작성"));
    document.print(&writer);
  }
  if (!target.commit()) return Fail(QStringLiteral("cannot write %1").arg(args[2]));
  return 0;
}

#pragma once
// Reads printed PDF files back with Debian's poppler tools, independent of the code that wrote them:
// the page count and size, the boxes of the words, and the page as a picture.

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace frame::test {

inline const QString kPdfInfo = QStringLiteral("/usr/bin/pdfinfo");
inline const QString kPdfToText = QStringLiteral("/usr/bin/pdftotext");
inline const QString kPdfToPpm = QStringLiteral("/usr/bin/pdftoppm");

inline bool PopplerInstalled() {
  return QFile::exists(kPdfInfo) && QFile::exists(kPdfToText) && QFile::exists(kPdfToPpm);
}

// Standard output of a tool that ran and succeeded; empty otherwise.
inline std::optional<QByteArray> RunTool(const QString& tool, const QStringList& args) {
  QProcess process;
  process.start(tool, args);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    return std::nullopt;
  }
  return process.readAllStandardOutput();
}

struct PdfInfo {
  int pages = 0;
  double widthPt = 0;
  double heightPt = 0;
  QString paper;  // the name pdfinfo gives the size, "A4", or empty
  QString title;
};

inline std::optional<PdfInfo> ReadPdfInfo(const QString& pdf) {
  const auto out = RunTool(kPdfInfo, {pdf});
  if (!out) return std::nullopt;
  const QString text = QString::fromUtf8(*out);
  PdfInfo info;
  const auto pages = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
                         .match(text);
  if (pages.hasMatch()) info.pages = pages.captured(1).toInt();
  const auto size = QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts(?: \\((\\w+)\\))?"),
                                       QRegularExpression::MultilineOption)
                        .match(text);
  if (size.hasMatch()) {
    info.widthPt = size.captured(1).toDouble();
    info.heightPt = size.captured(2).toDouble();
    info.paper = size.captured(3);
  }
  const auto title =
      QRegularExpression(QStringLiteral("^Title:\\s+(.*)$"), QRegularExpression::MultilineOption).match(text);
  if (title.hasMatch()) info.title = title.captured(1).trimmed();
  return info;
}

// Top-left corner of each word on the first page, in points from the page's top-left corner.
struct WordBox {
  double xMin = 0;
  double yMin = 0;
};

inline std::optional<std::map<QString, WordBox>> ReadWordBoxes(const QString& pdf) {
  const auto out = RunTool(kPdfToText, {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                        QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
  if (!out) return std::nullopt;
  std::map<QString, WordBox> words;
  static const QRegularExpression word(
      QStringLiteral("<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"[-\\d.]+\" yMax=\"[-\\d.]+\">([^<]*)</word>"));
  for (auto it = word.globalMatch(QString::fromUtf8(*out)); it.hasNext();) {
    const auto m = it.next();
    words[m.captured(3)] = WordBox{m.captured(1).toDouble(), m.captured(2).toDouble()};
  }
  return words;
}

// The first page rasterised at `dpi` in colour; a null image when the tool failed.
inline QImage RasterisePage(const QString& pdf, int dpi, const QString& outPrefix) {
  if (!RunTool(kPdfToPpm, {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                           QStringLiteral("-singlefile"), pdf, outPrefix})) {
    return {};
  }
  return QImage(outPrefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

}  // namespace frame::test

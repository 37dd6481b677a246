/*
 * Maps lowercase extensions without a leading dot to readers, with DXF built in, and reads a
 * drawing file through the reader its suffix selects. Each failure to find a reader, open the file
 * or read it throws a DrawingLoadError naming the path. Template bytes are checked for a DWG
 * header and otherwise read as DXF.
 */
#include "platform/cad/drawing_formats.h"

#include "platform/cad/dxf_reader.h"
#include "platform/cad/load_error.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace cad {
namespace {

std::unique_ptr<Drawing> ReadDxfBytes(const QByteArray& bytes) {
  return ReadDxf(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QHash<QString, DrawingReader>& Formats() {
  // A function-local static built on first use; RegisterDrawingFormat replaces any reader already
  // registered under the same key.
  static QHash<QString, DrawingReader> formats{{QStringLiteral("dxf"), ReadDxfBytes}};
  return formats;
}

QString Key(QString extension) {
  if (extension.startsWith(u'.')) extension.remove(0, 1);
  return extension.toLower();
}

}  // namespace

void RegisterDrawingFormat(const QString& extension, DrawingReader reader) {
  Formats().insert(Key(extension), std::move(reader));
}

bool IsDrawingFormatRegistered(const QString& extension) { return Formats().contains(Key(extension)); }

std::unique_ptr<Drawing> ReadDrawingFile(const QString& path) {
  // suffix() is what follows the last dot, so "plan.v2.DXF" looks up "dxf".
  const QString ext = Key(QFileInfo(path).suffix());
  const auto it = Formats().constFind(ext);
  if (it == Formats().constEnd()) {
    throw DrawingLoadError(QStringLiteral("도면 파일의 형식(*.%1)을 읽을 수 없습니다:\n%2").arg(ext, path));
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw DrawingLoadError(QStringLiteral("도면 파일을 열 수 없습니다:\n%1").arg(path));
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    throw DrawingLoadError(QStringLiteral("도면 파일을 읽을 수 없습니다:\n%1").arg(path));
  }
  try {
    return (*it)(bytes);
  } catch (const DrawingLoadError& e) {
    // Only the reader's DrawingLoadError gets the path appended; other exceptions pass through
    // unchanged.
    throw DrawingLoadError(e.Message() + QStringLiteral("\n") + path);
  }
}

QString DwgVersion(const QByteArray& bytes) {
  // Bytes starting with "AC10" and two digits are taken as DWG, and those six bytes are returned
  // as its version; anything else gives an empty string.
  if (bytes.size() < 6 || !bytes.startsWith("AC10")) return {};
  for (int i = 4; i < 6; ++i) {
    if (bytes[i] < '0' || bytes[i] > '9') return {};
  }
  return QString::fromLatin1(bytes.left(6));
}

std::unique_ptr<Drawing> ReadTemplateDrawing(const QByteArray& bytes) {
  const QString version = DwgVersion(bytes);
  if (!version.isEmpty()) {
    throw DrawingLoadError(
        QStringLiteral("DWG 도면(%1)은 읽을 수 없습니다. 도면을 DXF 형식으로 저장해 주십시오.").arg(version));
  }
  return ReadDxfBytes(bytes);
}

}  // namespace cad

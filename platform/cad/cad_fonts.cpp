#include "platform/cad/cad_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>

namespace cad {

QString FontFamilyFor(const QString& cadFontName) {
  static QHash<QString, QString> cache;
  // Every text of a page or a plot asks for its font, mostly the one asked for just before.
  static bool known = false;
  static QString lastName, lastFamily;
  if (known && lastName == cadFontName) return lastFamily;
  const auto it = cache.constFind(cadFontName);
  if (it != cache.constEnd()) {
    known = true;
    lastName = it.key();
    lastFamily = *it;
    return *it;
  }
  QString result = kKoreanFace;
  const QString name = cadFontName.trimmed();
  // Only a family installed under exactly that name counts: an alias would hand the Windows Korean
  // faces to whatever face the font configuration likes, a font file name is no family at all.
  for (const QString& family : QFontDatabase::families()) {
    if (family.compare(name, Qt::CaseInsensitive) == 0) {
      result = family;
      break;
    }
  }
  cache.insert(cadFontName, result);
  return result;
}

CapBox CapBoxOf(const QString& family) {
  static QHash<QString, CapBox> cache;
  const auto it = cache.constFind(family);
  if (it != cache.constEnd()) return *it;
  QFont font(family);
  font.setPixelSize(1000);
  font.setHintingPreference(QFont::PreferNoHinting);
  const QRectF ink = QFontMetricsF(font).tightBoundingRect(QStringLiteral("H"));
  CapBox box;
  if (ink.height() > 100.0 && ink.height() < 1500.0) {
    box.height = ink.height() / 1000.0;
    box.belowBaseline = ink.bottom() / 1000.0;
  }
  cache.insert(family, box);
  return box;
}

}  // namespace cad

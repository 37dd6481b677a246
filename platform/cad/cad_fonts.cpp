#include "platform/cad/cad_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>

namespace cad {

QString FontFamilyFor(const QString& cadFontName) {
  static QHash<QString, QString> cache;
  const auto it = cache.constFind(cadFontName);
  if (it != cache.constEnd()) return *it;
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

double CapHeightPerEm(const QString& family) {
  static QHash<QString, double> cache;
  const auto it = cache.constFind(family);
  if (it != cache.constEnd()) return *it;
  QFont font(family);
  font.setPixelSize(1000);
  font.setHintingPreference(QFont::PreferNoHinting);
  const double cap = QFontMetricsF(font).capHeight();
  const double ratio = cap > 100.0 && cap < 1000.0 ? cap / 1000.0 : 0.72;
  cache.insert(family, ratio);
  return ratio;
}

}  // namespace cad

#pragma once
// The faces drawing texts are shown in. Drawings name Windows Korean fonts ("굴림", "돋움") or font
// files ("txt", "gulim.ttc"); on this platform the installed Korean face stands in for all of them.

#include <QString>

namespace cad {

inline const QString kKoreanFace = QStringLiteral("NanumGothic");

// The installed family for a font named in a drawing: the family itself when it is installed under
// that name, otherwise the Korean face.
QString FontFamilyFor(const QString& cadFontName);

// Where a capital letter's ink lies, as shares of the em, measured once per family on "H": its
// height, and how far it reaches below the font's own baseline (some faces set their capitals a
// little low). Drawing texts stand their capitals on the drawing's baseline with the height asked.
struct CapBox {
  double height = 0.72;
  double belowBaseline = 0.0;
};
CapBox CapBoxOf(const QString& family);

}  // namespace cad

#pragma once
// The faces drawing texts are shown in. Drawings name Windows Korean fonts ("굴림", "돋움") or font
// files ("txt", "gulim.ttc"); on this platform the installed Korean face stands in for all of them.

#include <QString>

namespace cad {

inline const QString kKoreanFace = QStringLiteral("NanumGothic");

// The installed family for a font named in a drawing: the family itself when it is installed under
// that name, otherwise the Korean face.
QString FontFamilyFor(const QString& cadFontName);

// Cap height of the family as a share of its em, measured once per family.
double CapHeightPerEm(const QString& family);

}  // namespace cad

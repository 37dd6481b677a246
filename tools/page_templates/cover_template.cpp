// The cover of the survey book: the title in a ruled box and a table of the survey's particulars.
#include "tools/page_templates/form_sheet.h"
#include "tools/page_templates/page_templates.h"

#include <array>

namespace page_templates {

cad::Drawing BuildCoverPage() {
  FormSheet sheet;
  sheet.Frame(20.0, 20.0, 190.0, 277.0, Pen::Thick);
  sheet.Frame(22.0, 22.0, 188.0, 275.0, Pen::Thin);

  sheet.Frame(40.0, 212.0, 170.0, 240.0, Pen::Thick);
  sheet.Frame(41.5, 213.5, 168.5, 238.5, Pen::Thin);
  sheet.Label(QStringLiteral("지적위성측량부"), 105.0, 226.0, {11.0, Face::Gulim});

  // One row per particular; the value is centred in its cell, so the longest address grows evenly
  // to both sides.
  struct Row {
    const char16_t* caption;
    const char16_t* layer;
    bool sealed;  // the surveyor and the inspector put their seal beside their name
  };
  static constexpr std::array<Row, 8> kRows{{
      {u"측량구분", u"A001", false},
      {u"측량기법", u"A002", false},
      {u"소재지", u"A003", false},
      {u"지구명", u"A004", false},
      {u"측량일자", u"A005", false},
      {u"측량자", u"A006", true},
      {u"검사일자", u"A007", false},
      {u"검사자", u"A008", true},
  }};
  constexpr double kLeft = 27.0, kSplit = 67.0, kRight = 183.0;
  constexpr double kTop = 180.0, kRowHeight = 14.0;
  Edges ys;
  for (std::size_t i = 0; i <= kRows.size(); ++i) ys.push_back(kTop - kRowHeight * static_cast<double>(i));
  RuleGrid(sheet, {kLeft, kSplit, kRight}, ys);

  const TextLook caption{4.0, Face::Gulim};
  const TextLook value{3.5, Face::Dotum};
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    const double y = kTop - kRowHeight * (static_cast<double>(i) + 0.5);
    const QString layer = QString::fromUtf16(kRows[i].layer);
    sheet.Label(QString::fromUtf16(kRows[i].caption), (kLeft + kSplit) / 2.0, y, caption);
    sheet.Placeholder(layer, QString(), (kSplit + kRight) / 2.0, y, value);
    if (kRows[i].sealed) sheet.Label(QStringLiteral("(인)"), 171.0, y, value);
  }
  return sheet.Take();
}

}  // namespace page_templates

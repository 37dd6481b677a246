// The result book: on the first page the observation particulars and the residuals of the coordinate
// transformation, and on every page a table of one line per accepted point, ruled where the page
// builder writes the cells.
#include "tools/page_templates/book_parts.h"
#include "tools/page_templates/page_templates.h"

namespace page_templates {
namespace {

const QString kTitle = QStringLiteral("실시간 이동측량 결과부");

// Where the page builder writes: one line every 6.5132 mm from the first line of the page.
constexpr double kRowStep = 6.5132;
constexpr double kFirstPageLine = 136.2573;
constexpr double kFurtherPageLine = 246.925;
constexpr int kFirstPageRows = 17;
constexpr int kFurtherPageRows = 34;

// Column edges around the builder's text positions: the sequence number and the name centred on 30.23
// and 41.53, the numbers ending at 69.84, 92.82, 109.89, 129.79, 149.73 and 166.74, the remark centred on
// 176.19. Each edge stands midway between the printed ends of the longest values on either side: a name
// of eight characters leaves about half a millimetre to the sequence number and to the latitude, and a
// longitude in seconds to four decimals reaches back to within a millimetre of the latitude's end.
const Edges kColumns{24.5, 33.94, 49.05, 70.27, 95.17, 112.0, 132.26, 152.05, 168.2, 184.2};
// The header blocks keep their caption column wider than the table's sequence-number column.
constexpr double kSectionEdge = 35.5;

constexpr double kHeaderRow = 6.0;
constexpr double kPageLabelY = 18.0;

void ResultTable(FormSheet& sheet, double firstLine, int rows) {
  // The geodetic and the plane coordinates grouped, the heights with their unit below.
  static constexpr Heading kHeadings[] = {
      {u"순번", 0, 0, Heading::Both},        {u"점명", 1, 1, Heading::Both},
      {u"경위도좌표", 2, 3, Heading::Upper}, {u"위도", 2, 2, Heading::Lower},
      {u"경도", 3, 3, Heading::Lower},       {u"타원체고", 4, 4, Heading::Upper},
      {u"(m)", 4, 4, Heading::Lower},        {u"평면직각좌표(m)", 5, 6, Heading::Upper},
      {u"X", 5, 5, Heading::Lower},          {u"Y", 6, 6, Heading::Lower},
      {u"표고", 7, 7, Heading::Upper},       {u"(m)", 7, 7, Heading::Lower},
      {u"비고", 8, 8, Heading::Both},
  };
  const Edges& x = kColumns;
  const double bodyTop = firstLine + kRowStep / 2.0;
  const double bottom = bodyTop - kRowStep * rows;
  RuleTable(sheet, x, bodyTop, kHeaderRow, bottom, kHeadings);
  for (int k = 1; k < rows; ++k) sheet.HRule(bodyTop - kRowStep * k, x[0], x[9]);
}

}  // namespace

cad::Drawing BuildResultFirstPage() {
  FormSheet sheet;
  sheet.Placeholder(QStringLiteral("B000"), kTitle, 105.0, 266.0, kTitleLook);

  const double left = kColumns[0], section = kSectionEdge, right = kColumns[9];

  // Observation: the district across the first row (its name joins the address, the district and
  // "지구", so it is long), two particulars to each middle row, the date across the last.
  {
    const Edges x{left, section, 60.0, 104.4, 128.5, right};
    const Edges y{254.0, 247.0, 240.0, 233.0, 226.0};
    sheet.Frame(left, y[4], right, y[0]);
    sheet.VRule(section, y[4], y[0]);
    sheet.VRule(x[2], y[4], y[0]);
    sheet.VRule(x[3], y[3], y[1]);
    sheet.VRule(x[4], y[3], y[1]);
    for (int r = 1; r < 4; ++r) sheet.HRule(y[static_cast<std::size_t>(r)], section, right);
    SectionName(sheet, QStringLiteral("관측정보"), left, section, y[4], y[0]);

    static constexpr HeaderCell kCells[] = {
        {u"지구명", u"B002", 1, 0, 5},
        {u"측지계", u"B001", 1, 1, 3}, {u"투영원점", u"B004", 3, 1, 5},
        {u"관측자", u"B005", 1, 2, 3}, {u"세트명", u"B006", 3, 2, 5},
        {u"관측일자", u"B003", 1, 3, 5},
    };
    HeaderCells(sheet, x, y, kCells);
  }

  // Coordinate transformation: the residuals at four known points, then their root mean square.
  {
    const double nameRight = 84.0, split = Mid(nameRight, right);
    const double top = 222.0, headingMid = 215.0, headingBottom = 208.0, rowHeight = 8.5;
    const double bottom = headingBottom - 5.0 * rowHeight;
    sheet.Frame(left, bottom, right, top);
    sheet.VRule(section, bottom, top);
    sheet.VRule(nameRight, bottom, top);
    sheet.VRule(split, bottom, headingMid);
    sheet.HRule(headingMid, nameRight, right);
    for (int k = 0; k < 5; ++k) sheet.HRule(headingBottom - rowHeight * k, section, right);
    SectionName(sheet, QStringLiteral("좌표변환"), left, section, bottom, top);

    sheet.Label(QStringLiteral("기지점명"), Mid(section, nameRight), Mid(headingBottom, top), kCaptionLook);
    sheet.Label(QStringLiteral("좌표변환 오차성분(m)"), Mid(nameRight, right), Mid(headingMid, top), kCaptionLook);
    sheet.Label(QStringLiteral("수평차"), Mid(nameRight, split), Mid(headingBottom, headingMid), kCaptionLook);
    sheet.Label(QStringLiteral("수직차"), Mid(split, right), Mid(headingBottom, headingMid), kCaptionLook);

    // B007 to B018 by three for the known points, B019 and B020 for the root mean square.
    for (int k = 0; k < 5; ++k) {
      const double yc = headingBottom - rowHeight * (k + 0.5);
      const int first = 7 + 3 * k;
      auto layer = [](int n) { return QStringLiteral("B%1").arg(n, 3, 10, QLatin1Char('0')); };
      if (k < 4) {
        sheet.Placeholder(layer(first), QString(), Mid(section, nameRight), yc, kEntryLook);
        sheet.Placeholder(layer(first + 1), QString(), Mid(nameRight, split), yc, kEntryLook);
        sheet.Placeholder(layer(first + 2), QString(), Mid(split, right), yc, kEntryLook);
      } else {
        sheet.Label(QStringLiteral("평균제곱근오차(RMSE)"), Mid(section, nameRight), yc, kCaptionLook);
        sheet.Placeholder(layer(19), QString(), Mid(nameRight, split), yc, kEntryLook);
        sheet.Placeholder(layer(20), QString(), Mid(split, right), yc, kEntryLook);
      }
    }
  }

  ResultTable(sheet, kFirstPageLine, kFirstPageRows);
  PageLabel(sheet, kPageLabelY);
  return sheet.Take();
}

cad::Drawing BuildResultFurtherPage() {
  FormSheet sheet;
  sheet.Placeholder(QStringLiteral("C000"), kTitle, 105.0, 273.0, kTitleLook);
  ResultTable(sheet, kFurtherPageLine, kFurtherPageRows);
  PageLabel(sheet, kPageLabelY);
  return sheet.Take();
}

}  // namespace page_templates

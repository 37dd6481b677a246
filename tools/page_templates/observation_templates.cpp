// The observation record: a header of the survey's particulars on the first page, and on every page a
// table of three lines per point (its name, then session 1 and session 2), ruled where the page
// builder writes the cells.
#include "tools/page_templates/book_parts.h"
#include "tools/page_templates/page_templates.h"

namespace page_templates {
namespace {

const QString kTitle = QStringLiteral("실시간 이동측량 관측기록부");

// Where the page builder writes: a pair of session lines every 10.1707 mm, the session-2 line half a
// step below the session-1 line; the first session-1 line of a page lies at kFirstSessionLine.
constexpr double kPairStep = 10.1707;
constexpr double kLineStep = kPairStep / 2.0;
constexpr double kFirstPageSessionLine = 134.7091;
constexpr double kFurtherPageSessionLine = 246.5866;
constexpr int kFirstPagePairs = 11;
constexpr int kFurtherPagePairs = 22;

// Column edges around the builder's text positions (name 31.87, session 43.65, start 56.43, end 73.11,
// precisions 89.63 and 104.77, antenna height 122.26, PDOP 140.30, satellites 155.66, mask 174.20),
// each midway between the printed ends of the longest values on either side. The point name, centred
// on 31.87, may reach 10 mm to either side before it meets the session digit; the frame on its left
// leaves it that much room, the rule on its right stands between it and the digit.
const Edges kColumns{21.5, 41.2, 48.7, 64.75, 82.6, 97.16, 112.96, 131.7, 149.2, 164.9, 184.5};
// The header blocks keep their caption column narrower than the table's name column.
constexpr double kSectionEdge = 39.0;

constexpr double kHeaderRow = 6.0;
constexpr double kPageLabelY = 16.0;

// The table of `pairs` point pairs whose first session-1 line is at `sessionLine`, with its two
// heading rows above.
void ObservationTable(FormSheet& sheet, double sessionLine, int pairs) {
  static constexpr Heading kHeadings[] = {
      {u"점명", 0, 0, Heading::Both},       {u"세션", 1, 1, Heading::Both},
      {u"관측시간", 2, 3, Heading::Upper},  {u"시작", 2, 2, Heading::Lower},
      {u"종료", 3, 3, Heading::Lower},      {u"정밀도(m)", 4, 5, Heading::Upper},
      {u"수평", 4, 4, Heading::Lower},      {u"수직", 5, 5, Heading::Lower},
      {u"안테나고", 6, 6, Heading::Upper},  {u"(m)", 6, 6, Heading::Lower},
      {u"PDOP", 7, 7, Heading::Both},       {u"위성수", 8, 8, Heading::Both},
      {u"위성고도각", 9, 9, Heading::Both},
  };
  const Edges& x = kColumns;
  const double bodyTop = sessionLine + kLineStep / 2.0;
  const double bottom = bodyTop - kPairStep * pairs;
  RuleTable(sheet, x, bodyTop, kHeaderRow, bottom, kHeadings);

  // The name spans its pair; the sessions have a line each.
  for (int k = 0; k < pairs; ++k) {
    const double pairTop = bodyTop - kPairStep * k;
    if (k > 0) sheet.HRule(pairTop, x[0], x[10]);
    sheet.HRule(pairTop - kLineStep, x[1], x[10]);
  }
}

}  // namespace

cad::Drawing BuildObservationFirstPage() {
  FormSheet sheet;
  sheet.Placeholder(QStringLiteral("B000"), kTitle, 105.0, 268.0, kTitleLook);

  const double left = kColumns[0], section = kSectionEdge, right = kColumns[10];

  // Observation: the district across the first row (its name joins the address, the district and
  // "지구", so it is long), then observer and set, then date and land category.
  {
    const Edges x{left, section, 62.0, 108.0, 132.0, right};
    const Edges y{256.0, 247.0, 238.0, 229.0};
    sheet.Frame(left, y[3], right, y[0]);
    sheet.VRule(section, y[3], y[0]);
    sheet.VRule(x[2], y[3], y[0]);
    sheet.VRule(x[3], y[3], y[1]);
    sheet.VRule(x[4], y[3], y[1]);
    sheet.HRule(y[1], section, right);
    sheet.HRule(y[2], section, right);
    SectionName(sheet, QStringLiteral("관측정보"), left, section, y[3], y[0]);

    static constexpr HeaderCell kCells[] = {
        {u"지구명", u"B001", 1, 0, 5},   {u"관측자", u"B004", 1, 1, 3}, {u"세트명", u"B005", 3, 1, 5},
        {u"관측일자", u"B002", 1, 2, 3}, {u"지구특성", u"B003", 3, 2, 5},
    };
    HeaderCells(sheet, x, y, kCells);
  }

  // Instruments: base station and rover side by side, then the two sessions side by side.
  {
    const double split = 75.0, middle = Mid(split, right);
    const double intervalCaption = right - 24.5;  // the interval is a short entry
    Edges y;
    for (int i = 0; i <= 7; ++i) y.push_back(224.0 - 9.0 * i);
    sheet.Frame(left, y[7], right, y[0]);
    sheet.VRule(section, y[7], y[0]);
    sheet.VRule(split, y[7], y[0]);
    sheet.VRule(middle, y[7], y[0]);
    sheet.VRule(intervalCaption, y[7], y[6]);
    for (int i = 1; i < 7; ++i) sheet.HRule(y[i], section, right);
    SectionName(sheet, QStringLiteral("측량기정보"), left, section, y[7], y[0]);

    struct Row {
      const char16_t* caption;
      const char16_t* first;  // the left value, or the left heading
      const char16_t* second;
      bool heading;
    };
    static constexpr Row kRows[] = {
        {u"구 분", u"기준국", u"이동국", true},
        {u"수신기명", u"B008", u"B010", false},
        {u"안테나 명(번호)", u"B009", u"B011", false},
        {u"구 분", u"1세션", u"2세션", true},
        {u"기준국 점명", u"B006", u"B007", false},
        {u"이동국 안테나고(m)", u"B012", u"B013", false},
    };
    int i = 0;
    for (const Row& r : kRows) {
      const double yc = Mid(y[i], y[i + 1]);
      sheet.Label(QString::fromUtf16(r.caption), Mid(section, split), yc, kCaptionLook);
      if (r.heading) {
        sheet.Label(QString::fromUtf16(r.first), Mid(split, middle), yc, kCaptionLook);
        sheet.Label(QString::fromUtf16(r.second), Mid(middle, right), yc, kCaptionLook);
      } else {
        sheet.Placeholder(QString::fromUtf16(r.first), QString(), Mid(split, middle), yc, kEntryLook);
        sheet.Placeholder(QString::fromUtf16(r.second), QString(), Mid(middle, right), yc, kEntryLook);
      }
      ++i;
    }
    const double yc = Mid(y[6], y[7]);
    sheet.Label(QStringLiteral("위성고도각"), Mid(section, split), yc, kCaptionLook);
    sheet.Placeholder(QStringLiteral("B014"), QString(), Mid(split, middle), yc, kEntryLook);
    sheet.Label(QStringLiteral("데이터 수신간격"), Mid(middle, intervalCaption), yc, kCaptionLook);
    sheet.Placeholder(QStringLiteral("B015"), QString(), Mid(intervalCaption, right), yc, kEntryLook);
  }

  ObservationTable(sheet, kFirstPageSessionLine, kFirstPagePairs);
  PageLabel(sheet, kPageLabelY);
  return sheet.Take();
}

cad::Drawing BuildObservationFurtherPage() {
  FormSheet sheet;
  sheet.Label(kTitle, 105.0, 275.0, kTitleLook);
  ObservationTable(sheet, kFurtherPageSessionLine, kFurtherPagePairs);
  PageLabel(sheet, kPageLabelY);
  return sheet.Take();
}

}  // namespace page_templates

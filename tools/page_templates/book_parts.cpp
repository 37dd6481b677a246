/*
 * Draws the pieces shared by the observation and result pages onto a FormSheet: a table's frame
 * with its two heading rows and column rules, the caption and value pairs of a header block, the
 * page label, and a name written downwards. Every position comes from edge lists, where x[i] and
 * x[i+1] bound column i, and each text is centred between its edges with Mid.
 */
#include "tools/page_templates/book_parts.h"

namespace page_templates {

void RuleTable(FormSheet& sheet, const Edges& x, double bodyTop, double headingRow, double bottom,
               std::span<const Heading> headings) {
  // The heading rows stack above bodyTop. With bodyTop 100 and headingRow 6, headingMid is 106 and
  // top is 112, so Upper, Lower and Both headings centre at 109, 103 and 106.
  const double headingMid = bodyTop + headingRow;
  const double top = bodyTop + 2.0 * headingRow;
  std::vector<bool> grouped(x.size(), false);  // edges that stop below a grouping heading
  for (const Heading& h : headings) {
    const auto first = static_cast<std::size_t>(h.first), last = static_cast<std::size_t>(h.last);
    const double y = h.band == Heading::Upper ? Mid(headingMid, top)
                     : h.band == Heading::Lower ? Mid(bodyTop, headingMid)
                                                : Mid(bodyTop, top);
    sheet.Label(QString::fromUtf16(h.text), Mid(x[first], x[last + 1]), y, kHeadingLook);
    // Only an upper heading over more than one column rules the line between its two heading rows.
    // It marks the edges inside its span so that their column rules stop short of it.
    if (h.band == Heading::Upper && last > first) {
      sheet.HRule(headingMid, x[first], x[last + 1]);
      for (std::size_t i = first + 1; i <= last; ++i) grouped[i] = true;
    }
  }
  // Inner edges only, since the frame draws the outer two. A grouped edge rises to headingMid, so
  // the upper heading spans over it uncut.
  for (std::size_t i = 1; i + 1 < x.size(); ++i) sheet.VRule(x[i], bottom, grouped[i] ? headingMid : top);
  sheet.HRule(bodyTop, x.front(), x.back());
  sheet.Frame(x.front(), bottom, x.back(), top);
}

void HeaderCells(FormSheet& sheet, const Edges& x, const Edges& y, std::span<const HeaderCell> cells) {
  for (const HeaderCell& c : cells) {
    const auto row = static_cast<std::size_t>(c.row), column = static_cast<std::size_t>(c.column);
    const double yc = Mid(y[row], y[row + 1]);
    sheet.Label(QString::fromUtf16(c.caption), Mid(x[column], x[column + 1]), yc, kCaptionLook);
    // The value spans from the edge after the caption's column up to valueEnd, so valueEnd must be
    // greater than column.
    sheet.Placeholder(QString::fromUtf16(c.layer), QString(), Mid(x[column + 1], x[static_cast<std::size_t>(c.valueEnd)]),
                      yc, kEntryLook);
  }
}

void PageLabel(FormSheet& sheet, double y) {
  sheet.Placeholder(QStringLiteral("P040"), QString(), kSheetWidth / 2.0, y, kEntryLook);
}

void SectionName(FormSheet& sheet, const QString& name, double left, double right, double bottom, double top) {
  sheet.Column(name, Mid(left, right), Mid(bottom, top), 5.0, kCaptionLook);
}

}  // namespace page_templates

#pragma once
// What the pages of the observation record and the result book share: the text looks, the page
// label and the name column of a header block.

#include "tools/page_templates/form_sheet.h"

#include <span>

namespace page_templates {

inline const TextLook kTitleLook{5.5, Face::Gulim};
inline const TextLook kHeadingLook{2.5, Face::Gulim};  // column headings of the tables
inline const TextLook kCaptionLook{2.8, Face::Gulim};  // captions of the header cells
inline const TextLook kEntryLook{3.0, Face::Dotum};    // what the program writes into them

inline double Mid(double a, double b) { return (a + b) / 2.0; }

// A column heading of a table with two heading rows: in the upper, the lower or across both rows,
// over the columns `first` to `last` (an upper heading over several columns groups the lower ones).
struct Heading {
  enum Band { Upper, Lower, Both };
  const char16_t* text;
  int first;
  int last;
  Band band;
};

// The frame of a table from `bottom` to two heading rows above `bodyTop`, its headings and every
// column rule; the body's own row rules are the caller's.
void RuleTable(FormSheet& sheet, const Edges& x, double bodyTop, double headingRow, double bottom,
               std::span<const Heading> headings);

// A captioned cell of a header block: the caption in column `column` of row `row`, the value (a
// placeholder on `layer`) from the next edge to the edge `valueEnd`.
struct HeaderCell {
  const char16_t* caption;
  const char16_t* layer;
  int column;
  int row;
  int valueEnd;
};

// Writes the captions and value placeholders of `cells` into a header block ruled on the edges x and y.
void HeaderCells(FormSheet& sheet, const Edges& x, const Edges& y, std::span<const HeaderCell> cells);

// The page number and the total ("2/5"), centred below the table.
void PageLabel(FormSheet& sheet, double y);

// A header block's name, written downwards in the narrow column between `left` and `right`.
void SectionName(FormSheet& sheet, const QString& name, double left, double right, double bottom, double top);

}  // namespace page_templates

#pragma once
// The survey document: everything the main window shows of a survey, as plain data. The survey-data
// operations take this document and the ports they need, never a window.

#include "data/book_entries.h"
#include "data/header_records.h"
#include "data/input_page_values.h"
#include "platform/grid/string_grid.h"

#include <QString>

namespace data {

// A page label of the record books: a number kept twice, as a number (Tag) and as its decimal text
// (Caption).
struct PageLabel {
  int Tag = 0;
  QString Caption = QStringLiteral("0");
  void Set(int value) {
    Tag = value;
    Caption = QString::number(value);
  }
};

inline constexpr int kGrid1Columns = 19;
inline constexpr int kGrid3Columns = 9;

struct SurveyDocument {
  // The observation grid: row 0 the header, two rows per point, one empty row at the end.
  grid::StringGrid Grid1{kGrid1Columns, 2};
  // The flag grid: "1" paints the same cell of Grid1 red. Never shown.
  grid::StringGrid Grid2{kGrid1Columns, 2};
  // The accepted points, one row each, then one empty row.
  grid::StringGrid Grid3{kGrid3Columns, 2};

  // The pairs of Grid1 in the observation record and the rows of Grid3 in the result book, indexed
  // when the checks count the pages and again whenever their grid has changed since.
  BookEntries PrintablePairs{1, 2, &IsPrintablePair};
  BookEntries ResultBookRows{1, 1, &IsResultBookRow};

  PageLabel lbl02_cur_pg;  // observation record: current page
  PageLabel lbl02_tot_pg;  // observation record: page total
  PageLabel lbl03_cur_pg;  // result book: current page
  PageLabel lbl03_tot_pg;  // result book: page total

  // The header records as last captured from the input page or read from a project file.
  DiF01 CoverHeader;
  DiF02 ObservationHeader;
  DiF03 ResultHeader;

  // What the input page holds now.
  InputPageValues Inputs;
};

}  // namespace data

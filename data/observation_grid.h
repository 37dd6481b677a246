#pragma once
// The observation grid Grid1: row 0 the header, then two rows per point with both sessions (session 1
// at an odd row r, session 2 at r + 1), then one empty row, so RowCount is 2n + 2 for n points.

#include "data/record_lists.h"
#include "data/survey_document.h"
#include "platform/grid/string_grid.h"
#include "platform/ui/message_port.h"

#include <QString>

#include <array>

namespace data {

// Columns of Grid1 (and of the flag grid Grid2). Cells are always addressed by these numbers,
// whether a column is hidden or not.
enum ObservationColumn : int {
  kColRowNumber = 0,
  kColName = 1,  // session-1 row only
  kColSession = 2,
  kColStartTime = 3,
  kColEndTime = 4,  // empty unless the end is later than the start
  kColEpochs = 5,
  kColX = 6,
  kColY = 7,
  kColHeight = 8,
  kColHorzPrecision = 9,
  kColVertPrecision = 10,
  kColAntennaHeight = 11,
  kColPdop = 12,
  kColSatellites = 13,
  kColElevationMask = 14,  // written from the input page, not from the file
  kColLatitude = 15,
  kColLongitude = 16,
  kColEllipsoidHeight = 17,
  kColRemarks = 18,  // the fault texts of the checks
};

// Columns 14 to 18 are hidden when the main window starts.
inline constexpr int kFirstHiddenObservationColumn = kColElevationMask;
inline constexpr int kLastHiddenObservationColumn = kColRemarks;

// The texts of row 0, column by column.
const std::array<QString, kGrid1Columns>& ObservationHeaderTexts();
// Writes the header texts into row 0 of `grid` (Grid1, or Grid2 which has the same header).
void WriteObservationHeader(grid::StringGrid& grid);

inline const QString kObservationGridFailed = QStringLiteral("자료 처리 실패 [자료 파일 이상 3]");

// Writes every point of PointList with both sessions into Grid1 (rows 1 and below; row 0 is left as it
// is) and sets the observation record's current page and page total to 0. Points with one session are
// left out without a message. On an error the data rows are emptied again, the two labels set to 0
// and a warning is shown; RowCount stays 2n + 2.
void FillObservationGrid(const RecordLists& lists, SurveyDocument& document, ui::MessagePort& messages);

}  // namespace data

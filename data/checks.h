#pragma once
// The tolerance checks of the observation grid: fault texts into column 18 of Grid1, flags into
// Grid2, the accepted points into Grid3, and the page totals of both record books.

#include "data/book_entries.h"
#include "data/survey_document.h"
#include "platform/ui/message_port.h"

namespace data {

// Page capacities of the record books, which the page builders fill with the same numbers.
inline constexpr int kObservationFirstPagePairs = 11;
inline constexpr int kObservationFurtherPagePairs = 22;
inline constexpr int kResultFirstPagePoints = 17;
inline constexpr int kResultFurtherPagePoints = 34;

// Pages needed for `items` entries: 1 up to `first`, then one more for every `further` begun.
int PageTotal(int items, int first, int further);

// Checks every pair of Grid1 whose column 9 is not blank in either row. A cell that does not read as
// a number stops the run with the warning "자료 처리 실패 [자료 파일 이상 4]".
void CheckSessionPairs(SurveyDocument& doc, ui::MessagePort& messages);

}  // namespace data

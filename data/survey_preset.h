#pragma once
// What a freshly read measurement file presets on the input page: the survey dates and the projection
// origin of the result book.

#include "data/input_page_values.h"
#include "data/record_lists.h"

#include <optional>
#include <vector>

namespace data {

// The session-1 start of the first point with both sessions whose start is known (a start of 0 is an
// observation without its quality line, which would date the books 1899-12-30); failing that, of the
// first point with a known session-1 start. None when no point has one.
std::optional<double> SurveyStartTime(const std::vector<TSSData>& points);

// With points in the lists: the inspection date becomes `now` and the origin that of the first head,
// and the survey, observation-record and result-book dates the survey start when there is one.
// Without points nothing is preset.
void PresetSurveyInputs(const RecordLists& lists, double now, InputPageValues& inputs);

}  // namespace data

/*
 * Picks the survey start from the paired points, then copies it, the current time and the first
 * head's origin into the input-page values.
 */
#include "data/survey_preset.h"

#include "platform/text/cp949.h"

namespace data {
namespace {

template <class Accept>
std::optional<double> FirstStart(const std::vector<TSSData>& points, Accept accept) {
  for (const TSSData& p : points) {
    // A start of 0 is skipped, so a point without a known start does not end the search.
    if (accept(p.SessionFlags) && p.Session1.StartTime != 0) return p.Session1.StartTime;
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> SurveyStartTime(const std::vector<TSSData>& points) {
  if (auto t = FirstStart(points, [](int flags) { return flags == kBothSessions; })) return t;
  return FirstStart(points, [](int flags) { return flags == kSession1Present || flags == kBothSessions; });
}

void PresetSurveyInputs(const RecordLists& lists, double now, InputPageValues& inputs) {
  if (lists.PointList.empty()) return;
  if (const std::optional<double> t = SurveyStartTime(lists.PointList)) {
    inputs.adate1_1 = *t;
    inputs.adate2_1 = *t;
    inputs.adate3_1 = *t;
  }
  inputs.adate1_2 = now;
  if (!lists.HeadList.empty()) {
    // The origin is held as CP949 bytes in the record and becomes a QString here.
    const std::string_view origin = TextOf(lists.HeadList.front().Origin);
    inputs.e3_004 = text::FromCp949(QByteArrayView(origin.data(), static_cast<qsizetype>(origin.size())));
  }
}

}  // namespace data

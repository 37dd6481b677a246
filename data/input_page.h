#pragma once
// The header records and the input page: capture (input page to record), restore (record to input
// page, only when the record holds data) and reset (the input page to its defaults, the records
// untouched). The captures run in the order cover, observation record, result book, since the two
// books take their titles from the cover's survey kind.

#include "data/survey_document.h"
#include "platform/ui/clock_port.h"

namespace data {

void StoreCoverHeader(SurveyDocument& doc);
// Also writes the elevation mask into column 14 of every data row of Grid1.
void StoreObservationHeader(SurveyDocument& doc);
void StoreResultHeader(SurveyDocument& doc);

void RestoreCoverInputs(SurveyDocument& doc);
void RestoreObservationInputs(SurveyDocument& doc);
void RestoreResultInputs(SurveyDocument& doc);

void ResetCoverInputs(SurveyDocument& doc, ui::ClockPort& clock);
void ResetObservationInputs(SurveyDocument& doc, ui::ClockPort& clock);
void ResetResultInputs(SurveyDocument& doc, ui::ClockPort& clock);

}  // namespace data

/*
 * Copies values between the input page and the three header records. The Store functions fill a
 * record's dates and text slots from the page and mark it loaded; the observation one also writes
 * its elevation mask into Grid1. The Restore functions copy back only from a loaded record, and
 * the Reset functions clear the page and date it with the clock. Radio choices travel as fixed
 * texts and are recovered by comparing with the same constants. The observation and result titles
 * read the cover record's text 0, so StoreCoverHeader must run first for them to follow the
 * current survey kind.
 */
#include "data/input_page.h"

#include "data/blank_text.h"
#include "data/observation_grid.h"
#include "platform/text/date_time.h"

#include <array>

namespace data {
namespace {

using Field = QString InputPageValues::*;

const QString kBasicSurvey = QStringLiteral("기초측량");
const QString kDetailSurvey = QStringLiteral("세부측량");
const QString kStaticSurvey = QStringLiteral("정지측량");
const QString kKinematicSurvey = QStringLiteral("이동측량");
const QString kLandResidential = QStringLiteral("택지▣  농경지□  임야□");
const QString kLandFarm = QStringLiteral("택지□  농경지▣  임야□");
const QString kLandForest = QStringLiteral("택지□  농경지□  임야▣");
const QString kWorldDatum = QStringLiteral("세계좌표계");
const QString kLocalDatum = QStringLiteral("지역좌표계");

// The edits that feed the observation record's slots 4 to 15, in slot order.
constexpr std::array<Field, 12> kObservationEdits = {
    &InputPageValues::e2_04, &InputPageValues::e2_05, &InputPageValues::e2_06, &InputPageValues::e2_07,
    &InputPageValues::e2_08, &InputPageValues::e2_09, &InputPageValues::e2_10, &InputPageValues::e2_11,
    &InputPageValues::e2_12, &InputPageValues::e2_13, &InputPageValues::e2_14, &InputPageValues::e2_15};
// Slot = 4 + index: e2_04 lands in slot 4 and e2_15 in slot 15, the last of DiF02's 16.
constexpr int kFirstObservationEditSlot = 4;

// The edits that feed the result book's slots 4 to 20, in slot order.
constexpr std::array<Field, 17> kResultEdits = {
    &InputPageValues::e3_004, &InputPageValues::e3_005, &InputPageValues::e3_006, &InputPageValues::e3_007,
    &InputPageValues::e3_008, &InputPageValues::e3_009, &InputPageValues::e3_010, &InputPageValues::e3_011,
    &InputPageValues::e3_012, &InputPageValues::e3_013, &InputPageValues::e3_014, &InputPageValues::e3_015,
    &InputPageValues::e3_016, &InputPageValues::e3_017, &InputPageValues::e3_018, &InputPageValues::e3_019,
    &InputPageValues::e3_020};
// e3_004 lands in slot 4 and e3_020 in slot 20, the last of DiF03's 21.
constexpr int kFirstResultEditSlot = 4;

// The slot that e2_14 is stored in (4 + 10), which StoreObservationHeader copies into Grid1.
constexpr int kElevationMaskSlot = 14;

// Any cover text 0 other than the basic-survey text, an empty one included, counts as a detail
// survey.
bool IsBasicSurvey(const SurveyDocument& doc) { return doc.CoverHeader.Text[0] == kBasicSurvey; }

}  // namespace

void StoreCoverHeader(SurveyDocument& doc) {
  const InputPageValues& in = doc.Inputs;
  DiF01& r = doc.CoverHeader;
  r.SurveyDate = in.adate1_1;
  r.InspectionDate = in.adate1_2;
  // Only rb1_01 and rb1_11 are read; their partner buttons are set only on restore.
  r.Text[0] = in.rb1_01 ? kBasicSurvey : kDetailSurvey;
  r.Text[1] = in.rb1_11 ? kStaticSurvey : kKinematicSurvey;
  r.Text[2] = in.e1_01;
  r.Text[3] = in.e1_02;
  // The dates are kept both as numbers and as formatted texts; only the numbers are read back on
  // restore.
  r.Text[4] = text::FormatDateCover(r.SurveyDate);
  r.Text[5] = in.e1_03;
  r.Text[6] = text::FormatDateCover(r.InspectionDate);
  r.Text[7] = in.e1_04;
  r.Loaded = 1;
}

void StoreObservationHeader(SurveyDocument& doc) {
  const InputPageValues& in = doc.Inputs;
  DiF02& r = doc.ObservationHeader;
  r.ObservationDate = in.adate2_1;
  r.Text[0] = IsBasicSurvey(doc) ? QStringLiteral("실시간 이동측량 관측기록부(기초측량)")
                                 : QStringLiteral("실시간 이동측량 관측기록부(세부측량)");
  r.Text[1] = in.e2_01;
  r.Text[2] = text::FormatDateKorean(r.ObservationDate);
  // rb2_03 is never read: when neither of the first two buttons is set, the choice is forest.
  r.Text[3] = in.rb2_01 ? kLandResidential : in.rb2_02 ? kLandFarm : kLandForest;
  for (std::size_t i = 0; i < kObservationEdits.size(); ++i) {
    r.Text[kFirstObservationEditSlot + i] = in.*kObservationEdits[i];
  }
  r.Loaded = 1;
  // Back to 0, so that no observation page counts as built from the old header.
  r.PageIndex = 0;

  grid::StringGrid& g = doc.Grid1;
  const QString& mask = r.Text[kElevationMaskSlot];
  // Rows from 1 on whose horizontal-precision cell is not blank get the elevation mask text, so
  // each store brings the grid in line with the header.
  for (int row = 1; row < g.RowCount(); ++row) {
    if (!IsBlank(g.Cell(kColHorzPrecision, row))) g.SetCell(kColElevationMask, row, mask);
  }
}

void StoreResultHeader(SurveyDocument& doc) {
  const InputPageValues& in = doc.Inputs;
  DiF03& r = doc.ResultHeader;
  r.ObservationDate = in.adate3_1;
  r.Text[0] = IsBasicSurvey(doc) ? QStringLiteral("실시간 이동측량 결과부(기초측량)")
                                 : QStringLiteral("실시간 이동측량 결과부(세부측량)");
  r.Text[1] = in.rb3_01 ? kWorldDatum : kLocalDatum;
  r.Text[2] = in.e3_002;
  r.Text[3] = text::FormatDateKorean(r.ObservationDate);
  for (std::size_t i = 0; i < kResultEdits.size(); ++i) r.Text[kFirstResultEditSlot + i] = in.*kResultEdits[i];
  r.Loaded = 1;
  r.PageIndex = 0;
}

void RestoreCoverInputs(SurveyDocument& doc) {
  const DiF01& r = doc.CoverHeader;
  // A record that was never stored or read leaves the inputs as they are.
  if (r.Loaded != 1) return;
  InputPageValues& in = doc.Inputs;
  in.adate1_1 = r.SurveyDate;
  in.adate1_2 = r.InspectionDate;
  in.rb1_01 = r.Text[0] == kBasicSurvey;
  in.rb1_02 = !in.rb1_01;
  in.rb1_11 = r.Text[1] == kStaticSurvey;
  in.rb1_12 = !in.rb1_11;
  in.e1_01 = r.Text[2];
  in.e1_02 = r.Text[3];
  in.e1_03 = r.Text[5];
  in.e1_04 = r.Text[7];
}

void RestoreObservationInputs(SurveyDocument& doc) {
  const DiF02& r = doc.ObservationHeader;
  if (r.Loaded != 1) return;
  InputPageValues& in = doc.Inputs;
  in.adate2_1 = r.ObservationDate;
  in.e2_01 = r.Text[1];
  in.rb2_01 = r.Text[3] == kLandResidential;
  // Any text other than the first two land texts, an empty one included, selects forest.
  in.rb2_02 = !in.rb2_01 && r.Text[3] == kLandFarm;
  in.rb2_03 = !in.rb2_01 && !in.rb2_02;
  for (std::size_t i = 0; i < kObservationEdits.size(); ++i) {
    in.*kObservationEdits[i] = r.Text[kFirstObservationEditSlot + i];
  }
}

void RestoreResultInputs(SurveyDocument& doc) {
  const DiF03& r = doc.ResultHeader;
  if (r.Loaded != 1) return;
  InputPageValues& in = doc.Inputs;
  in.rb3_01 = r.Text[1] == kWorldDatum;
  in.rb3_02 = !in.rb3_01;
  in.e3_002 = r.Text[2];
  in.adate3_1 = r.ObservationDate;
  for (std::size_t i = 0; i < kResultEdits.size(); ++i) in.*kResultEdits[i] = r.Text[kFirstResultEditSlot + i];
}

void ResetCoverInputs(SurveyDocument& doc, ui::ClockPort& clock) {
  InputPageValues& in = doc.Inputs;
  // One clock reading, so both dates are the same instant.
  const double now = clock.Now();
  in.adate1_1 = now;
  in.adate1_2 = now;
  in.rb1_01 = true;
  in.rb1_02 = false;
  in.rb1_11 = true;
  in.rb1_12 = false;
  in.e1_01.clear();
  in.e1_02.clear();
  in.e1_03.clear();
  in.e1_04.clear();
}

void ResetObservationInputs(SurveyDocument& doc, ui::ClockPort& clock) {
  InputPageValues& in = doc.Inputs;
  in.adate2_1 = clock.Now();
  in.e2_01.clear();
  in.rb2_01 = true;
  in.rb2_02 = false;
  in.rb2_03 = false;
  for (Field f : kObservationEdits) (in.*f).clear();
}

void ResetResultInputs(SurveyDocument& doc, ui::ClockPort& clock) {
  InputPageValues& in = doc.Inputs;
  in.rb3_01 = true;
  in.rb3_02 = false;
  in.e3_002.clear();
  in.adate3_1 = clock.Now();
  for (Field f : kResultEdits) (in.*f).clear();
}

}  // namespace data

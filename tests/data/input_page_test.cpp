/*
 * Tests how the input page's values move to and from the three header records of a survey
 * document. The Store functions turn buttons, edits and dates into the record texts, and the
 * Restore functions set the page back from records marked as loaded. The Reset functions fill the
 * page with defaults and clock readings without touching the records. StoreAll stores the cover
 * first because the observation and result titles follow the cover's survey kind. The observation
 * store also copies the elevation mask edit into the data rows of grid 1.
 */
#include "data/input_page.h"

#include "platform/text/date_time.h"
#include "platform/ui/test_ports.h"
#include "qt_printers.h"
#include "survey_grid_builder.h"

#include <gtest/gtest.h>

using data::InputPageValues;
using data::SurveyDocument;

namespace {

// The three land-use texts differ only in which box is filled; the filled box marks the chosen
// land use, and restoring matches these texts whole.
const QString kResidential = QStringLiteral("택지▣  농경지□  임야□");
const QString kFarm = QStringLiteral("택지□  농경지▣  임야□");
const QString kForest = QStringLiteral("택지□  농경지□  임야▣");

// Dates here are encoded date-time numbers; the time of day is given separately so the tests can
// show that stored texts keep only the day.
double Date(int y, int m, int d, int hh = 0, int mm = 0) { return text::EncodeDateTime({y, m, d, hh, mm}).value(); }

// An input page with a distinct text in every edit, so a slot fed from the wrong edit shows.
InputPageValues TypedPage() {
  InputPageValues in;
  in.adate1_1 = Date(2018, 5, 21, 23, 30);
  in.adate1_2 = Date(2018, 6, 1, 9, 15);
  in.adate2_1 = Date(2018, 5, 22, 8, 0);
  in.adate3_1 = Date(2018, 5, 23, 0, 1);
  in.rb1_01 = false;
  in.rb1_02 = true;
  in.rb1_11 = false;
  in.rb1_12 = true;
  in.rb2_01 = false;
  in.rb2_02 = true;
  in.rb3_01 = false;
  in.rb3_02 = true;
  in.e1_01 = "서울특별시 종로구 세종로 1-1";
  in.e1_02 = "세종";
  in.e1_03 = "홍측량";
  in.e1_04 = "김검사";
  in.e2_01 = "세종 지구";
  QString* observation[] = {&in.e2_04, &in.e2_05, &in.e2_06, &in.e2_07, &in.e2_08, &in.e2_09,
                            &in.e2_10, &in.e2_11, &in.e2_12, &in.e2_13, &in.e2_14, &in.e2_15};
  // Slot numbers are built into each text, e.g. i = 0 gives "e2_04" for edit e2_04, so a test can
  // check each text slot against its index.
  for (int i = 0; i < 12; ++i) *observation[i] = QStringLiteral("e2_%1").arg(i + 4, 2, 10, QChar(u'0'));
  in.e3_002 = "세종 지구 결과";
  QString* result[] = {&in.e3_004, &in.e3_005, &in.e3_006, &in.e3_007, &in.e3_008, &in.e3_009,
                       &in.e3_010, &in.e3_011, &in.e3_012, &in.e3_013, &in.e3_014, &in.e3_015,
                       &in.e3_016, &in.e3_017, &in.e3_018, &in.e3_019, &in.e3_020};
  // Three-digit numbering here, e.g. i = 16 gives "e3_020", matching the e3_ edit names.
  for (int i = 0; i < 17; ++i) *result[i] = QStringLiteral("e3_%1").arg(i + 4, 3, 10, QChar(u'0'));
  return in;
}

// The cover is stored first: the observation and result stores read the cover's survey kind text
// to pick their title, so storing them earlier would title them after a stale kind.
void StoreAll(SurveyDocument& doc) {
  data::StoreCoverHeader(doc);
  data::StoreObservationHeader(doc);
  data::StoreResultHeader(doc);
}

// Each restore reads only its own record and acts only when that record's Loaded is 1.
void RestoreAll(SurveyDocument& doc) {
  data::RestoreCoverInputs(doc);
  data::RestoreObservationInputs(doc);
  data::RestoreResultInputs(doc);
}

}  // namespace

TEST(StoreHeaders, EverySlotTakesItsField) {
  SurveyDocument doc;
  doc.Inputs = TypedPage();
  // Nonzero page indexes show that storing resets them to 0.
  doc.ObservationHeader.PageIndex = 3;
  doc.ResultHeader.PageIndex = 2;
  StoreAll(doc);

  const data::DiF01& cover = doc.CoverHeader;
  EXPECT_EQ(cover.Loaded, 1);
  EXPECT_EQ(cover.SurveyDate, doc.Inputs.adate1_1);
  EXPECT_EQ(cover.InspectionDate, doc.Inputs.adate1_2);
  // Slots 0 and 1 come from the kind and technique buttons (rb1_02 and rb1_12 checked), and slots
  // 2, 3, 5 and 7 from edits e1_01 to e1_04. Slots 4 and 6 are the two dates in the cover's wide
  // spacing, with the survey date's 23:30 dropped.
  const QString coverTexts[] = {"세부측량",
                                "이동측량",
                                "서울특별시 종로구 세종로 1-1",
                                "세종",
                                "2018년      05월     21일",
                                "홍측량",
                                "2018년      06월     01일",
                                "김검사"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(cover.Text[i], coverTexts[i]) << "cover slot " << i;

  const data::DiF02& obs = doc.ObservationHeader;
  EXPECT_EQ(obs.Loaded, 1);
  EXPECT_EQ(obs.PageIndex, 0);
  EXPECT_EQ(obs.ObservationDate, doc.Inputs.adate2_1);
  EXPECT_EQ(obs.Text[0], QStringLiteral("실시간 이동측량 관측기록부(세부측량)"));
  EXPECT_EQ(obs.Text[1], QStringLiteral("세종 지구"));
  EXPECT_EQ(obs.Text[2], QStringLiteral("2018년 05월 22일"));
  // rb2_02 is checked, so the farm text is stored.
  EXPECT_EQ(obs.Text[3], kFarm);
  for (int slot = 4; slot <= 15; ++slot) {
    EXPECT_EQ(obs.Text[slot], QStringLiteral("e2_%1").arg(slot, 2, 10, QChar(u'0')));
  }

  const data::DiF03& res = doc.ResultHeader;
  EXPECT_EQ(res.Loaded, 1);
  EXPECT_EQ(res.PageIndex, 0);
  EXPECT_EQ(res.ObservationDate, doc.Inputs.adate3_1);
  EXPECT_EQ(res.Text[0], QStringLiteral("실시간 이동측량 결과부(세부측량)"));
  // rb3_02 is checked, which gives "지역좌표계" rather than "세계좌표계".
  EXPECT_EQ(res.Text[1], QStringLiteral("지역좌표계"));
  EXPECT_EQ(res.Text[2], QStringLiteral("세종 지구 결과"));
  EXPECT_EQ(res.Text[3], QStringLiteral("2018년 05월 23일"));
  for (int slot = 4; slot <= 20; ++slot) {
    EXPECT_EQ(res.Text[slot], QStringLiteral("e3_%1").arg(slot, 3, 10, QChar(u'0')));
  }
}

// Each text follows the first button of its group: kind is "기초측량" only when rb1_01 is set,
// technique "정지측량" only when rb1_11 is, and datum "세계좌표계" only when rb3_01 is. Land takes the
// first set button of rb2_01, rb2_02 and rb2_03, and the forest text when none is set, as the
// fourth case shows.
TEST(StoreHeaders, RadioGroupsGiveTheirTexts) {
  struct Case {
    bool rb1_01, rb1_11, rb2_01, rb2_02, rb2_03, rb3_01;
    QString kind, technique, land, datum;
  };
  const Case cases[] = {
      {true, true, true, false, false, true, "기초측량", "정지측량", kResidential, "세계좌표계"},
      {false, false, false, true, false, false, "세부측량", "이동측량", kFarm, "지역좌표계"},
      {true, false, false, false, true, true, "기초측량", "이동측량", kForest, "세계좌표계"},
      {true, true, false, false, false, true, "기초측량", "정지측량", kForest, "세계좌표계"},  // none checked
      {true, true, true, true, false, true, "기초측량", "정지측량", kResidential, "세계좌표계"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.land.toStdString());
    SurveyDocument doc;
    doc.Inputs.rb1_01 = c.rb1_01;
    doc.Inputs.rb1_02 = !c.rb1_01;
    doc.Inputs.rb1_11 = c.rb1_11;
    doc.Inputs.rb1_12 = !c.rb1_11;
    doc.Inputs.rb2_01 = c.rb2_01;
    doc.Inputs.rb2_02 = c.rb2_02;
    doc.Inputs.rb2_03 = c.rb2_03;
    doc.Inputs.rb3_01 = c.rb3_01;
    doc.Inputs.rb3_02 = !c.rb3_01;
    StoreAll(doc);
    EXPECT_EQ(doc.CoverHeader.Text[0], c.kind);
    EXPECT_EQ(doc.CoverHeader.Text[1], c.technique);
    EXPECT_EQ(doc.ObservationHeader.Text[3], c.land);
    EXPECT_EQ(doc.ResultHeader.Text[1], c.datum);
  }
}

// The "(기초측량)" title variant needs the exact text "기초측량"; an empty text, or one with a blank
// before or after, gives "(세부측량)".
TEST(StoreHeaders, BookTitlesFollowTheCoversSurveyKind) {
  struct Case {
    QString kind;
    bool basic;
  };
  const Case cases[] = {
      {"기초측량", true}, {"세부측량", false}, {"", false}, {"기초측량 ", false}, {" 기초측량", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind.toStdString());
    SurveyDocument doc;
    doc.CoverHeader.Text[0] = c.kind;
    data::StoreObservationHeader(doc);
    data::StoreResultHeader(doc);
    const QString variant = c.basic ? QStringLiteral("(기초측량)") : QStringLiteral("(세부측량)");
    EXPECT_EQ(doc.ObservationHeader.Text[0], QStringLiteral("실시간 이동측량 관측기록부") + variant);
    EXPECT_EQ(doc.ResultHeader.Text[0], QStringLiteral("실시간 이동측량 결과부") + variant);
  }
}

// Both date formats carry only the day: 23:30 on 21 May still gives the 21st, and 0.4, a fraction
// of day 0, gives 30 December 1899.
TEST(StoreHeaders, DatesFormatTheirDayWhateverTheTimeOfDay) {
  struct Case {
    double date;
    QString korean, cover;
  };
  const Case cases[] = {
      {Date(2018, 5, 21), "2018년 05월 21일", "2018년      05월     21일"},
      {Date(2018, 5, 21, 23, 30), "2018년 05월 21일", "2018년      05월     21일"},
      {0.4, "1899년 12월 30일", "1899년      12월     30일"},  // an empty picker: its time of day alone
  };
  for (const Case& c : cases) {
    SurveyDocument doc;
    doc.Inputs.adate1_1 = doc.Inputs.adate1_2 = doc.Inputs.adate2_1 = doc.Inputs.adate3_1 = c.date;
    StoreAll(doc);
    EXPECT_EQ(doc.CoverHeader.Text[4], c.cover);
    EXPECT_EQ(doc.CoverHeader.Text[6], c.cover);
    EXPECT_EQ(doc.ObservationHeader.Text[2], c.korean);
    EXPECT_EQ(doc.ResultHeader.Text[3], c.korean);
  }
}

// Column 14 of grid 1 takes the mask in rows 1 to 3, while the header row 0, row 4 whose column 9
// was emptied, and row 5 keep their texts. The empty-mask pass expects empty cells in rows 1 to 3
// as well.
TEST(StoreObservationHeader, WritesTheElevationMaskIntoEveryDataRow) {
  for (const QString& mask : {QStringLiteral("15"), QString()}) {
    SurveyDocument doc;
    data_test::FillCleanPairs(doc.Grid1, 2);
    doc.Grid1.SetCell(9, 4, QString());  // a row without precision keeps its mask cell
    doc.Grid1.SetCell(14, 4, QStringLiteral("old"));
    doc.Grid1.SetCell(14, 5, QStringLiteral("empty row"));
    doc.Grid1.SetCell(14, 0, QStringLiteral("고도각"));
    doc.Inputs.e2_14 = mask;
    data::StoreObservationHeader(doc);
    for (int row : {1, 2, 3}) EXPECT_EQ(doc.Grid1.Cell(14, row), mask) << row;
    EXPECT_EQ(doc.Grid1.Cell(14, 4), QStringLiteral("old"));
    EXPECT_EQ(doc.Grid1.Cell(14, 5), QStringLiteral("empty row"));
    EXPECT_EQ(doc.Grid1.Cell(14, 0), QStringLiteral("고도각"));
  }
}

// With only the header row there is no data row, and the unchanged revision shows that no cell was
// written at all.
TEST(StoreObservationHeader, LeavesAGridWithoutDataRowsAlone) {
  SurveyDocument doc;
  doc.Grid1.SetRowCount(1);
  doc.Inputs.e2_14 = QStringLiteral("15");
  const auto revision = doc.Grid1.Revision();
  data::StoreObservationHeader(doc);
  EXPECT_EQ(doc.Grid1.Revision(), revision);
  EXPECT_EQ(doc.Grid1.Cell(14, 0), QString());
}

// Restoring needs the whole stored text. Any other text, even one with an extra blank, clears
// rb1_01, rb1_11 and rb3_01 and sets their partners, and any land text but the residential or farm
// one checks rb2_03.
TEST(RestoreInputs, RadioGroupsFollowTheStoredTexts) {
  struct Case {
    QString kind, technique, land, datum;
    bool rb1_01, rb1_11, rb2_01, rb2_02, rb2_03, rb3_01;
  };
  const Case cases[] = {
      {"기초측량", "정지측량", kResidential, "세계좌표계", true, true, true, false, false, true},
      {"세부측량", "이동측량", kFarm, "지역좌표계", false, false, false, true, false, false},
      {"", "", kForest, "", false, false, false, false, true, false},
      {"기초측량 ", "정지측량 ", "", "세계좌표계 ", false, false, false, false, true, false},
      {"x", "y", "택지▣", "지역", false, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.land.toStdString());
    SurveyDocument doc;
    // Start from the opposite of every expected button, so each one must be set.
    doc.Inputs.rb1_01 = doc.Inputs.rb1_11 = doc.Inputs.rb3_01 = true;
    doc.Inputs.rb1_02 = doc.Inputs.rb1_12 = doc.Inputs.rb3_02 = true;
    doc.Inputs.rb2_01 = doc.Inputs.rb2_02 = doc.Inputs.rb2_03 = true;
    // Loaded 1 marks each record as holding data; without it the restores leave the page alone.
    doc.CoverHeader.Loaded = doc.ObservationHeader.Loaded = doc.ResultHeader.Loaded = 1;
    doc.CoverHeader.Text[0] = c.kind;
    doc.CoverHeader.Text[1] = c.technique;
    doc.ObservationHeader.Text[3] = c.land;
    doc.ResultHeader.Text[1] = c.datum;
    RestoreAll(doc);
    const InputPageValues& in = doc.Inputs;
    EXPECT_EQ(in.rb1_01, c.rb1_01);
    EXPECT_EQ(in.rb1_02, !c.rb1_01);
    EXPECT_EQ(in.rb1_11, c.rb1_11);
    EXPECT_EQ(in.rb1_12, !c.rb1_11);
    EXPECT_EQ(in.rb2_01, c.rb2_01);
    EXPECT_EQ(in.rb2_02, c.rb2_02);
    EXPECT_EQ(in.rb2_03, c.rb2_03);
    EXPECT_EQ(in.rb3_01, c.rb3_01);
    EXPECT_EQ(in.rb3_02, !c.rb3_01);
  }
}

// Reset must leave the three records equal to the stored copies, so restoring afterwards brings
// back every typed value, dates included.
TEST(RestoreInputs, CaptureResetRestoreGivesTheCapturedPageBack) {
  SurveyDocument doc;
  doc.Inputs = TypedPage();
  const InputPageValues typed = doc.Inputs;
  StoreAll(doc);
  const data::DiF01 cover = doc.CoverHeader;
  const data::DiF02 observation = doc.ObservationHeader;
  const data::DiF03 result = doc.ResultHeader;

  ui::FixedClock clock(45000.25);
  data::ResetCoverInputs(doc, clock);
  data::ResetObservationInputs(doc, clock);
  data::ResetResultInputs(doc, clock);
  EXPECT_EQ(doc.CoverHeader, cover);
  EXPECT_EQ(doc.ObservationHeader, observation);
  EXPECT_EQ(doc.ResultHeader, result);

  RestoreAll(doc);
  EXPECT_EQ(doc.Inputs, typed);
}

TEST(RestoreInputs, EachRecordRestoresOnlyWhenItHoldsData) {
  // Each pass gives Loaded 1 to one record and 0, 2 or -1 to the others, showing that only 1
  // counts as loaded.
  for (int loaded = 0; loaded < 3; ++loaded) {
    SCOPED_TRACE(loaded);
    SurveyDocument doc;
    doc.Inputs = TypedPage();
    StoreAll(doc);
    ui::FixedClock clock;
    data::ResetCoverInputs(doc, clock);
    data::ResetObservationInputs(doc, clock);
    data::ResetResultInputs(doc, clock);
    const InputPageValues reset = doc.Inputs;
    // Only one record holds data: restoring the others changes nothing.
    doc.CoverHeader.Loaded = loaded == 0 ? 1 : 0;
    doc.ObservationHeader.Loaded = loaded == 1 ? 1 : 2;
    doc.ResultHeader.Loaded = loaded == 2 ? 1 : -1;
    RestoreAll(doc);
    // A field equal to its reset value means its record was not restored; one text and one date or
    // button per record is checked.
    EXPECT_EQ(doc.Inputs.e1_03 == reset.e1_03, loaded != 0);
    EXPECT_EQ(doc.Inputs.adate1_1 == reset.adate1_1, loaded != 0);
    EXPECT_EQ(doc.Inputs.e2_15 == reset.e2_15, loaded != 1);
    EXPECT_EQ(doc.Inputs.rb2_02 == reset.rb2_02, loaded != 1);
    EXPECT_EQ(doc.Inputs.e3_020 == reset.e3_020, loaded != 2);
    EXPECT_EQ(doc.Inputs.adate3_1 == reset.adate3_1, loaded != 2);
  }
}

// Each reset reads the clock when called: both cover dates share the first reading 45123.75, the
// observation and result dates take the later readings, and everything else returns to the page
// defaults.
TEST(ResetInputs, GiveTheDefaultsAndOneClockReadingToTheCoverDates) {
  SurveyDocument doc;
  doc.Inputs = TypedPage();
  ui::FixedClock clock(45123.75);
  data::ResetCoverInputs(doc, clock);
  clock.Set(45124.5);
  data::ResetObservationInputs(doc, clock);
  clock.Set(45125.5);
  data::ResetResultInputs(doc, clock);

  InputPageValues expected;  // the defaults of the page
  expected.adate1_1 = expected.adate1_2 = 45123.75;
  expected.adate2_1 = 45124.5;
  expected.adate3_1 = 45125.5;
  EXPECT_EQ(doc.Inputs, expected);
  EXPECT_EQ(doc.CoverHeader.Loaded, 0);
}

// Clear returns each record to a default-constructed one, including the page indexes and dates set
// before.
TEST(HeaderRecords, ClearEmptiesEveryField) {
  SurveyDocument doc;
  doc.Inputs = TypedPage();
  StoreAll(doc);
  doc.ObservationHeader.PageIndex = 4;
  doc.ResultHeader.PageIndex = 5;
  doc.CoverHeader.Clear();
  doc.ObservationHeader.Clear();
  doc.ResultHeader.Clear();
  EXPECT_EQ(doc.CoverHeader, data::DiF01());
  EXPECT_EQ(doc.ObservationHeader, data::DiF02());
  EXPECT_EQ(doc.ResultHeader, data::DiF03());
  EXPECT_EQ(doc.ObservationHeader.PageIndex, 0);
  EXPECT_EQ(doc.CoverHeader.Text[7], QString());
  EXPECT_EQ(doc.ResultHeader.ObservationDate, 0.0);
}

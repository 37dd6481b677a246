// A survey from a measurement file through the checks, the header capture and the project file, and
// back: what is read must be what was written, and the file must match the committed one to the byte.

#include "data/checks.h"
#include "data/input_page.h"
#include "data/measurement_file.h"
#include "data/observation_grid.h"
#include "data/project_file_reader.h"
#include "data/project_file_writer.h"
#include "data/session_pairing.h"
#include "platform/text/date_time.h"
#include "platform/ui/recording_message_port.h"
#include "project_test_support.h"
#include "qt_printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The .value() call throws std::bad_optional_access if the parts make no valid date.
double Date(int y, int m, int d, int hh, int mm) { return text::EncodeDateTime({y, m, d, hh, mm}).value(); }

// Sets the input page as a user would type it. The texts include a comma and a lone blank (e2_13),
// which the file must keep, and e3_002 repeats e2_01.
void FillInputPage(data::InputPageValues& in) {
  in.adate1_1 = Date(2018, 5, 21, 23, 30);
  in.adate1_2 = Date(2018, 6, 1, 9, 15);
  in.adate2_1 = Date(2018, 5, 21, 9, 0);
  in.adate3_1 = Date(2018, 5, 21, 9, 0);
  in.e1_01 = QStringLiteral("서울특별시 종로구, 세종로 1-1");
  in.e1_02 = QStringLiteral("세종");
  in.e1_03 = QStringLiteral("홍측량");
  in.e1_04 = QStringLiteral("김검사");
  in.e2_01 = QStringLiteral("서울특별시 종로구, 세종로 1-1 세종 지구");
  in.rb2_01 = false;
  in.rb2_03 = true;
  in.e2_04 = QStringLiteral("홍측량");
  in.e2_05 = QStringLiteral("A");
  in.e2_06 = QStringLiteral("BASE1");
  in.e2_08 = QStringLiteral("Hi-Taget V60");
  in.e2_10 = QStringLiteral("Hi-Taget V90 PLUS");
  in.e2_12 = QStringLiteral("1.800");
  in.e2_13 = QStringLiteral(" ");
  in.e2_14 = QStringLiteral("15");
  in.e2_15 = QStringLiteral("1");
  in.rb3_01 = false;
  in.rb3_02 = true;
  in.e3_002 = in.e2_01;
  in.e3_004 = QStringLiteral("중부원점");
  in.e3_005 = QStringLiteral("홍측량");
  in.e3_006 = QStringLiteral("A");
  in.e3_007 = QStringLiteral("K1");
  in.e3_008 = QStringLiteral("0.010");
  in.e3_009 = QStringLiteral("0.020");
  in.e3_019 = QStringLiteral("0.012");
  in.e3_020 = QStringLiteral("0.025");
}

// Captures the three header records from the input page, in the order cover, observation, result.
void StoreAll(data::SurveyDocument& doc) {
  data::StoreCoverHeader(doc);
  data::StoreObservationHeader(doc);
  data::StoreResultHeader(doc);
}

}  // namespace

// The flow runs in the order the program uses: read the measurement file, group its sessions, fill
// the grid, check the session pairs, fill the input page and capture the headers. No step may show
// a message.
TEST(ProjectRoundTrip, AMeasuredSurveyReadsBackAsItWasWritten) {
  data::SurveyDocument doc;
  ui::RecordingMessagePort messages;
  data::RecordLists lists;
  ASSERT_EQ(data::ReadMeasurementFile(data_test::ProjectFixture("round_trip.ELT"), lists, messages), 1);
  data::GroupSessions(lists);
  data::FillObservationGrid(lists, doc, messages);
  data::CheckSessionPairs(doc, messages);
  FillInputPage(doc.Inputs);
  StoreAll(doc);
  ASSERT_TRUE(messages.messages.empty());

  // The faults of the fixture, as the checks find them.
  ASSERT_EQ(doc.Grid1.RowCount(), 10);
  EXPECT_EQ(doc.Grid1.Cell(18, 3), QStringLiteral("[수평정밀도 0.031 ]"));
  EXPECT_EQ(doc.Grid1.Cell(18, 5), QStringLiteral("[dZ 0.050 ]"));
  EXPECT_EQ(doc.Grid1.Cell(18, 7), QStringLiteral("[PDOP 3.0 ]"));
  EXPECT_EQ(doc.Grid3.RowCount(), 3);

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("round_trip.ZR2"));
  ASSERT_EQ(data::WriteProjectFile(doc, path, messages), 1);
  const QByteArray written = data_test::ReadBytes(path);
  const QByteArray golden = data_test::ReadBytes(data_test::ProjectFixture("round_trip.ZR2"));
  // On a mismatch, the written bytes are saved in the working folder so the difference can be
  // inspected.
  if (written != golden) data_test::WriteBytes(QStringLiteral("round_trip.ZR2.actual"), written);
  EXPECT_EQ(written, golden) << "the written file is kept as round_trip.ZR2.actual beside the test";

  const QString before = data_test::DumpDocument(doc);
  // Grids, page labels and records are emptied, so the read must restore everything that the dump
  // compares.
  doc.Grid1.ClearRows(1);
  doc.Grid1.SetRowCount(2);
  doc.Grid2.ClearRows(1);
  doc.Grid3.ClearRows(1);
  for (data::PageLabel* label : {&doc.lbl02_cur_pg, &doc.lbl02_tot_pg, &doc.lbl03_cur_pg, &doc.lbl03_tot_pg}) {
    label->Set(0);
  }
  doc.CoverHeader.Clear();
  doc.ObservationHeader.Clear();
  doc.ResultHeader.Clear();

  ASSERT_EQ(data::ReadProjectFile(doc, path, messages), 1);
  // The checks run again after reading, as after measuring, so their marks in the grid must match
  // those written.
  data::CheckSessionPairs(doc, messages);
  EXPECT_TRUE(messages.messages.empty());
  EXPECT_EQ(data_test::DumpDocument(doc), before);

  // The open flow then restores the input page and captures it again: the records stay the same.
  const data::InputPageValues typed = doc.Inputs;
  // Restoring into an empty input page must give back exactly what was typed, and capturing again
  // must give the same records.
  doc.Inputs = {};
  data::RestoreCoverInputs(doc);
  data::RestoreObservationInputs(doc);
  data::RestoreResultInputs(doc);
  EXPECT_EQ(doc.Inputs, typed);
  StoreAll(doc);
  EXPECT_EQ(data_test::DumpDocument(doc), before);
}

/*
 * Checks how a measurement file ends up in the observation grid: Open reads the file into record
 * lists, groups the sessions of each point, then fills Grid1 of a SurveyDocument, and it runs
 * these steps in that order. Expected grids are compared cell by cell against rows of UTF-8
 * literals, with row 0 holding the header and a blank row closing the grid. Files are either
 * committed fixtures or CP949 bytes written into a temporary directory. A recording message port
 * catches every message, so tests can require none or exactly one warning.
 */
#include "data/observation_grid.h"

#include "data/measurement_file.h"
#include "data/session_pairing.h"
#include "measurement_test_support.h"
#include "platform/ui/recording_message_port.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace data;

namespace {

using Row = std::array<const char*, kGrid1Columns>;

// The row count is asserted first so the cell loop never indexes past the end of rows. Cell takes
// the column before the row, and each mismatch reports both.
void ExpectGrid(const grid::StringGrid& grid, const std::vector<Row>& rows) {
  ASSERT_EQ(grid.RowCount(), static_cast<int>(rows.size()));
  for (int r = 0; r < grid.RowCount(); ++r) {
    for (int c = 0; c < kGrid1Columns; ++c) {
      EXPECT_EQ(grid.Cell(c, r), QString::fromUtf8(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]))
          << "column " << c << ", row " << r;
    }
  }
}

class ObservationGridTest : public ::testing::Test {
 protected:
  // A read that does not return 1 stops Open before grouping and filling. Because the ASSERT sits
  // in a helper, it returns only from Open, not from the calling test.
  void Open(const QString& path) {
    ASSERT_EQ(ReadMeasurementFile(path, lists_, messages_), 1);
    GroupSessions(lists_);
    FillObservationGrid(lists_, document_, messages_);
  }

  // These members live for the whole test, so a second Open hands the same lists, grid and message
  // port to the next read.
  RecordLists lists_;
  SurveyDocument document_;
  ui::RecordingMessagePort messages_;
  data_test::TempFiles files_;
};

// With 3 points having both sessions and P9 left out, the grid gets 2 × 3 data rows plus the
// header row and the blank last row, 8 in all. The page labels start at 3 and 4 so the test can
// show that filling resets them. On the P3 session-2 row, the cells that come from the missing
// quality line read as zeros.
TEST_F(ObservationGridTest, FillsTwoRowsForEveryPointWithBothSessions) {
  WriteObservationHeader(document_.Grid1);
  document_.lbl02_cur_pg.Set(3);
  document_.lbl02_tot_pg.Set(4);
  Open(QStringLiteral(FIXTURES_DIR "/small_survey.ELT"));
  EXPECT_TRUE(messages_.messages.empty());

  // The fixture: P1 (five epochs), 도근2 (one epoch each), P3 (session 1 ends where it starts, session 2
  // has no quality line), P9 (session 1 only, not shown).
  ExpectGrid(document_.Grid1, {
      Row{"", "점명", "세션", "관측 시작", "관측 종료", "에포크", "X 좌표(m)", "Y 좌표(m)", "표고(m)", "수평정밀도",
          "수직정밀도", "안테나고", "PDOP", "위성수", "고도각", "위도", "경도", "타원체고(m)", ""},
      Row{"1", "P1", "1", "09:00:00", "09:00:04", "5", "452134.123", "198765.432", "45.679", "0.005", "0.012",
          "1.800", "1.450", "12", "", "37°30'30.0000\"", "127°01'0.0000\"", "68.120", ""},
      Row{"2", "", "2", "10:00:00", "10:00:04", "5", "452134.130", "198765.430", "45.685", "0.005", "0.013",
          "1.800", "1.720", "10", "", "37°30'30.0000\"", "127°01'0.0000\"", "68.127", ""},
      Row{"3", "도근2", "1", "09:05:10", "", "1", "452200.001", "198800.000", "46.000", "0.014", "0.020", "1.750",
          "1.600", "11", "", "37°30'33.0000\"", "127°01'3.0000\"", "68.400", ""},
      Row{"4", "", "2", "10:05:10", "", "1", "452200.010", "198800.015", "46.020", "0.015", "0.021", "1.750",
          "2.050", "9", "", "37°30'33.0060\"", "127°01'3.0120\"", "68.420", ""},
      Row{"5", "P3", "1", "09:10:00", "", "3", "452300.500", "198900.250", "47.100", "0.008", "0.011", "1.600",
          "1.300", "14", "", "37°30'36.7380\"", "127°01'6.0000\"", "69.000", ""},
      Row{"6", "", "2", "00:00:00", "", "3", "452300.505", "198900.255", "47.110", "0.008", "0.011", "0.000",
          "0.000", "0", "", "37°30'36.7440\"", "127°01'6.0060\"", "69.011", ""},
      Row{"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""},
  });
  // Filling resets both the Tag and the Caption of each page label to 0.
  EXPECT_EQ(document_.lbl02_cur_pg.Tag, 0);
  EXPECT_EQ(document_.lbl02_cur_pg.Caption, QStringLiteral("0"));
  EXPECT_EQ(document_.lbl02_tot_pg.Tag, 0);
  EXPECT_EQ(document_.lbl02_tot_pg.Caption, QStringLiteral("0"));
}

// Of 40 points one lacks its second session, so 39 pairs give 2 × 39 data rows, plus the header
// and the closing row.
TEST_F(ObservationGridTest, TheExampleSurveyOpens) {
  Open(QStringLiteral(FIXTURES_DIR "/../../examples/survey.ELT"));
  EXPECT_TRUE(messages_.messages.empty());
  EXPECT_EQ(lists_.DataCount, 79);
  EXPECT_EQ(lists_.HeadCount, 1);
  ASSERT_EQ(lists_.PointList.size(), 40u);
  // Point 29 has its first session only and is left out.
  ASSERT_EQ(document_.Grid1.RowCount(), 2 * 39 + 2);
  // The k-th shown point, counted from 0, has its name on row 2k + 1. Row 39 is the twentieth
  // shown point.
  EXPECT_EQ(document_.Grid1.Cell(kColName, 1), QStringLiteral("1"));
  EXPECT_EQ(document_.Grid1.Cell(kColName, 2 * 19 + 1), QStringLiteral("도근1"));
  // Because point 29 is skipped, the slot with k = 28 (row 57) holds point 30.
  EXPECT_EQ(document_.Grid1.Cell(kColName, 2 * 28 + 1), QStringLiteral("30"));
  EXPECT_EQ(document_.Grid1.Cell(kColStartTime, 1), QStringLiteral("09:00:00"));
  EXPECT_EQ(document_.Grid1.Cell(kColStartTime, 2), QStringLiteral("10:05:00"));
}

TEST_F(ObservationGridTest, ReplacesTheRowsOfAnEarlierFile) {
  // Twelve rows of "old" cells stand in for an earlier file, so each case must both cut the row
  // count and clear what remains.
  document_.Grid1.SetRowCount(12);
  for (int r = 1; r < 12; ++r) {
    for (int c = 0; c < kGrid1Columns; ++c) document_.Grid1.SetCell(c, r, QStringLiteral("old"));
  }
  struct Case {
    const char* what;
    std::string content;
    int rowCount;
  };
  // The same quality line closes every session. In "no point with both sessions", P1 has only
  // session 1 and P2 only session 2, so no pair forms and only the header and the blank row
  // remain.
  const std::string quality = ";HDOP 1 2 3 4 2024-01-01 1:00 1.5\n";
  const Case cases[] = {
      {"no observation", "", 2},
      {"no point with both sessions", "P1-1\n1 2 3\n;LLH 1 2 3 4 5 6 7 8 1\n" + quality + "P2-2\n;LLH 1 2 3 4 5 6 7 8 1\n" + quality, 2},
      {"one point", "P1-1\n1 2 3\n;LLH 1 2 3 4 5 6 7 8 1\n" + quality + "P1-2\n;LLH 1 2 3 4 5 6 7 8 1\n" + quality, 4},
  };
  for (const auto& c : cases) {
    Open(files_.Write(data_test::Cp949(c.content)));
    ASSERT_EQ(document_.Grid1.RowCount(), c.rowCount) << c.what;
    for (int c2 = 0; c2 < kGrid1Columns; ++c2) {
      // The last row must be blank even though the grid held "old" there before.
      EXPECT_EQ(document_.Grid1.Cell(c2, c.rowCount - 1), QString()) << c.what << ", column " << c2;
    }
    for (int r = 1; r < c.rowCount; ++r) {
      // Neither the elevation-mask column nor the remarks column is ever filled from a measurement
      // file.
      EXPECT_EQ(document_.Grid1.Cell(kColElevationMask, r), QString()) << c.what;
      EXPECT_EQ(document_.Grid1.Cell(kColRemarks, r), QString()) << c.what;
    }
    // The grid is grown back to 12 rows with "old" in the last row, so the next case again has to
    // shrink it and clear it.
    document_.Grid1.SetRowCount(12);
    for (int c2 = 0; c2 < kGrid1Columns; ++c2) document_.Grid1.SetCell(c2, 11, QStringLiteral("old"));
  }
  EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(ObservationGridTest, AnErrorEmptiesTheRowsAndWarns) {
  // A grid with too few columns makes the writing fail part way.
  document_.Grid1 = grid::StringGrid(10, 5);
  document_.Grid1.SetCell(1, 0, QStringLiteral("점명"));
  document_.Grid1.SetCell(1, 3, QStringLiteral("old"));
  document_.lbl02_cur_pg.Set(2);
  document_.lbl02_tot_pg.Set(2);
  Open(QStringLiteral(FIXTURES_DIR "/small_survey.ELT"));

  EXPECT_EQ(messages_.messages,
            (std::vector<ui::RecordedMessage>{{ui::RecordedMessage::Kind::Warning, QStringLiteral("주의"),
                                                QStringLiteral("자료 처리 실패 [자료 파일 이상 3]")}}));
  // After the failure the row count still follows the 2n + 2 rule for the 3 paired points. Every
  // data cell within the 10 columns is emptied, while the header cell in row 0 is kept.
  EXPECT_EQ(document_.Grid1.RowCount(), 8) << "RowCount keeps 2n + 2";
  for (int r = 1; r < 8; ++r) {
    for (int c = 0; c < 10; ++c) EXPECT_EQ(document_.Grid1.Cell(c, r), QString()) << c << "," << r;
  }
  EXPECT_EQ(document_.Grid1.Cell(1, 0), QStringLiteral("점명"));
  EXPECT_EQ(document_.lbl02_cur_pg.Tag, 0);
  EXPECT_EQ(document_.lbl02_tot_pg.Caption, QStringLiteral("0"));
}

}  // namespace

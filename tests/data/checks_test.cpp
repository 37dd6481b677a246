/*
 * Runs data::CheckSessionPairs over small survey documents built with data_test helpers. The tests
 * check what it writes: Grid1's remark column 18, the "1" flags in Grid2, the accepted-point list
 * in Grid3, the page labels and any warning it posts. Each point takes two Grid1 rows, session 1
 * then session 2. The cases pin the precision, PDOP and agreement limits at their edges, which
 * pairs count toward each book's pages, and how a value that is not a number stops the run midway.
 */
#include "data/checks.h"

#include "platform/ui/recording_message_port.h"
#include "qt_printers.h"
#include "survey_grid_builder.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

using data::SurveyDocument;
using data_test::SessionCells;

namespace {

// The warning text a stopped run posts, compared in full.
const QString kFailure = QStringLiteral("자료 처리 실패 [자료 파일 이상 4]");

struct Checked {
  SurveyDocument doc;
  ui::RecordingMessagePort messages;
};

// One point whose two sessions are given, checked.
void CheckOnePair(Checked& c, const SessionCells& s1, const SessionCells& s2) {
  // One pair takes Grid1 rows 1 and 2, for sessions 1 and 2.
  data_test::SizeForPairs(c.doc.Grid1, 1);
  data_test::WritePair(c.doc.Grid1, 1, QStringLiteral("P1"), s1, s2);
  data::CheckSessionPairs(c.doc, c.messages);
}

// The columns of a row flagged in Grid2, as a text like "9,12".
QString Flags(const grid::StringGrid& g2, int row) {
  // Only cells holding exactly "1" count as flags.
  QStringList cols;
  for (int col = 0; col < g2.AllColCount(); ++col) {
    if (g2.Cell(col, row) == u"1") cols << QString::number(col);
  }
  return cols.join(u',');
}

}  // namespace

// Horizontal precision fails at 0.030, vertical at 0.050 and PDOP at 3.0, each limit inclusive
// after rounding to three decimals. So 0.0296 shows as 0.030 and fails, while 0.0294 shows as
// 0.029 and passes. Padding spaces and the exponent form are read, and a negative vertical value
// stays under its limit.
TEST(CheckSessionPairs, PrecisionAndPdopLimitsAreInclusiveAtTheShownResolution) {
  struct Case {
    QString horizontal, vertical, pdop;
    QString remark;  // column 18 of the faulty row
    QString flags;   // flagged columns of that row
  };
  const Case cases[] = {
      {"0.029", "0.012", "1.450", "", ""},
      {"0.030", "0.012", "1.450", "[수평정밀도 0.030 ]", "9"},
      {"0.0296", "0.012", "1.450", "[수평정밀도 0.030 ]", "9"},  // shown as 0.030
      {"0.0294", "0.012", "1.450", "", ""},
      {"0.005", "0.049", "1.450", "", ""},
      {"0.005", "0.050", "1.450", "[수직정밀도 0.050 ]", "10"},
      {"0.005", "0.012", "2.960", "", ""},
      {"0.005", "0.012", "2.999", "", ""},
      {"0.005", "0.012", "3.000", "[PDOP 3.0 ]", "12"},
      {"0.005", "0.012", "2.9996", "[PDOP 3.0 ]", "12"},  // shown as 3.000
      {"0.005", "0.012", "3.050", "[PDOP 3.0 ]", "12"},   // "0.0" of 3.05 as stored
      {"0.041", "0.062", "3.100", "[수평정밀도 0.041 ][수직정밀도 0.062 ][PDOP 3.1 ]", "9,10,12"},
      {" 0.031 ", "-0.060", "1e1", "[수평정밀도 0.031 ][PDOP 10.0 ]", "9,12"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.horizontal.toStdString() + " " + k.vertical.toStdString() + " " + k.pdop.toStdString());
    const SessionCells faulty{.horizontal = k.horizontal, .vertical = k.vertical, .pdop = k.pdop};
    const bool fails = !k.remark.isEmpty();
    // Each case runs twice, with the faulty values in session 1 and then in session 2. Only that
    // row takes the remark and flags. The pair leaves Grid3 (two rows instead of three), and the
    // page total stays 1.
    for (int faultyRow : {1, 2}) {
      Checked c;
      CheckOnePair(c, faultyRow == 1 ? faulty : SessionCells{}, faultyRow == 2 ? faulty : SessionCells{});
      const int cleanRow = 3 - faultyRow;
      EXPECT_EQ(c.doc.Grid1.Cell(18, faultyRow), k.remark);
      EXPECT_EQ(c.doc.Grid1.Cell(18, cleanRow), QString());
      EXPECT_EQ(Flags(c.doc.Grid2, faultyRow), k.flags);
      EXPECT_EQ(Flags(c.doc.Grid2, cleanRow), QString());
      EXPECT_EQ(c.doc.Grid3.RowCount(), fails ? 2 : 3);
      EXPECT_EQ(c.doc.Grid3.Cell(1, 1), fails ? QString() : QStringLiteral("P1"));
      EXPECT_EQ(c.doc.lbl02_tot_pg.Tag, 1);
      EXPECT_TRUE(c.messages.messages.empty());
    }
  }
}

// The sessions must agree within 0.030 horizontally (dNE) and 0.050 in height (dZ), limits
// included. Differences are taken on the three-decimal texts. Both items go to the session-1 row,
// flagged in column 1.
TEST(CheckSessionPairs, SessionAgreementIsJudgedExactlyOnTheShownCoordinates) {
  struct Case {
    QString x2, y2, h2;  // session 2; session 1 is at 452134.123 198765.432 45.679
    QString remark;      // column 18 of the session-1 row
  };
  const Case cases[] = {
      {"452134.143", "198765.457", "45.679", "[dNE 0.032 ]"},  // 0.020 and 0.025 apart
      {"452134.153", "198765.432", "45.679", "[dNE 0.030 ]"},  // exactly at the limit
      {"452134.141", "198765.456", "45.679", "[dNE 0.030 ]"},  // 0.018 and 0.024: 0.030 exactly
      {"452134.144", "198765.453", "45.679", ""},              // 0.0297: within the limit
      {"452134.140", "198765.457", "45.679", "[dNE 0.030 ]"},  // 0.017 and 0.025: 0.0302
      {"452134.144", "198765.452", "45.679", ""},              // 0.029
      {"452134.123", "198765.432", "45.629", "[dZ 0.050 ]"},
      {"452134.123", "198765.432", "45.729", "[dZ 0.050 ]"},  // 45.729 - 45.679 is 0.04999.. in doubles
      {"452134.123", "198765.432", "45.630", ""},
      {"452134.143", "198765.457", "45.617", "[dNE 0.032 ][dZ 0.062 ]"},
      {"1452134.123", "198765.432", "45.679", "[dNE 1000000.000 ]"},
      {"1e15", "198765.432", "45.679", "[dNE 999999999547865.875 ]"},  // beyond whole units: in doubles
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.x2.toStdString() + " " + k.y2.toStdString() + " " + k.h2.toStdString());
    Checked c;
    // Session 1 keeps the builder's default coordinates; only session 2 moves.
    CheckOnePair(c, {}, {.x = k.x2, .y = k.y2, .h = k.h2});
    const bool fails = !k.remark.isEmpty();
    EXPECT_EQ(c.doc.Grid1.Cell(18, 1), k.remark);
    EXPECT_EQ(c.doc.Grid1.Cell(18, 2), QString());
    EXPECT_EQ(Flags(c.doc.Grid2, 1), fails ? QStringLiteral("1") : QString());
    EXPECT_EQ(Flags(c.doc.Grid2, 2), QString());
    EXPECT_EQ(c.doc.Grid3.RowCount(), fails ? 2 : 3);
    EXPECT_TRUE(c.messages.messages.empty());
  }
}

// The session-1 row's own precision item comes before the agreement items in its remark; session
// 2's PDOP stays on its own row.
TEST(CheckSessionPairs, AgreementItemsFollowTheRowsOwnItems) {
  Checked c;
  CheckOnePair(c, {.horizontal = "0.031"}, {.x = "452134.143", .y = "198765.457", .h = "45.617", .pdop = "3.2"});
  EXPECT_EQ(c.doc.Grid1.Cell(18, 1), QStringLiteral("[수평정밀도 0.031 ][dNE 0.032 ][dZ 0.062 ]"));
  EXPECT_EQ(c.doc.Grid1.Cell(18, 2), QStringLiteral("[PDOP 3.2 ]"));
  EXPECT_EQ(Flags(c.doc.Grid2, 1), QStringLiteral("1,9"));
  EXPECT_EQ(Flags(c.doc.Grid2, 2), QStringLiteral("12"));
}

// Grid3 numbers the accepted points from 1 and lists each point's name with its session-1 texts.
// P2 fails horizontally and is left out. Grid3 ends in an empty row, so two accepted points give
// four rows.
TEST(CheckSessionPairs, AcceptedPointsListTheirSessionOneTexts) {
  SurveyDocument doc;
  ui::RecordingMessagePort messages;
  data_test::SizeForPairs(doc.Grid1, 3);
  data_test::WritePair(doc.Grid1, 1, QStringLiteral("측점1"), {}, {});
  data_test::WritePair(doc.Grid1, 3, QStringLiteral("P2"), {.horizontal = "0.040"}, {});
  data_test::WritePair(doc.Grid1, 5, QStringLiteral("P3"), {.x = "1.000", .y = "2.000", .h = "3.000"},
                       {.x = "1.001", .y = "2.001", .h = "3.001"});
  doc.Grid1.SetCell(15, 5, QStringLiteral("37°30'31.0000\""));
  doc.Grid1.SetCell(17, 6, QStringLiteral("99.999"));  // session 2 is not listed

  data::CheckSessionPairs(doc, messages);

  ASSERT_EQ(doc.Grid3.RowCount(), 4);
  const QStringList expected[] = {
      {"1", "측점1", "37°30'30.0000\"", "127°01'0.0000\"", "68.120", "452134.123", "198765.432", "45.679", ""},
      {"2", "P3", "37°30'31.0000\"", "127°01'0.0000\"", "68.120", "1.000", "2.000", "3.000", ""},
      {"", "", "", "", "", "", "", "", ""},
  };
  for (int row = 1; row <= 3; ++row) {
    for (int col = 0; col < 9; ++col) {
      EXPECT_EQ(doc.Grid3.Cell(col, row), expected[row - 1][col]) << "row " << row << " col " << col;
    }
  }
  EXPECT_EQ(doc.lbl02_tot_pg.Tag, 1);
  EXPECT_EQ(doc.lbl03_tot_pg.Caption, QStringLiteral("1"));
}

// Observation pages take 11 pairs on the first page and 22 on each one after; result pages take 17
// and 34. Grid3 has two rows beyond the accepted points, and both current-page labels reset to 1.
TEST(CheckSessionPairs, PageTotalsFollowTheBookCapacities) {
  // Clean pairs are both printable pairs and accepted points.
  struct Case {
    int pairs, observationPages, resultPages;
  };
  const Case cases[] = {
      {0, 1, 1}, {11, 1, 1}, {12, 2, 1}, {17, 2, 1}, {18, 2, 2}, {33, 2, 2}, {34, 3, 2}, {51, 3, 2}, {52, 3, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.pairs);
    SurveyDocument doc;
    ui::RecordingMessagePort messages;
    data_test::FillCleanPairs(doc.Grid1, k.pairs);
    data::CheckSessionPairs(doc, messages);
    EXPECT_EQ(doc.Grid3.RowCount(), k.pairs + 2);
    EXPECT_EQ(doc.lbl02_tot_pg.Tag, k.observationPages);
    EXPECT_EQ(doc.lbl02_tot_pg.Caption, QString::number(k.observationPages));
    EXPECT_EQ(doc.lbl03_tot_pg.Tag, k.resultPages);
    EXPECT_EQ(doc.lbl03_tot_pg.Caption, QString::number(k.resultPages));
    for (const data::PageLabel* current : {&doc.lbl02_cur_pg, &doc.lbl03_cur_pg}) {
      EXPECT_EQ(current->Tag, 1);
      EXPECT_EQ(current->Caption, QStringLiteral("1"));
    }
  }
}

// P12's session-1 remark stays empty, yet the pair is neither printable nor accepted, so Grid3
// lists 11 points.
TEST(CheckSessionPairs, ObservationPagesCountOnlyPrintablePairs) {
  // 12 pairs, one of which fails in its session-2 row only: 11 printable pairs, one page.
  SurveyDocument doc;
  ui::RecordingMessagePort messages;
  data_test::FillCleanPairs(doc.Grid1, 12);
  data_test::WritePair(doc.Grid1, 23, QStringLiteral("P12"), {}, {.vertical = "0.070"});
  data::CheckSessionPairs(doc, messages);
  EXPECT_EQ(doc.Grid1.Cell(18, 23), QString());
  EXPECT_FALSE(data::IsPrintablePair(doc.Grid1, 23));
  EXPECT_EQ(doc.lbl02_tot_pg.Tag, 1);
  EXPECT_EQ(doc.Grid3.RowCount(), 13);
}

// A pair with a blank precision is skipped whole. Its old remark stays and the junk beside it
// posts no warning. Grid2 is still resized to Grid1's row count and its leftover flag cleared.
TEST(CheckSessionPairs, PairsWithABlankPrecisionAreNotExamined) {
  SurveyDocument doc;
  ui::RecordingMessagePort messages;
  data_test::FillCleanPairs(doc.Grid1, 2);
  doc.Grid1.SetCell(9, 2, QString());  // session 2 of P1
  doc.Grid1.SetCell(10, 2, QStringLiteral("junk"));
  doc.Grid1.SetCell(18, 1, QStringLiteral("[dZ 0.070 ]"));  // as a project file may bring it
  doc.Grid2.SetRowCount(9);
  doc.Grid2.SetCell(9, 3, QStringLiteral("1"));  // left from an earlier run

  data::CheckSessionPairs(doc, messages);

  EXPECT_TRUE(messages.messages.empty());
  EXPECT_EQ(doc.Grid1.Cell(18, 1), QStringLiteral("[dZ 0.070 ]"));
  EXPECT_EQ(doc.Grid2.RowCount(), doc.Grid1.RowCount());
  EXPECT_EQ(doc.Grid2.Cell(9, 3), QString());
  ASSERT_EQ(doc.Grid3.RowCount(), 3);
  EXPECT_EQ(doc.Grid3.Cell(1, 1), QStringLiteral("P2"));
}

// Each spoiled value sits in P2's rows, so P1 is checked and keeps its remark and flag while P3 is
// never reached. The run posts one warning and cuts Grid3 to two empty rows. It zeroes the result
// page labels but leaves the observation labels at 4 and 7.
TEST(CheckSessionPairs, AValueThatIsNoNumberStopsTheRun) {
  struct Case {
    const char* what;
    std::function<void(grid::StringGrid&)> spoil;
  };
  const Case cases[] = {
      {"empty vertical precision", [](grid::StringGrid& g) { g.SetCell(10, 3, QString()); }},
      {"precision of one blank", [](grid::StringGrid& g) { g.SetCell(9, 4, QStringLiteral(" ")); }},
      {"PDOP with a comma", [](grid::StringGrid& g) { g.SetCell(12, 3, QStringLiteral("1,5")); }},
      {"height not a number", [](grid::StringGrid& g) { g.SetCell(8, 4, QStringLiteral("abc")); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SurveyDocument doc;
    ui::RecordingMessagePort messages;
    data_test::SizeForPairs(doc.Grid1, 3);
    data_test::WritePair(doc.Grid1, 1, QStringLiteral("P1"), {.horizontal = "0.050"}, {});
    data_test::WritePair(doc.Grid1, 3, QStringLiteral("P2"), {}, {});
    data_test::WritePair(doc.Grid1, 5, QStringLiteral("P3"), {}, {});
    k.spoil(doc.Grid1);
    doc.lbl02_cur_pg.Set(4);
    doc.lbl02_tot_pg.Set(7);
    doc.Grid3.SetRowCount(5);
    doc.Grid3.SetCell(1, 3, QStringLiteral("old"));

    data::CheckSessionPairs(doc, messages);

    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].kind, ui::RecordedMessage::Kind::Warning);
    EXPECT_EQ(messages.messages[0].text, kFailure);
    EXPECT_EQ(doc.Grid1.Cell(18, 1), QStringLiteral("[수평정밀도 0.050 ]"));
    EXPECT_EQ(doc.Grid2.Cell(9, 1), QStringLiteral("1"));
    EXPECT_EQ(doc.Grid1.Cell(18, 5), QString());
    EXPECT_EQ(doc.Grid3.RowCount(), 2);
    EXPECT_EQ(doc.Grid3.Cell(1, 1), QString());
    EXPECT_EQ(doc.lbl03_cur_pg.Tag, 0);
    EXPECT_EQ(doc.lbl03_tot_pg.Caption, QStringLiteral("0"));
    EXPECT_EQ(doc.lbl02_cur_pg.Tag, 4);
    EXPECT_EQ(doc.lbl02_tot_pg.Tag, 7);
  }
}

TEST(CheckSessionPairs, AFailureAfterAcceptedPointsEmptiesTheirRowsButKeepsTheRowCount) {
  SurveyDocument doc;
  ui::RecordingMessagePort messages;
  data_test::FillCleanPairs(doc.Grid1, 3);
  doc.Grid1.SetCell(9, 5, QStringLiteral("0.040"));  // session 1 of P3 fails horizontally
  doc.Grid1.SetCell(7, 6, QStringLiteral("y?"));     // session 2 of P3: its Y is no number

  data::CheckSessionPairs(doc, messages);

  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].text, kFailure);
  // P1 and P2 were listed before P3 stopped the run: the list keeps its length, not its texts.
  ASSERT_EQ(doc.Grid3.RowCount(), 4);
  for (int row = 1; row < 4; ++row) {
    for (int col = 0; col < 9; ++col) EXPECT_EQ(doc.Grid3.Cell(col, row), QString()) << col << "," << row;
  }
  // The result page labels are zeroed just as in a run stopped before any point was listed.
  EXPECT_EQ(doc.lbl03_tot_pg.Tag, 0);
  EXPECT_EQ(doc.lbl03_cur_pg.Caption, QStringLiteral("0"));
  // The rows of P3 were checked before its positions were read; their texts and flags stay.
  EXPECT_EQ(doc.Grid1.Cell(18, 5), QStringLiteral("[수평정밀도 0.040 ]"));
  EXPECT_EQ(doc.Grid2.Cell(9, 5), QStringLiteral("1"));
  EXPECT_EQ(doc.Grid1.Cell(18, 6), QString());
}

TEST(CheckSessionPairs, GridRowsBeyondTheLastPairReadAsEmpty) {
  // A grid whose last point has only its session-1 row: the pair is not examined.
  SurveyDocument doc;
  ui::RecordingMessagePort messages;
  data_test::FillCleanPairs(doc.Grid1, 2);
  doc.Grid1.SetRowCount(4);
  // Only P1 reaches Grid3, and no warning is posted.
  data::CheckSessionPairs(doc, messages);
  EXPECT_TRUE(messages.messages.empty());
  EXPECT_EQ(doc.Grid3.RowCount(), 3);
  EXPECT_EQ(doc.Grid1.Cell(18, 3), QString());
}

// One page holds up to `first` items, including zero or a negative count; each further `further`
// items, or part of them, add a page. So 12 items with 11 and 22 need 2 pages, and 34 need 3
// because two pages hold 33.
TEST(PageTotal, FirstPageThenFurtherPages) {
  struct Case {
    int items, first, further, pages;
  };
  const Case cases[] = {{0, 11, 22, 1},  {-3, 11, 22, 1}, {11, 11, 22, 1}, {12, 11, 22, 2}, {33, 11, 22, 2},
                        {34, 11, 22, 3}, {17, 17, 34, 1}, {18, 17, 34, 2}, {51, 17, 34, 2}, {52, 17, 34, 3}};
  for (const Case& k : cases) EXPECT_EQ(data::PageTotal(k.items, k.first, k.further), k.pages) << k.items;
}

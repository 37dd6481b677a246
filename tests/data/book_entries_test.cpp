// The index of the record books' entries: whatever has happened to the grid since it was taken, it
// gives the row a test of every row from the top would give.
#include "data/book_entries.h"

#include "data/checks.h"
#include "data/observation_grid.h"
#include "platform/ui/recording_message_port.h"
#include "survey_grid_builder.h"

#include <gtest/gtest.h>

namespace {

using data::BookEntries;

// The entry `index` found as the page builders used to find it: testing every row from the top.
int ScannedRow(const grid::StringGrid& g, int from, int step, std::int64_t index, BookEntries::IsEntry isEntry) {
  std::int64_t seen = 0;
  for (int row = from; row < g.RowCount(); row += step) {
    if (!isEntry(g, row)) continue;
    if (seen++ == index) return row;
  }
  return -1;
}

void ExpectAgreesWithAScan(BookEntries& entries, const grid::StringGrid& g, int from, int step,
                           BookEntries::IsEntry isEntry) {
  const int count = entries.Count(g);
  int scanned = 0;
  for (int row = from; row < g.RowCount(); row += step) scanned += isEntry(g, row) ? 1 : 0;
  EXPECT_EQ(count, scanned);
  for (std::int64_t k = -1; k <= count + 1; ++k) {
    EXPECT_EQ(entries.Row(g, k), ScannedRow(g, from, step, k, isEntry)) << "entry " << k;
  }
}

void ExpectPairsAgree(data::SurveyDocument& doc) {
  ExpectAgreesWithAScan(doc.PrintablePairs, doc.Grid1, 1, 2, &data::IsPrintablePair);
}

void ExpectResultRowsAgree(data::SurveyDocument& doc) {
  ExpectAgreesWithAScan(doc.ResultBookRows, doc.Grid3, 1, 1, &data::IsResultBookRow);
}

// 60 points; every 7th fails a check, every 11th has no horizontal precision in session 2.
void FillSurvey(data::SurveyDocument& doc) {
  grid::StringGrid& g = doc.Grid1;
  data_test::SizeForPairs(g, 60);
  for (int p = 0; p < 60; ++p) {
    data_test::SessionCells s2;
    if (p % 7 == 3) s2.horizontal = QStringLiteral("0.040");
    if (p % 11 == 5) s2.horizontal = QString();
    data_test::WritePair(g, 2 * p + 1, QStringLiteral("P%1").arg(p + 1), {}, s2);
  }
}

TEST(BookEntries, TheChecksIndexBothBooksAsTheyCountTheirPages) {
  data::SurveyDocument doc;
  ui::RecordingMessagePort messages;
  FillSurvey(doc);
  data::CheckSessionPairs(doc, messages);
  ASSERT_TRUE(messages.messages.empty());

  const int pairs = doc.PrintablePairs.Count(doc.Grid1);
  EXPECT_EQ(pairs, 60 - 13);  // 9 faulted and 5 without a precision, P39 among both
  EXPECT_EQ(doc.lbl02_tot_pg.Tag,
            data::PageTotal(pairs, data::kObservationFirstPagePairs, data::kObservationFurtherPagePairs));
  ExpectPairsAgree(doc);
  ExpectResultRowsAgree(doc);
  EXPECT_EQ(doc.ResultBookRows.Count(doc.Grid3), pairs);
}

TEST(BookEntries, EditsAndRecountsAreFollowed) {
  data::SurveyDocument doc;
  ui::RecordingMessagePort messages;
  FillSurvey(doc);
  data::CheckSessionPairs(doc, messages);
  grid::StringGrid& g = doc.Grid1;
  const int before = doc.PrintablePairs.Count(g);

  g.SetCell(data::kColRemarks, 2, QStringLiteral("[dZ 0.060 ]"));  // the first pair drops out
  ExpectPairsAgree(doc);
  EXPECT_EQ(doc.PrintablePairs.Count(g), before - 1);
  g.SetCell(data::kColRemarks, 2, QStringLiteral(" "));  // one space is not filled: back in
  ExpectPairsAgree(doc);
  EXPECT_EQ(doc.PrintablePairs.Row(g, 0), 1);
  g.SetCell(data::kColRemarks, 7, QString());  // a faulted pair's session 1 cleared: it comes in
  ExpectPairsAgree(doc);
  g.SetRowCount(61);  // the last pairs cut off, the last one by half
  ExpectPairsAgree(doc);
  g.SetRowCount(90);
  ExpectPairsAgree(doc);

  data::CheckSessionPairs(doc, messages);  // the recount puts every fault back
  ExpectPairsAgree(doc);
  EXPECT_EQ(doc.PrintablePairs.Count(g), 30 - 4 - 3);  // 30 whole pairs left, 4 faulted, 3 without a precision

  doc.Grid3.SetCell(1, 4, QString());
  doc.Grid3.SetCell(1, 5, QStringLiteral(" "));  // a single space is not blank: the row stays
  ExpectResultRowsAgree(doc);
}

TEST(BookEntries, AGridPutInPlaceOfTheIndexedOneIsIndexedAfresh) {
  data::SurveyDocument doc;
  FillSurvey(doc);
  ASSERT_GT(doc.PrintablePairs.Count(doc.Grid1), 0);

  // A read grid moved into the document, changed exactly as often as the one it replaces.
  grid::StringGrid read(data::kGrid1Columns, 2);
  data_test::FillCleanPairs(read, 5);
  while (read.Revision() < doc.Grid1.Revision()) read.SetCell(0, 0, QString());
  ASSERT_EQ(read.Revision(), doc.Grid1.Revision());
  doc.Grid1 = std::move(read);
  ExpectPairsAgree(doc);
  EXPECT_EQ(doc.PrintablePairs.Count(doc.Grid1), 5);
}

TEST(BookEntries, AnotherGridAtTheSameRevisionIsIndexedAfresh) {
  grid::StringGrid a(data::kGrid1Columns, 2);
  data_test::FillCleanPairs(a, 4);
  grid::StringGrid b = a;
  b.SetCell(data::kColRemarks, 1, QStringLiteral("[PDOP 3.5 ]"));
  a.SetCell(0, 0, QStringLiteral("#"));
  ASSERT_EQ(a.Revision(), b.Revision());
  BookEntries entries(1, 2, &data::IsPrintablePair);
  ASSERT_EQ(entries.Row(a, 0), 1);
  EXPECT_EQ(entries.Row(b, 0), 3);
  EXPECT_EQ(entries.Count(b), 3);
}

TEST(BookEntries, AResultRowIsOneWhosePointNameIsNotBlank) {
  struct Case {
    QString name;
    bool entry;
  };
  const Case cases[] = {{QString(), false},
                        {QStringLiteral("\t1"), false},
                        {QStringLiteral(" "), true},
                        {QStringLiteral(" 1"), true},
                        {QStringLiteral("P1"), true}};
  grid::StringGrid g3(data::kGrid3Columns, 3);
  for (const Case& c : cases) {
    g3.SetCell(1, 1, c.name);
    EXPECT_EQ(data::IsResultBookRow(g3, 1), c.entry) << '"' << c.name.toStdString() << '"';
  }
}

}  // namespace

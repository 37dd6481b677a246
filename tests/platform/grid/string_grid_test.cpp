#include "platform/grid/string_grid.h"

#include <gtest/gtest.h>

#include <stdexcept>

using grid::StringGrid;

TEST(StringGrid, CellsReadBackAndOutsideReadsEmpty) {
  StringGrid g(19, 4);
  g.SetCell(18, 3, QStringLiteral("x"));
  EXPECT_EQ(g.Cell(18, 3), QStringLiteral("x"));
  EXPECT_TRUE(g.Cell(18, 4).isEmpty());
  EXPECT_TRUE(g.Cell(19, 0).isEmpty());
  EXPECT_TRUE(g.Cell(-1, 0).isEmpty());
  EXPECT_THROW(g.SetCell(0, 4, QStringLiteral("y")), std::out_of_range);
}

TEST(StringGrid, ShrinkingForgetsRowsAndGrowingGivesEmptyRows) {
  StringGrid g(3, 5);
  g.SetCell(1, 4, QStringLiteral("gone"));
  g.SetRowCount(2);
  EXPECT_TRUE(g.Cell(1, 4).isEmpty());
  g.SetRowCount(5);
  EXPECT_TRUE(g.Cell(1, 4).isEmpty());
  EXPECT_EQ(g.RowCount(), 5);
}

TEST(StringGrid, HiddenColumnsStayAddressable) {
  StringGrid g(19, 2);
  g.HideColumns(14, 18);
  EXPECT_EQ(g.ColCount(), 14);
  EXPECT_EQ(g.AllColCount(), 19);
  EXPECT_TRUE(g.IsColumnHidden(18));
  g.SetCell(18, 1, QStringLiteral("r"));
  EXPECT_EQ(g.Cell(18, 1), QStringLiteral("r"));
  g.UnHideColumnsAll();
  EXPECT_EQ(g.ColCount(), 19);
}

TEST(StringGrid, ClearRowsKeepsTheHeader) {
  StringGrid g(2, 3);
  g.SetCell(0, 0, QStringLiteral("h"));
  g.SetCell(1, 2, QStringLiteral("d"));
  g.ClearRows(1);
  EXPECT_EQ(g.Cell(0, 0), QStringLiteral("h"));
  EXPECT_TRUE(g.Cell(1, 2).isEmpty());
}

// A revision seen before an assignment is never seen after it, even when the grid assigned from has
// been changed just as often; the cells and columns are the other grid's.
TEST(StringGrid, AnAssignmentIsAChangeOfTheGridAssignedTo) {
  for (const bool move : {false, true}) {
    SCOPED_TRACE(move ? "move" : "copy");
    StringGrid target(3, 2);
    StringGrid source(2, 4);
    source.SetCell(1, 3, QStringLiteral("x"));
    source.HideColumns(0, 0);
    while (target.Revision() < source.Revision()) target.SetCell(0, 0, QStringLiteral("t"));
    ASSERT_EQ(target.Revision(), source.Revision());
    const auto seen = target.Revision();

    if (move) {
      target = std::move(source);
      EXPECT_EQ(source.RowCount(), 0);
      EXPECT_EQ(source.AllColCount(), 0);
      EXPECT_TRUE(source.Cell(0, 0).isEmpty());
    } else {
      target = source;
      EXPECT_EQ(source.Cell(1, 3), QStringLiteral("x"));
    }
    EXPECT_GT(target.Revision(), seen);
    EXPECT_EQ(target.AllColCount(), 2);
    EXPECT_EQ(target.RowCount(), 4);
    EXPECT_EQ(target.Cell(1, 3), QStringLiteral("x"));
    EXPECT_TRUE(target.IsColumnHidden(0));
  }
}

// A grid moved into a new one is left empty, as one moved by assignment is: no rows or columns it no
// longer holds, every read of it safe, and usable again once it is given rows.
TEST(StringGrid, AGridMovedIntoANewOneIsLeftEmpty) {
  StringGrid source(19, 5);
  source.SetCell(18, 4, QStringLiteral("x"));
  source.HideColumns(14, 18);
  const auto before = source.Revision();

  StringGrid target(std::move(source));
  EXPECT_EQ(target.AllColCount(), 19);
  EXPECT_EQ(target.RowCount(), 5);
  EXPECT_EQ(target.Cell(18, 4), QStringLiteral("x"));
  EXPECT_TRUE(target.IsColumnHidden(18));

  EXPECT_EQ(source.RowCount(), 0);
  EXPECT_EQ(source.AllColCount(), 0);
  EXPECT_EQ(source.ColCount(), 0);
  EXPECT_FALSE(source.AnyColumnHidden());
  EXPECT_NE(source.Revision(), before);
  for (int row : {0, 4}) {
    for (int col : {0, 18}) EXPECT_TRUE(source.Cell(col, row).isNull()) << col << ", " << row;
  }
  EXPECT_THROW(source.SetCell(0, 0, QStringLiteral("y")), std::out_of_range);
  source.ClearRows(0);
  source.SetRowCount(2);
  EXPECT_EQ(source.RowCount(), 2);
  EXPECT_TRUE(source.Cell(0, 1).isNull());
}

// A copy has cells of its own, written rows and rows never written alike.
TEST(StringGrid, ACopyIsIndependentOfItsOriginal) {
  StringGrid original(3, 4);
  original.SetCell(2, 1, QStringLiteral("a"));
  original.SetCell(0, 3, QString());  // a null text leaves row 3 as it reads
  StringGrid copy(original);
  copy.SetCell(2, 1, QStringLiteral("b"));
  copy.SetCell(1, 2, QStringLiteral("c"));
  original.ClearRows(0);
  EXPECT_EQ(copy.Cell(2, 1), QStringLiteral("b"));
  EXPECT_EQ(copy.Cell(1, 2), QStringLiteral("c"));
  EXPECT_TRUE(copy.Cell(0, 3).isEmpty());
  EXPECT_TRUE(original.Cell(2, 1).isEmpty());
  EXPECT_TRUE(original.Cell(1, 2).isEmpty());
  original.SetCell(1, 2, QStringLiteral("d"));
  EXPECT_EQ(copy.Cell(1, 2), QStringLiteral("c"));
}

// The cells of a row share their storage, so writing one cell must leave every other cell of the
// grid as it was, whatever the order of the writes and whatever the texts: longer, shorter, empty,
// Korean, outside the basic plane, and longer than 65,535 characters.
TEST(StringGrid, EveryCellKeepsItsTextWhileItsNeighboursAreRewritten) {
  const QString texts[] = {
      QString(),
      QStringLiteral(""),
      QStringLiteral("1"),
      QStringLiteral("458123.456"),
      QStringLiteral("도근3"),
      QString::fromUtf8("P\xF0\x9F\x93\x8D" "7"),
      QStringLiteral("a longer remark than any coordinate"),
      QString(70000, QLatin1Char('x')),
  };
  constexpr int kCols = 5;
  constexpr int kRows = 3;
  StringGrid g(kCols, kRows);
  QString expected[kCols][kRows];
  unsigned state = 12345;
  for (int step = 0; step < 600; ++step) {
    state = state * 1103515245u + 12345u;
    const int col = static_cast<int>((state >> 8) % kCols);
    const int row = static_cast<int>((state >> 12) % kRows);
    const QString& text = texts[(state >> 16) % std::size(texts)];
    g.SetCell(col, row, text);
    expected[col][row] = text;
    for (int c = 0; c < kCols; ++c) {
      for (int r = 0; r < kRows; ++r) {
        ASSERT_EQ(g.Cell(c, r), expected[c][r]) << "step " << step << ", cell (" << c << ", " << r << ")";
      }
    }
  }
  const StringGrid copy(g);
  g.ClearRows(0);
  for (int c = 0; c < kCols; ++c) {
    for (int r = 0; r < kRows; ++r) {
      EXPECT_EQ(copy.Cell(c, r), expected[c][r]);
      EXPECT_TRUE(g.Cell(c, r).isEmpty());
    }
  }
}

// What keeps a big survey cheap without changing what the window shows: the memory the open lets go,
// one repaint of the plot per selected row, and book pages rendered once, when they are shown.
#include "main_window_fixture.h"
#include "event_counter.h"

#include "data/observation_grid.h"
#include "data/record_lists.h"
#include "frame/frame_paint_box.h"

#include <QEvent>

namespace main_window_test {
namespace {

class BigSurveyTest : public MainWindowFixture {};

TEST_F(BigSurveyTest, AnOpenGivesTheMemoryOfItsRecordListsBack) {
  auto w = Make();
  const data::RecordLists& lists = data::GlobalRecordLists();
  ASSERT_EQ(w->OpenMeasurementFile(kSmallSurvey), 1);
  EXPECT_EQ(lists.HeadList.capacity(), 0u);
  EXPECT_EQ(lists.DataList.capacity(), 0u);
  EXPECT_EQ(lists.PointList.capacity(), 0u);
  EXPECT_EQ(lists.HeadCount, 0);
  EXPECT_EQ(lists.DataCount, 0);
  EXPECT_GT(w->Document().Grid1.RowCount(), 3);  // the survey itself is in the grid
}

// Selecting a row moves the selected point's disc with one repaint of the plot, whether the row has
// readable coordinates (a new disc) or not (the old disc only goes).
TEST_F(BigSurveyTest, SelectingARowRepaintsThePlotOnce) {
  auto w = MakeWithSurvey(kSmallSurvey);
  ASSERT_TRUE(w->PointView->sgPaintBox()->isVisible());
  grid::StringGrid& g = w->Document().Grid1;
  main_tests::EventCounter counter(w->PointView->sgPaintBox(), QEvent::Paint);
  const auto discs = [&] {
    int n = 0;
    for (const auto& item : w->PointView->Overlays()) n += item.Name == QStringLiteral("_SelPtNo") ? 1 : 0;
    return n;
  };

  for (int row : {1, 3, 2}) {
    counter.count = 0;
    w->Grid1SelectCell(0, row);
    EXPECT_EQ(counter.count, 1) << row;
    EXPECT_EQ(discs(), 1) << row;
  }
  g.SetCell(data::kColX, 5, QStringLiteral("12a"));
  counter.count = 0;
  w->Grid1SelectCell(0, 5);
  EXPECT_EQ(counter.count, 1);
  EXPECT_EQ(discs(), 0);
}

}  // namespace
}  // namespace main_window_test

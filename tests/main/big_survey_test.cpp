// What keeps a big survey cheap without changing what the window shows: the memory the open lets go,
// one repaint of the plot per selected row, and book pages rendered once, when they are shown.
#include "main_window_fixture.h"

#include "data/record_lists.h"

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

}  // namespace
}  // namespace main_window_test

// A book page is built behind its hidden view and painted once, when it is shown; its template is
// read from disk once per run.
#include "book_pages_support.h"

#include "main/tool_bar_pager.h"

#include <QFile>

namespace book_pages_test {
namespace {

class PageRenderTest : public BookPagesTest {};

// Each book is entered through the pager first, so its view is on screen before pages 2 and 3 are
// built while it stays visible.
TEST_F(PageRenderTest, APageOnViewIsPaintedOnceWhenItIsShownNotWhileItIsBuilt) {
  struct Case {
    const char* book;
    int pagerPage;
  };
  for (const Case c : {Case{"observation", 3}, Case{"result", 4}}) {
    SCOPED_TRACE(c.book);
    auto w = Make();
    FillBothBooks(w->Document());
    w->Document().lbl02_cur_pg.Set(1);
    w->Document().lbl03_cur_pg.Set(1);
    w->aPager1()->Tag = 1;  // the pager leaves the survey page only with data
    w->aPager1()->RequestPage(c.pagerPage);
    // Flushes the paint from entering the book, so the counter below sees only paints caused by
    // the page builds.
    QApplication::processEvents();
    const bool observation = c.pagerPage == 3;
    frame::TframePaintBox* view = observation ? w->ObservationView : w->ResultView;
    ASSERT_TRUE(view->sgPaintBox()->isVisible());
    main_tests::EventCounter counter(view->sgPaintBox(), QEvent::Paint);

    for (int page : {2, 3}) {
      // Reset for each page so a pass counts only the paint of its own build.
      counter.count = 0;
      observation ? w->ShowObservationPage(page) : w->ShowResultPage(page);
      // No paint yet means building the page does not paint; the single paint after the event loop
      // runs comes from showing it.
      EXPECT_EQ(counter.count, 0) << page;
      QApplication::processEvents();
      EXPECT_EQ(counter.count, 1) << page;
      EXPECT_TRUE(view->sgPaintBox()->isVisible()) << page;
      // The page layer reads the built page over a total of 3, e.g. "2/3" then "3/3".
      EXPECT_EQ(LayerText(view, QStringLiteral("P040")), QStringLiteral("%1/3").arg(page));
    }
  }
}

// Pages 2 read both templates; deleting the further-page files afterwards proves page 3 is built
// from the copy read then, not from disk.
TEST_F(PageRenderTest, EachTemplateIsReadOnceAndEveryPageGetsAFreshCopy) {
  auto w = Make();
  data::SurveyDocument& doc = w->Document();
  FillBothBooks(doc);
  w->ShowObservationPage(2);
  w->ShowResultPage(2);
  const cad::Drawing* page2 = w->ObservationView->GetCadImage();
  ASSERT_TRUE(QFile::remove(Path(QStringLiteral("f0022.dll"))));
  ASSERT_TRUE(QFile::remove(Path(QStringLiteral("f0032.dll"))));

  w->ShowObservationPage(3);
  w->ShowResultPage(3);

  EXPECT_EQ(doc.ObservationHeader.PageIndex, 3);
  EXPECT_EQ(doc.ResultHeader.PageIndex, 3);
  EXPECT_EQ(TemplateOf(w->ObservationView), QStringLiteral("f0022.dll"));
  EXPECT_EQ(TemplateOf(w->ResultView), QStringLiteral("f0032.dll"));
  // Page 3 holds its own pairs only: the copy is the template as read, not page 2 with more added.
  const auto table = Texts(w->ObservationView, QStringLiteral("C020"));
  // Page 3 holds pairs 34 to 40, seven pairs of 19 texts each, 133 in all, beginning with "P34".
  ASSERT_EQ(table.size(), 19u * (40 - 33));
  EXPECT_EQ(table.front().value, QStringLiteral("P34"));
  // Each page gets its own drawing object, not the one page 2 used.
  EXPECT_NE(w->ObservationView->GetCadImage(), page2);
  EXPECT_EQ(Texts(w->ResultView, QStringLiteral("C030")).front().value, QStringLiteral("52"));
}

TEST_F(PageRenderTest, ATemplateThatFailedIsReadAgainNextTime) {
  auto w = Make();
  data::SurveyDocument& doc = w->Document();
  FillBothBooks(doc);
  const QString path = Path(QStringLiteral("f0022.dll"));
  const QString aside = Path(QStringLiteral("aside"));
  ASSERT_TRUE(QFile::rename(path, aside));
  // Called directly, the build throws when its template is missing; the restored file must then be
  // read again instead of the failure being kept.
  EXPECT_THROW(w->ShowObservationPage(2), std::exception);
  ASSERT_TRUE(QFile::rename(aside, path));

  w->ShowObservationPage(2);

  EXPECT_EQ(doc.ObservationHeader.PageIndex, 2);
  EXPECT_EQ(TemplateOf(w->ObservationView), QStringLiteral("f0022.dll"));
}

}  // namespace
}  // namespace book_pages_test

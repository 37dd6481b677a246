// A record-book page is fitted to its view as the view is when the page is shown: entering a book
// page, resizing the window and coming back after a print give the picture of a fresh build.
#include "main/main_window.h"

#include "frame/frame_paint_box.h"
#include "main/tool_bar_pager.h"
#include "main_window_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPrinter>
#include <QRectF>
#include <QTemporaryDir>

#include <ostream>

inline void PrintTo(const QRectF& r, std::ostream* os) {
  *os << '(' << r.left() << ", " << r.top() << ", " << r.width() << " x " << r.height() << ')';
}

namespace main_window_test {
namespace {

struct BookPage {
  int page;  // of the command bar
  frame::TframePaintBox* app::TF1::*view;
};

const BookPage kBookPages[] = {
    {2, &app::TF1::CoverView},
    {3, &app::TF1::ObservationView},
    {4, &app::TF1::ResultView},
};

class BookViewFitTest : public MainWindowFixture {
 protected:
  // Where the drawing's extents lie on the screen, in whole pixels of the view.
  static QRectF ShownExtents(const frame::TframePaintBox& view) {
    const cad::Drawing* drawing = view.GetCadImage();
    EXPECT_NE(drawing, nullptr);
    if (!drawing) return {};
    const auto e = drawing->ComputeExtents();
    EXPECT_TRUE(e.has_value());
    if (!e) return {};
    double left = 0, top = 0, right = 0, bottom = 0;
    view.DrawingToScreen(e->Left, e->Top, left, top);
    view.DrawingToScreen(e->Right, e->Bottom, right, bottom);
    return QRectF(QPointF(left, top), QPointF(right, bottom));
  }

  static void Enter(app::TF1& w, int page) {
    w.aPager1()->RequestPage(page);
    QApplication::processEvents();
    ASSERT_EQ(w.aPager1()->ActivePageIndex(), page);
  }

  // The picture of each book page as a fresh window of this size builds it on entering.
  QRectF FreshPicture(const BookPage& book, QSize size) {
    auto w = MakeWithSurvey(kExampleSurvey);
    w->resize(size);
    QApplication::processEvents();
    Enter(*w, book.page);
    return ShownExtents(*(w.get()->*book.view));
  }
};

TEST_F(BookViewFitTest, APageEnteredAfterPrintAllFillsTheViewAsAFreshBuild) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto w = MakeWithSurvey(kExampleSurvey);
  w->runPrinterSetup = [&dir](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("survey.pdf")));
  };
  Click(*w, "AdvGlowButton21");
  Click(*w, "AdvGlowButton22");
  ASSERT_TRUE(Boxes().empty());
  for (const BookPage& book : kBookPages) {
    SCOPED_TRACE(book.page);
    Enter(*w, book.page);
    const QRectF shown = ShownExtents(*(w.get()->*book.view));
    EXPECT_EQ(shown, FreshPicture(book, w->size()));
    // Filling the view, not a corner of it.
    EXPECT_GT(shown.height(), 0.5 * (w.get()->*book.view)->height());
  }
}

TEST_F(BookViewFitTest, AResizedWindowShowsThePageAsAFreshBuildAtTheNewSize) {
  auto w = MakeWithSurvey(kExampleSurvey);
  for (const BookPage& book : kBookPages) {
    SCOPED_TRACE(book.page);
    w->resize(1200, 900);
    QApplication::processEvents();
    Enter(*w, book.page);
    for (const QSize size : {QSize(900, 700), QSize(1400, 1000)}) {
      w->resize(size);
      QApplication::processEvents();
      EXPECT_EQ(ShownExtents(*(w.get()->*book.view)), FreshPicture(book, size)) << size.width();
    }
  }
}

}  // namespace
}  // namespace main_window_test

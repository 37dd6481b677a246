// Paging through both books with their buttons, the page labels on screen, and the build of the
// current page when the pager enters a book.
#include "book_pages_support.h"

#include "main/input_page.h"
#include "main/tool_bar_pager.h"

#include <QFile>
#include <QLineEdit>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

#include <string>

namespace book_pages_test {
namespace {

const QString kSmallSurvey = QStringLiteral(FIXTURES_DIR "/small_survey.ELT");

struct Book {
  const char* name;
  data::PageLabel data::SurveyDocument::*current;
  data::PageLabel data::SurveyDocument::*total;
  int data::DiF02::*observationIndex;  // one of these two is set
  int data::DiF03::*resultIndex;
  const char* first;
  const char* previous;
  const char* next;
  const char* last;
  const char* currentLabel;
  const char* totalLabel;
  int pagerPage;
  const char* firstTemplate;
  const char* furtherTemplate;
  const char* printCurrent;  // "현재면 인쇄"
};

const Book kObservation{"observation record", &data::SurveyDocument::lbl02_cur_pg, &data::SurveyDocument::lbl02_tot_pg,
                        &data::DiF02::PageIndex, nullptr, "AdvGlowButton25", "AdvGlowButton17", "AdvGlowButton18",
                        "AdvGlowButton19", "lbl02_cur_pg", "lbl02_tot_pg", 3, "f0021.dll", "f0022.dll", "AdvGlowButton6"};
const Book kResult{"result book", &data::SurveyDocument::lbl03_cur_pg, &data::SurveyDocument::lbl03_tot_pg, nullptr,
                   &data::DiF03::PageIndex, "AdvGlowButton30", "AdvGlowButton27", "AdvGlowButton28",
                   "AdvGlowButton29", "lbl03_cur_pg", "lbl03_tot_pg", 4, "f0031.dll", "f0032.dll", "AdvGlowButton7"};

class PageButtonsTest : public BookPagesTest {
 protected:
  static int& BuiltPage(app::TF1& w, const Book& b) {
    return b.observationIndex ? w.Document().ObservationHeader.*b.observationIndex
                              : w.Document().ResultHeader.*b.resultIndex;
  }
  static frame::TframePaintBox* View(app::TF1& w, const Book& b) {
    return b.observationIndex ? w.ObservationView : w.ResultView;
  }
  static void Build(app::TF1& w, const Book& b, int page) {
    if (b.observationIndex) {
      w.ShowObservationPage(page);
    } else {
      w.ShowResultPage(page);
    }
  }
  static QString Shown(app::TF1& w, const char* label) {
    return w.findChild<QLabel*>(QString::fromLatin1(label))->text();
  }
  static void Press(app::TF1& w, const char* button) {
    auto* b = w.findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
  }
  static const char* ButtonOf(const Book& b, const std::string& step) {
    return step == "first" ? b.first : step == "previous" ? b.previous : step == "next" ? b.next : b.last;
  }
  // Every print job of the window goes to the PDF file `pdf`.
  static void PrintInto(app::TF1& w, const QString& pdf) {
    w.beforePrintJob = [pdf](QPrinter& printer, const QString&) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
    };
  }
  // "현재면 인쇄" of the book says "Error - Print", prints nothing and leaves the view on screen.
  void ExpectCurrentPageRefused(app::TF1& w, const Book& b, const QString& pdf) {
    messages.messages.clear();
    Press(w, b.printCurrent);
    EXPECT_EQ(messages.messages,
              (std::vector<ui::RecordedMessage>{{ui::RecordedMessage::Kind::Plain, QString(),
                                                 QStringLiteral("Error - Print")}}));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(View(w, b)->sgPaintBox()->isHidden());
  }
};

TEST_F(PageButtonsTest, ButtonsMoveWithinTheBookAndBuildOnlyANewPage) {
  struct Case {
    const char* button;  // "first", "previous", "next", "last"
    int total;
    int current;  // also the page built before the press
    int expected;
    bool builds;
  };
  const Case cases[] = {
      {"first", 3, 3, 1, true},     {"first", 3, 1, 1, false},   {"previous", 3, 2, 1, true},
      {"previous", 3, 1, 1, false}, {"next", 3, 1, 2, true},     {"next", 3, 3, 3, false},
      {"last", 3, 1, 3, true},      {"last", 3, 3, 3, false},    {"next", 2, 3, 2, true},
      {"first", 0, 2, 0, false},    {"previous", 0, 2, 0, false}, {"next", 0, 2, 0, false},
      {"last", -1, 2, 0, false},
  };
  auto w = Make();
  FillBothBooks(w->Document());
  for (const Book* book : {&kObservation, &kResult}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << book->name << ": " << c.button << " on " << c.current << " of " << c.total);
      data::SurveyDocument& doc = w->Document();
      BuiltPage(*w, *book) = 0;
      Build(*w, *book, c.current);
      ASSERT_EQ(BuiltPage(*w, *book), c.current);
      (doc.*book->total).Set(c.total);
      (doc.*book->current).Set(c.current);
      const cad::Drawing* before = View(*w, *book)->GetCadImage();
      HideCounter hides(View(*w, *book)->sgPaintBox());

      const std::string which = c.button;
      const char* name = which == "first" ? book->first : which == "previous" ? book->previous
                         : which == "next"  ? book->next
                                            : book->last;
      w->findChild<QPushButton*>(QString::fromLatin1(name))->click();

      EXPECT_EQ((doc.*book->current).Tag, c.expected);
      EXPECT_EQ((doc.*book->current).Caption, QString::number(c.expected));
      EXPECT_EQ(Shown(*w, book->currentLabel), QString::number(c.expected));
      EXPECT_EQ(Shown(*w, book->totalLabel), QString::number(c.total));
      EXPECT_EQ(BuiltPage(*w, *book), c.builds ? c.expected : c.current);
      EXPECT_EQ(View(*w, *book)->GetCadImage() != before, c.builds);
      EXPECT_EQ(hides.count > 0, c.builds);
    }
  }
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(PageButtonsTest, TheNewPageIsWorkedOutFromTheNumberNotTheCaption) {
  auto w = Make();
  FillBothBooks(w->Document());
  for (const Book* book : {&kObservation, &kResult}) {
    SCOPED_TRACE(book->name);
    data::PageLabel& current = w->Document().*book->current;
    current.Tag = 1;
    current.Caption = QStringLiteral("3");
    w->findChild<QPushButton*>(QString::fromLatin1(book->next))->click();
    EXPECT_EQ(current.Tag, 2);
    EXPECT_EQ(BuiltPage(*w, *book), 2);
  }
}

TEST_F(PageButtonsTest, LabelsReadDoubleZeroUntilTheChecksSetThePages) {
  auto w = Make();
  for (const char* label : {"lbl02_cur_pg", "lbl02_tot_pg", "lbl03_cur_pg", "lbl03_tot_pg"}) {
    EXPECT_EQ(Shown(*w, label), QStringLiteral("00")) << label;
  }
  // A command that runs before any data keeps them so.
  w->findChild<QPushButton*>(QStringLiteral("AdvGlowButton15"))->click();
  EXPECT_EQ(Shown(*w, "lbl03_tot_pg"), QStringLiteral("00"));

  // An open through its button shows the pages the checks set, without entering a book.
  dialogs.answers.push_back(kSmallSurvey);
  w->findChild<QPushButton*>(QStringLiteral("AdvGlowButton1"))->click();
  ASSERT_EQ(w->aPager1()->Tag, 1);
  const data::SurveyDocument& doc = w->Document();
  EXPECT_EQ(Shown(*w, "lbl02_cur_pg"), QStringLiteral("1"));
  EXPECT_EQ(Shown(*w, "lbl02_tot_pg"), doc.lbl02_tot_pg.Caption);
  EXPECT_EQ(Shown(*w, "lbl03_cur_pg"), QStringLiteral("1"));
  EXPECT_EQ(Shown(*w, "lbl03_tot_pg"), doc.lbl03_tot_pg.Caption);
}

TEST_F(PageButtonsTest, EachGroupShowsItsButtonsAroundThePageOfTheTotal) {
  auto w = Make();
  for (const Book* book : {&kObservation, &kResult}) {
    SCOPED_TRACE(book->name);
    QWidget* group = w->findChild<QWidget*>(book == &kObservation ? QStringLiteral("apage02") : QStringLiteral("apage03"));
    ASSERT_NE(group, nullptr);
    // In the order they stand: ≪, 이전, current, "/", total, 다음, ≫.
    QStringList shown;
    for (QObject* child : group->children()) {
      if (auto* b = qobject_cast<QPushButton*>(child)) shown << b->objectName() + u'=' + b->text();
      if (auto* l = qobject_cast<QLabel*>(child)) shown << (l->objectName().isEmpty() ? l->text() : l->objectName());
    }
    const QStringList expected{QString::fromLatin1(book->first) + QStringLiteral("=≪"),
                               QString::fromLatin1(book->previous) + QStringLiteral("=이전"),
                               QString::fromLatin1(book->currentLabel),
                               QStringLiteral("/"),
                               QString::fromLatin1(book->totalLabel),
                               QString::fromLatin1(book->next) + QStringLiteral("=다음"),
                               QString::fromLatin1(book->last) + QStringLiteral("=≫")};
    EXPECT_EQ(shown, expected);
  }
}

TEST_F(PageButtonsTest, EnteringABookBuildsItsCurrentPageOnce) {
  auto w = Make();
  ASSERT_EQ(w->OpenMeasurementFile(kSmallSurvey), 1);
  data::SurveyDocument& doc = w->Document();
  int printable = 0;
  for (int i = 1; i < doc.Grid1.RowCount(); i += 2) printable += data::IsPrintablePair(doc.Grid1, i);
  ASSERT_GT(printable, 0);

  for (const Book* book : {&kObservation, &kResult}) {
    SCOPED_TRACE(book->name);
    EXPECT_EQ(BuiltPage(*w, *book), 0);
    w->aPager1()->RequestPage(book->pagerPage);
    ASSERT_EQ(w->aPager1()->ActivePageIndex(), book->pagerPage);
    EXPECT_EQ(BuiltPage(*w, *book), 1);
    EXPECT_EQ(Shown(*w, book->currentLabel), QStringLiteral("1"));
    EXPECT_EQ(Shown(*w, book->totalLabel), QStringLiteral("1"));
    EXPECT_EQ(LayerText(View(*w, *book), QStringLiteral("P040")), QStringLiteral("1/1"));

    // Coming back to the book costs nothing: the page is already built.
    const cad::Drawing* built = View(*w, *book)->GetCadImage();
    w->aPager1()->RequestPage(0);
    w->aPager1()->RequestPage(book->pagerPage);
    EXPECT_EQ(View(*w, *book)->GetCadImage(), built);
  }
  EXPECT_EQ(Texts(w->ObservationView, QStringLiteral("C020")).size(), static_cast<std::size_t>(19 * printable));
  EXPECT_EQ(Texts(w->ResultView, QStringLiteral("C030")).size(), static_cast<std::size_t>(9 * (doc.Grid3.RowCount() - 2)));

  // With no pages the pager asks for page 0, which builds nothing.
  doc.lbl02_cur_pg.Set(0);
  doc.ObservationHeader.PageIndex = 0;
  const cad::Drawing* shown = w->ObservationView->GetCadImage();
  w->aPager1()->RequestPage(0);
  w->aPager1()->RequestPage(3);
  EXPECT_EQ(w->ObservationView->GetCadImage(), shown);
  EXPECT_EQ(Shown(*w, "lbl02_cur_pg"), QStringLiteral("0"));
}

TEST_F(PageButtonsTest, ABookPageThatFailsToBuildStillLetsThePagerEnterIt) {
  auto w = Make();
  ASSERT_EQ(w->OpenMeasurementFile(kSmallSurvey), 1);
  ASSERT_TRUE(QFile::remove(Path(QStringLiteral("f0031.dll"))));
  messages.messages.clear();

  w->aPager1()->RequestPage(4);

  EXPECT_EQ(w->aPager1()->ActivePageIndex(), 4);
  for (int p = 0; p < 5; ++p) EXPECT_EQ(w->Panel(p)->isVisible(), p == 4) << p;
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_TRUE(messages.messages[0].text.contains(QStringLiteral("f0031.dll")));
  EXPECT_EQ(w->Document().ResultHeader.PageIndex, 0);
  EXPECT_FALSE(w->ResultView->sgPaintBox()->isHidden());
}

// A page whose template cannot be read is not built: the view keeps the page it showed while the label
// names the page asked for, so "현재면 인쇄" refuses rather than print the page on view under the
// label's number. Entering the book again, with the template back, builds that page and prints it.
TEST_F(PageButtonsTest, AfterAPageFailsToBuildTheCurrentPageIsNotPrinted) {
  struct Case {
    const char* step;   // "first", "previous", "next", "last"
    int from;           // the page built and shown before the press, from a template read then
    bool firstMissing;  // the first page's template is missing; else the further pages' one
    int asked;
  };
  const Case cases[] = {
      {"next", 1, false, 2},
      {"last", 1, false, 3},
      {"previous", 2, true, 1},
      {"first", 3, true, 1},
  };
  for (const Book* book : {&kObservation, &kResult}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << book->name << ": " << c.step << " from page " << c.from);
      auto w = Make();
      data::SurveyDocument& doc = w->Document();
      FillBothBooks(doc);
      w->aPager1()->Tag = 1;
      (doc.*book->current).Set(c.from);
      w->aPager1()->RequestPage(book->pagerPage);
      ASSERT_EQ(BuiltPage(*w, *book), c.from);
      QTemporaryDir out;
      ASSERT_TRUE(out.isValid());
      const QString pdf = out.filePath(QStringLiteral("current.pdf"));
      PrintInto(*w, pdf);
      const QString missing = QString::fromLatin1(c.firstMissing ? book->firstTemplate : book->furtherTemplate);
      ASSERT_TRUE(QFile::rename(Path(missing), Path(missing) + QStringLiteral(".aside")));
      messages.messages.clear();

      Press(*w, ButtonOf(*book, c.step));
      ASSERT_EQ(messages.messages.size(), 1u);
      EXPECT_TRUE(messages.messages[0].text.contains(missing));
      EXPECT_EQ(Shown(*w, book->currentLabel), QString::number(c.asked));
      EXPECT_EQ(BuiltPage(*w, *book), c.from);

      ExpectCurrentPageRefused(*w, *book, pdf);

      ASSERT_TRUE(QFile::rename(Path(missing) + QStringLiteral(".aside"), Path(missing)));
      messages.messages.clear();
      w->aPager1()->RequestPage(0);
      w->aPager1()->RequestPage(book->pagerPage);
      EXPECT_EQ(BuiltPage(*w, *book), c.asked);
      Press(*w, book->printCurrent);
      EXPECT_TRUE(messages.messages.empty());
      EXPECT_TRUE(QFile::exists(pdf));
    }
  }
}

// Taking the header records again sets the book's built page to 0 while its frame keeps the page it
// holds. When the labelled page then cannot be built, the page on view, under another number or none
// built at all, is not printed; once the template is back, entering the book builds the labelled page
// with the new header texts, and that page prints.
TEST_F(PageButtonsTest, AfterTheHeaderRecordsAreTakenAgainOnlyTheLabelledPagePrints) {
  struct Case {
    const char* what;
    bool firstMissing;  // the first page's template is missing from the start; else the further pages' one
    const char* step;   // the page button pressed before the apply; nullptr for none
    int labelled;
  };
  const Case cases[] = {
      {"the next page cannot be built", false, "next", 2},
      {"the last page cannot be built", false, "last", 3},
      {"no page was ever built", true, nullptr, 1},
  };
  const QString district = QStringLiteral("경기도 화성시 봉담읍 수영리");
  for (const Book* book : {&kObservation, &kResult}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << book->name << ": " << c.what);
      const QString missing = QString::fromLatin1(c.firstMissing ? book->firstTemplate : book->furtherTemplate);
      if (c.firstMissing) {
        ASSERT_TRUE(QFile::rename(Path(missing), Path(missing) + QStringLiteral(".aside")));
      }
      auto w = Make();
      data::SurveyDocument& doc = w->Document();
      FillBothBooks(doc);
      w->aPager1()->Tag = 1;
      (doc.*book->current).Set(1);
      w->aPager1()->RequestPage(book->pagerPage);
      ASSERT_EQ(BuiltPage(*w, *book), c.firstMissing ? 0 : 1);
      QTemporaryDir out;
      ASSERT_TRUE(out.isValid());
      const QString pdf = out.filePath(QStringLiteral("current.pdf"));
      PrintInto(*w, pdf);
      if (!c.firstMissing) {
        ASSERT_TRUE(QFile::rename(Path(missing), Path(missing) + QStringLiteral(".aside")));
      }
      if (c.step) Press(*w, ButtonOf(*book, c.step));

      w->aPager1()->RequestPage(1);
      w->InputPageWidget()->Edit(QStringLiteral("e1_01"))->setText(district);
      Press(*w, "AdvGlowButton15");
      EXPECT_EQ(BuiltPage(*w, *book), 0);
      w->aPager1()->RequestPage(0);
      messages.messages.clear();
      w->aPager1()->RequestPage(book->pagerPage);
      ASSERT_EQ(messages.messages.size(), 1u);
      EXPECT_TRUE(messages.messages[0].text.contains(missing));
      EXPECT_EQ(Shown(*w, book->currentLabel), QString::number(c.labelled));

      ExpectCurrentPageRefused(*w, *book, pdf);

      ASSERT_TRUE(QFile::rename(Path(missing) + QStringLiteral(".aside"), Path(missing)));
      messages.messages.clear();
      w->aPager1()->RequestPage(0);
      w->aPager1()->RequestPage(book->pagerPage);
      ASSERT_EQ(BuiltPage(*w, *book), c.labelled);
      EXPECT_EQ(LayerText(View(*w, *book), QStringLiteral("P040")).section(u'/', 0, 0), QString::number(c.labelled));
      // The district name heads page 1 only: on "B001" of the observation record, "B002" of the result book.
      const QString districtLayer = book == &kObservation ? QStringLiteral("B001") : QStringLiteral("B002");
      if (c.labelled == 1) {
        EXPECT_TRUE(LayerText(View(*w, *book), districtLayer).startsWith(district));
      }
      Press(*w, book->printCurrent);
      EXPECT_TRUE(messages.messages.empty());
      EXPECT_TRUE(QFile::exists(pdf));
    }
  }
}
}  // namespace
}  // namespace book_pages_test

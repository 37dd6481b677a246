// The workbook export command: its button, the checks before it, the save dialog, the wait frame,
// the template copy, the shell open of the saved workbook and the failure message.
#include "main/main_window.h"
#include "main/tool_bar_pager.h"
#include "main/xls_export.h"
#include "main_window_fixture.h"
#include "tests/support/file_size_limit.h"
#include "xls_export_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <optional>

namespace main_window_test {
namespace {

using Kind = ui::RecordedMessage::Kind;
using xls_export_test::ReadAll;
using xls_export_test::WriteAll;

const ui::RecordedMessage kFailure{Kind::Warning, QStringLiteral("주의"), QStringLiteral("엑셀파일 저장 실패")};

class XlsExportCommandTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath(QStringLiteral("성과.XLS"));
  }

  // The export with the dialog answering `answer` (nullopt: cancelled).
  void Export(app::TF1& w, std::optional<QString> answer) {
    dialogs.answers.push_back(std::move(answer));
    Click(w, "AdvGlowButton2");
  }

  // A folder of the program's data files, the workbook template replaced by `workbook` (none when empty).
  QString ExeDirWith(const QByteArray& workbook) {
    const QString exe = dir.filePath(QStringLiteral("exe"));
    EXPECT_TRUE(QDir().mkpath(exe));
    const QDir app(QStringLiteral(APP_DIR));
    for (const QString& name : app.entryList(QDir::Files)) {
      if (name != app::kWorkbookTemplate) QFile::copy(app.filePath(name), QDir(exe).filePath(name));
    }
    if (!workbook.isEmpty()) WriteAll(QDir(exe).filePath(app::kWorkbookTemplate), workbook);
    return exe;
  }

  // After the command, on every way out: page 0 with its panel, the wait panel gone, the cursor back.
  static void ExpectWaitFrameUndone(const app::TF1& w) {
    EXPECT_EQ(w.aPager1()->ActivePageIndex(), 0);
    EXPECT_TRUE(w.Panel(0)->isVisible());
    EXPECT_FALSE(w.PnlMsg()->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }

  QTemporaryDir dir;
  QString path;
};

TEST_F(XlsExportCommandTest, TheCommandIsAPictureButtonBesideTheTabs) {
  auto w = Make();
  const auto* b = w->findChild<QPushButton*>(QStringLiteral("AdvGlowButton2"));
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->text().isEmpty());
  EXPECT_FALSE(b->icon().isNull());
  EXPECT_FALSE(b->toolTip().isEmpty());
  EXPECT_TRUE(w->aPager1()->isAncestorOf(b));
  // Not on one of the pages, so every page reaches it.
  const auto* pages = w->aPager1()->findChild<QStackedWidget*>();
  ASSERT_NE(pages, nullptr);
  EXPECT_FALSE(pages->isAncestorOf(b));
}

TEST_F(XlsExportCommandTest, WithoutDataOnlyWarns) {
  auto w = Make();
  Export(*w, path);
  EXPECT_EQ(Boxes(), (std::vector<ui::RecordedMessage>{
                         {Kind::Warning, QStringLiteral("주의"), QStringLiteral("자료가 없습니다")}}));
  EXPECT_TRUE(dialogs.requests.empty());
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_TRUE(shell.opened.empty());
}

TEST_F(XlsExportCommandTest, CancellingTheDialogChangesNothing) {
  auto w = MakeWithSurvey(kSmallSurvey);
  w->aPager1()->RequestPage(2);
  Export(*w, std::nullopt);
  ASSERT_EQ(dialogs.requests.size(), 1u);
  const ui::FileDialogRequest& r = dialogs.requests[0];
  EXPECT_EQ(r.filter, QStringLiteral("엑셀 파일(*.XLS)|*.XLS"));
  EXPECT_EQ(r.filterIndex, 1);
  EXPECT_EQ(r.defaultExtension, QStringLiteral("XLS"));
  EXPECT_FALSE(r.confirmOverwrite);
  EXPECT_EQ(w->aPager1()->ActivePageIndex(), 2);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(shell.opened.empty());
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(XlsExportCommandTest, TheSavedWorkbookReplacesAFileThereAndOpensInTheShell) {
  auto w = MakeWithSurvey(kSmallSurvey);
  WriteAll(path, "an older file of that name");
  w->aPager1()->RequestPage(4);
  Export(*w, path);
  EXPECT_TRUE(Boxes().empty());  // no question before replacing, no message after
  EXPECT_EQ(shell.opened, std::vector<QString>{path});
  ExpectWaitFrameUndone(*w);

  xls::Book book;
  ASSERT_TRUE(book.Load(path)) << book.ErrorMessage().toStdString();
  const grid::StringGrid& g = w->Document().Grid1;
  EXPECT_EQ(book.GetSheet(3)->ReadText(1, 0), g.Cell(1, 1));
  EXPECT_EQ(book.GetSheet(3)->ReadText(g.RowCount() - 2, 6), g.Cell(7, g.RowCount() - 2));
  EXPECT_EQ(book.GetSheet(0)->ReadText(6, 6), w->Document().CoverHeader.Text[0]);
}

TEST_F(XlsExportCommandTest, WithoutTheTemplateAnOlderWorkbookThereIsLeftAsItWas) {
  auto w = MakeWithSurvey(kSmallSurvey, ExeDirWith({}));
  const QByteArray older = ReadAll(xls_export_test::kTemplate);
  WriteAll(path, older);
  Export(*w, path);
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].kind, Kind::Plain);
  EXPECT_TRUE(boxes[0].text.contains(app::kWorkbookTemplate)) << boxes[0].text.toStdString();
  EXPECT_TRUE(boxes[0].text.endsWith(QStringLiteral("(파일이 없습니다)"))) << boxes[0].text.toStdString();
  EXPECT_EQ(boxes[1], kFailure);
  EXPECT_EQ(ReadAll(path), older);
  EXPECT_TRUE(shell.opened.empty());
  ExpectWaitFrameUndone(*w);
}

TEST_F(XlsExportCommandTest, ATemplateThatIsNoWorkbookShowsWhyAndTheFailure) {
  auto w = MakeWithSurvey(kSmallSurvey, ExeDirWith("not a workbook"));
  Export(*w, path);
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].kind, Kind::Plain);
  EXPECT_FALSE(boxes[0].text.isEmpty());
  EXPECT_EQ(boxes[1], kFailure);
  EXPECT_TRUE(shell.opened.empty());
  ExpectWaitFrameUndone(*w);
}

TEST_F(XlsExportCommandTest, AFolderThatCannotBeWrittenFailsWithoutOpeningAnything) {
  auto w = MakeWithSurvey(kSmallSurvey);
  Export(*w, dir.filePath(QStringLiteral("missing/성과.XLS")));
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].kind, Kind::Plain);
  EXPECT_EQ(boxes[1], kFailure);
  EXPECT_TRUE(shell.opened.empty());
  ExpectWaitFrameUndone(*w);
}

// A failed export over an existing workbook: the old file byte for byte, nothing beside it, the reason
// and the failure box, nothing opened.
TEST_F(XlsExportCommandTest, AFailedExportLeavesTheOldWorkbookAsItWas) {
  const QByteArray older = "the user's older workbook";
  struct Case {
    const char* what;
    QByteArray workbook;  // the template beside the program
    qint64 sizeLimit;     // 0: none
    QString reason;       // a part of the first box's text
  };
  QTemporaryDir small;
  xls_export_test::WriteSmallWorkbook(small.filePath(QStringLiteral("three.xls")), 3);
  const QByteArray threeSheets = ReadAll(small.filePath(QStringLiteral("three.xls")));
  const QByteArray shipped = ReadAll(xls_export_test::kTemplate);
  const Case cases[] = {
      // Above the template's size, below the filled book's: a copy of the template would have fitted.
      {"a file-size limit", shipped, shipped.size() + 512, QStringLiteral("파일이 허용된 크기를 넘습니다")},
      {"a damaged template", shipped.left(3000), 0, {}},
      {"a template without the raw sheet", threeSheets, 0, {}},
      // The observation record's title, read before it is written, names a string far past the table.
      {"a title cell pointing past the strings", xls_export_test::TemplateWithTextCellAt(1, 1, 0, 0xFFFFFFF0u), 0,
       QStringLiteral("통합 문서가 손상되었습니다")},
      // The observation record's first ROW record made a record that only a formula has: its cells
      // follow where no cell may stand.
      {"a ROW record made a STRING record", xls_export_test::TemplateWithFirstRowRetyped(1, xls::biff::kString), 0,
       QStringLiteral("통합 문서가 손상되었습니다")},
      {"a ROW record made an ARRAY record", xls_export_test::TemplateWithFirstRowRetyped(1, xls::biff::kArray), 0,
       QStringLiteral("통합 문서가 손상되었습니다")},
  };
  for (const Case& c : cases) {
    messages.messages.clear();
    auto w = MakeWithSurvey(kExampleSurvey, ExeDirWith(c.workbook));
    WriteAll(path, older);
    {
      std::optional<test_support::FileSizeLimit> limit;
      if (c.sizeLimit > 0) limit.emplace(static_cast<rlim_t>(c.sizeLimit));
      Export(*w, path);
    }
    EXPECT_EQ(ReadAll(path), older) << c.what;
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()}) << c.what;
    const auto boxes = Boxes();
    ASSERT_FALSE(boxes.empty()) << c.what;
    EXPECT_EQ(boxes.back(), kFailure) << c.what;
    if (!c.reason.isEmpty()) {
      ASSERT_EQ(boxes.size(), 2u) << c.what;
      EXPECT_TRUE(boxes[0].text.contains(c.reason)) << c.what << ": " << boxes[0].text.toStdString();
    }
    EXPECT_TRUE(shell.opened.empty()) << c.what;
    ExpectWaitFrameUndone(*w);
  }
}

}  // namespace
}  // namespace main_window_test

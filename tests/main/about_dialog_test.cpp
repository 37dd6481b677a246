/*
 * Builds TFAbout over an empty temporary program folder with a recording shell and a recording
 * message port, then clicks its buttons with QTest. Help asks the shell to open the PDF beside the
 * program; when that path is missing or is a folder, it records one plain message instead. The box
 * stays open either way, while both close buttons hide it.
 */
#include "main/about_dialog.h"

#include "main/caption_bar.h"
#include "platform/ui/recording_message_port.h"
#include "platform/ui/test_ports.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace app {
namespace {

// Each test gets a fresh folder as the program's folder, plus recorders that keep what would be
// opened or shown.
struct AboutFixture : ::testing::Test {
  QTemporaryDir exeDir;
  ui::RecordingShell shell;
  ui::RecordingMessagePort messages;
};

TEST_F(AboutFixture, IsABorderlessBoxWithItsCaptionPictureAndHiddenVersion) {
  TFAbout box(exeDir.path(), shell, messages);
  EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(box.size(), QSize(556, 476));
  EXPECT_EQ(box.AdvPanel1()->CaptionLabel()->text(), QStringLiteral("정보"));
  EXPECT_TRUE(box.AdvPanel1()->CaptionLabel()->font().bold());
  EXPECT_FALSE(box.AdvReflectionImage1()->pixmap().isNull());
  EXPECT_EQ(box.lblBuild()->text(), QStringLiteral("2.0.2.1"));
  // The build label holds the version text but is hidden once the box is shown.
  box.show();
  EXPECT_FALSE(box.lblBuild()->isVisible());
  EXPECT_EQ(box.HelpButton()->text(), QStringLiteral("도움말"));
  EXPECT_EQ(box.CloseButton()->text(), QStringLiteral("닫 기"));
  EXPECT_EQ(box.CornerCloseButton()->text(), QStringLiteral("X"));
}

TEST_F(AboutFixture, HelpOpensTheDocumentBesideTheProgramAndStaysOpen) {
  const QString path = QDir(exeDir.path()).filePath(QStringLiteral("Quindle.pdf"));
  QFile document(path);
  ASSERT_TRUE(document.open(QIODevice::WriteOnly));
  // Only the file's presence matters; the shell records the path without reading the file.
  document.write("%PDF-1.4\n");
  document.close();

  TFAbout box(exeDir.path(), shell, messages);
  box.show();
  QTest::mouseClick(box.HelpButton(), Qt::LeftButton);
  EXPECT_EQ(shell.opened, std::vector<QString>{path});
  EXPECT_TRUE(messages.messages.empty());
  EXPECT_TRUE(box.isVisible());
}

TEST_F(AboutFixture, HelpWithoutTheDocumentSaysSo) {
  struct Case {
    const char* what;
    bool folderOfThatName;
  };
  // A folder bearing the document's name is treated like no file at all.
  for (const Case c : {Case{"no file", false}, Case{"a folder named like the document", true}}) {
    QTemporaryDir dir;
    if (c.folderOfThatName) {
      ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Quindle.pdf")));
    }
    // Fresh recorders per case keep each case's results apart from the other's and from the
    // fixture's.
    ui::RecordingShell localShell;
    ui::RecordingMessagePort localMessages;
    TFAbout box(dir.path(), localShell, localMessages);
    box.show();
    QTest::mouseClick(box.HelpButton(), Qt::LeftButton);
    EXPECT_TRUE(localShell.opened.empty()) << c.what;
    EXPECT_EQ(localMessages.messages,
              (std::vector<ui::RecordedMessage>{
                  {ui::RecordedMessage::Kind::Plain, QString(), QStringLiteral("도움말 파일이 없습니다.")}}))
        << c.what;
    EXPECT_TRUE(box.isVisible()) << c.what;
  }
}

TEST_F(AboutFixture, CloseAndCornerButtonCloseTheBox) {
  for (const bool corner : {false, true}) {
    TFAbout box(exeDir.path(), shell, messages);
    box.show();
    QTest::mouseClick(corner ? box.CornerCloseButton() : box.CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
  }
  // Closing never goes through the shell.
  EXPECT_TRUE(shell.opened.empty());
}

}  // namespace
}  // namespace app

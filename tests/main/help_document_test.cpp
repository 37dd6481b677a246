// The user's guide that the about box opens: built beside the program, a real A4 PDF whose Korean text
// is embedded as text (read back with poppler's tools, an independent reader).

#include "main/about_dialog.h"

#include "platform/ui/recording_message_port.h"
#include "platform/ui/test_ports.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace app {
namespace {

QString HelpDocument() { return QDir(QStringLiteral(APP_DIR)).filePath(kHelpDocumentName); }

// Runs a poppler tool on the document; its standard output.
QString Poppler(const QString& tool, QStringList arguments) {
  QProcess process;
  arguments << HelpDocument();
  if (tool == QLatin1String("pdftotext")) arguments << QStringLiteral("-");
  process.start(tool, arguments);
  EXPECT_TRUE(process.waitForFinished(30000)) << tool.toStdString() << " (Debian package poppler-utils)";
  EXPECT_EQ(process.exitCode(), 0) << tool.toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(HelpDocument, LiesBesideTheProgramAsAnA4Pdf) {
  QFile document(HelpDocument());
  ASSERT_TRUE(document.open(QIODevice::ReadOnly)) << HelpDocument().toStdString();
  EXPECT_TRUE(document.read(5) == "%PDF-");

  const QString info = Poppler(QStringLiteral("pdfinfo"), {});
  EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("GNSS 지적측량 성과작성 사용자 안내서"))) << info.toStdString();
  // The Korean face travels inside the file, so the guide reads the same on any machine.
  const QString fonts = Poppler(QStringLiteral("pdffonts"), {});
  EXPECT_TRUE(fonts.contains(QStringLiteral("Nanum"))) << fonts.toStdString();
  const QStringList lines = fonts.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_GT(lines.size(), 2);
  for (const QString& line : lines.mid(2)) {
    // name, type words, encoding, then the columns emb, sub, uni, object number, generation
    const QStringList columns = line.split(u' ', Qt::SkipEmptyParts);
    ASSERT_GE(columns.size(), 6) << line.toStdString();
    EXPECT_EQ(columns.at(columns.size() - 5), QStringLiteral("yes")) << "embedded: " << line.toStdString();
  }
}

TEST(HelpDocument, CoversEachTaskInSearchableKoreanText) {
  const QString text = Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout")});
  // One heading per task, with the blanks between the words kept in the text layer.
  for (const char* heading : {"화면 구성", "측량 파일 열기", "오류 확인", "자료 입력", "성과부", "인쇄", "내보내기",
                              "자료 저장과 자료 열기"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;
  }
  // The captions the user looks for on the screen.
  for (const char* caption : {"측량파일 열기", "기본자료 적용", "자료 초기화", "자료 보기", "현재면 인쇄", "DXF 저장",
                              "프린터 설정", "지적위성측량부", "관측기록부", "결과부"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(caption))) << caption;
  }
}

// The guide's text with every blank and line break taken out: a line may break between any two
// syllables, so phrases are compared without them.
QString TextWithoutBlanks() {
  QString text = Poppler(QStringLiteral("pdftotext"), {});
  text.remove(QRegularExpression(QStringLiteral("\\s+")));
  return text;
}

TEST(HelpDocument, SaysWhatThePrintCommandsPrintAndWrite) {
  const QString text = TextWithoutBlanks();
  // "전체 인쇄" prints the three books, each to a file of its own when printing to a file; it never
  // printed the point plot. A failed print leaves the file there; a survey beyond a sheet is refused.
  for (const char* said : {"전체인쇄는표지,관측기록부,결과부를이차례로모두인쇄합니다",
                           "survey-표지.pdf,survey-관측기로부.pdf,survey-결과부.pdf", "Error-Print",
                           "인쇄에실패하면(디스크가가득찬때포함)원래파일이그대로남습니다",
                           "32,757점을넘는측량은저장하지않고그까닭을알려줍니다"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(said))) << said;
  }
  EXPECT_FALSE(text.contains(QStringLiteral("측점도면을인쇄")));
}

TEST(HelpDocument, IsTheFileTheAboutBoxOpens) {
  ui::RecordingShell shell;
  ui::RecordingMessagePort messages;
  TFAbout box(QStringLiteral(APP_DIR), shell, messages);
  QTest::mouseClick(box.HelpButton(), Qt::LeftButton);
  EXPECT_EQ(shell.opened, std::vector<QString>{HelpDocument()});
  EXPECT_TRUE(messages.messages.empty());
}

}  // namespace
}  // namespace app

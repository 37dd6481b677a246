// The templates beside the program are made from their sources and nothing else: the workbook converted
// again from its text source, and the page drawings written again by their generator, come out the
// same bytes as the ones shipped.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the program to its end; the error output when it failed, empty when it succeeded.
QString RunToEnd(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(300000)) return QStringLiteral("%1 did not finish").arg(program);
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    return QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(p.readAllStandardError()));
  }
  return QString();
}

TEST(TemplateSources, TheShippedWorkbookIsItsTextSourceConvertedAgain) {
  if (!QFileInfo::exists(QStringLiteral("/usr/bin/soffice"))) {
    GTEST_SKIP() << "LibreOffice (libreoffice-calc-nogui) is not installed";
  }
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString out = dir.filePath(QStringLiteral("f014.dll"));
  const QString error = RunToEnd(QStringLiteral("/bin/bash"), {QStringLiteral(WORKBOOK_CONVERT_SCRIPT), out});
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  const QByteArray converted = ReadAll(out);
  ASSERT_FALSE(converted.isEmpty());
  EXPECT_TRUE(converted == ReadAll(QStringLiteral(SHIPPED_WORKBOOK)))
      << "resources/f014.dll is not what resources/workbook/f014.fods converts to; run "
         "tools/workbook_template/convert.sh";
}

TEST(TemplateSources, ThePageTemplatesAreWhatTheirGeneratorWritesEveryTime) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString error = RunToEnd(QStringLiteral(MAKE_PAGE_TEMPLATES), {dir.path()});
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  const QStringList written = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
  EXPECT_EQ(written, (QStringList{QStringLiteral("f001.dll"), QStringLiteral("f0021.dll"), QStringLiteral("f0022.dll"),
                                  QStringLiteral("f0031.dll"), QStringLiteral("f0032.dll")}));
  for (const QString& name : written) {
    const QByteArray again = ReadAll(dir.filePath(name));
    EXPECT_FALSE(again.isEmpty()) << name.toStdString();
    EXPECT_TRUE(again == ReadAll(QDir(QStringLiteral(APP_DIR)).filePath(name))) << name.toStdString();
  }
}

}  // namespace

// The page templates read by Debian's ezdxf, an independent DXF reader: the extents it computes from
// the entities are the A4 sheet, and each placeholder layer holds exactly one TEXT.
#include "page_sheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace test {
namespace {

// Each template is copied to a temporary directory under a DXF name, and all copies go to the
// probe script in a single python3 run. The JSON it prints is then checked page by page. The test
// is skipped, not failed, when python3 or its ezdxf module is missing.
TEST(PageTemplatesEzdxf, ExtentsAreTheSheetAndEachPlaceholderLayerHoldsOneText) {
  const QString python = QStringLiteral("/usr/bin/python3");
  if (!QFileInfo::exists(python)) GTEST_SKIP() << "/usr/bin/python3 is not installed";

  struct Page {
    QString file;
    QStringList placeholders;
  };
  // The placeholder layers expected on each template, in the same order as the files; the loop
  // below relies on that order to pair each file with its answer.
  const Page kPages[] = {
      {QStringLiteral("f001.dll"), LayerRange(QStringLiteral("A"), 1, 8)},
      {QStringLiteral("f0021.dll"), LayerRange(QStringLiteral("B"), 0, 15) << QStringLiteral("P040")},
      {QStringLiteral("f0022.dll"), {QStringLiteral("P040")}},
      {QStringLiteral("f0031.dll"), LayerRange(QStringLiteral("B"), 0, 20) << QStringLiteral("P040")},
      {QStringLiteral("f0032.dll"), {QStringLiteral("C000"), QStringLiteral("P040")}},
  };

  // A CAD program picks its reader by the extension, so each template goes in under a DXF name.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QStringList paths;
  for (const Page& page : kPages) {
    // completeBaseName drops only the last suffix, so "f0021.dll" becomes "f0021.dxf".
    const QString copy = dir.filePath(QFileInfo(page.file).completeBaseName() + QStringLiteral(".dxf"));
    ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(APP_DIR)).filePath(page.file), copy)) << page.file.toStdString();
    paths << copy;
  }

  QProcess probe;
  // The probe gets every copy in one call. Its JSON answer is keyed by these same path strings,
  // which is why the checks below look up paths[i].
  probe.start(python, QStringList{QStringLiteral(TEMPLATE_PROBE_SCRIPT)} + paths);
  ASSERT_TRUE(probe.waitForFinished(120000)) << "the probe did not finish";
  // Exit code 3 is the probe's way of saying the ezdxf module is unavailable; any other non-zero
  // code fails the test and shows the script's error output.
  if (probe.exitCode() == 3) GTEST_SKIP() << "python3-ezdxf is not installed";
  ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
  const QJsonObject answer = QJsonDocument::fromJson(probe.readAllStandardOutput()).object();

  for (qsizetype i = 0; i < paths.size(); ++i) {
    const Page& page = kPages[i];
    SCOPED_TRACE(page.file.toStdString());
    const QJsonObject found = answer.value(paths[i]).toObject();
    // An empty object means the answer has no entry for this path, so the later checks would have
    // nothing to read.
    ASSERT_FALSE(found.isEmpty());
    EXPECT_TRUE(found.value(QStringLiteral("errors")).toArray().isEmpty())
        << QJsonDocument(found.value(QStringLiteral("errors")).toArray()).toJson().toStdString();

    // ezdxf reports each extent as an [x, y] pair; the expected corners are the A4 portrait sheet,
    // 0,0 to 210,297 mm.
    const QJsonArray min = found.value(QStringLiteral("extmin")).toArray();
    const QJsonArray max = found.value(QStringLiteral("extmax")).toArray();
    ASSERT_EQ(min.size(), 2);
    ASSERT_EQ(max.size(), 2);
    EXPECT_DOUBLE_EQ(min[0].toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(min[1].toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(max[0].toDouble(), 210.0);
    EXPECT_DOUBLE_EQ(max[1].toDouble(), 297.0);

    const QJsonObject entities = found.value(QStringLiteral("entities")).toObject();
    const QJsonObject texts = found.value(QStringLiteral("texts")).toObject();
    // Counting all entities as well as TEXTs catches a placeholder layer that holds its one text
    // plus anything else.
    for (const QString& layer : page.placeholders) {
      EXPECT_EQ(texts.value(layer).toInt(), 1) << layer.toStdString();
      EXPECT_EQ(entities.value(layer).toInt(), 1) << layer.toStdString();
    }
  }
}

}  // namespace
}  // namespace test

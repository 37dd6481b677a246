/*
 * Checks how drawing files are opened by extension and how failures surface. `SetUp` maps the
 * "dll" extension to `ReadTemplateDrawing` before each test. Files are written into a temporary
 * folder, then passed to `ReadDrawingFile`, and any `DrawingLoadError` is turned into its message
 * text. The cases cover extension case, DWG version heads, broken or unknown files, and the empty
 * drawing shipped beside the program.
 */
#include "platform/cad/drawing_formats.h"

#include "dxf_builder.h"
#include "platform/cad/dxf_writer.h"
#include "platform/cad/load_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace cad {
namespace {

class DrawingFormatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registered again before every test, so each one sees "dll" files read as template drawings.
    RegisterDrawingFormat(QStringLiteral("dll"), ReadTemplateDrawing);
    ASSERT_TRUE(dir_.isValid());
  }

  // Writes `bytes` under `name` in the temporary folder and returns the path even when the file
  // could not be opened, so the failed expectation is reported and the test goes on.
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }

  // Empty when the file reads without error; only `DrawingLoadError` is caught, so any other
  // exception still fails the test.
  static QString LoadError(const QString& path) {
    try {
      ReadDrawingFile(path);
    } catch (const DrawingLoadError& e) {
      return e.Message();
    }
    return {};
  }

  QTemporaryDir dir_;
};

QByteArray OnePointDxf() {
  Drawing d;
  Entity e;
  e.shape = PointShape{{1, 2, 0}};
  d.AddEntity(e);
  return WriteDxf(d);
}

TEST_F(DrawingFormatsTest, TemplateExtensionReadsDxfWhateverItsCase) {
  for (const char* name : {"f001.dll", "F001.DLL", "plot.dxf", "PLOT.Dxf"}) {
    const auto d = ReadDrawingFile(Write(QString::fromLatin1(name), OnePointDxf()));
    ASSERT_EQ(d->Entities().size(), 1u) << name;
  }
}

TEST_F(DrawingFormatsTest, DwgDrawingGivesItsVersion) {
  struct Case {
    QByteArray head;
    QString version;
  };
  // A head is "AC" plus four digits, and the version is those first six bytes whatever follows, as
  // "AC1015xyz" gives "AC1015".
  for (const Case& c : {Case{"AC1018\0\0\0\0\0\x01", "AC1018"}, Case{"AC1032", "AC1032"}, Case{"AC1015xyz", "AC1015"}}) {
    const QString message = LoadError(Write(QStringLiteral("f0021.dll"), c.head));
    EXPECT_TRUE(message.contains(c.version)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("DWG"))) << message.toStdString();
    EXPECT_EQ(DwgVersion(c.head), c.version);
  }
  // Too short, or a non-digit among the four, gives no version, and DXF text is not taken for DWG.
  EXPECT_EQ(DwgVersion("AC10"), QString());
  EXPECT_EQ(DwgVersion("AC10x9"), QString());
  EXPECT_EQ(DwgVersion("  0\r\nSECTION"), QString());
}

TEST_F(DrawingFormatsTest, ClearErrorsForWhatCannotBeRead) {
  const QString missing = dir_.filePath(QStringLiteral("Init.dll"));
  EXPECT_TRUE(LoadError(missing).contains(missing));
  EXPECT_FALSE(LoadError(Write(QStringLiteral("x.dll"), "garbage\x01\x02")).isEmpty());
  EXPECT_FALSE(LoadError(Write(QStringLiteral("x.dxf"), OnePointDxf().left(200))).isEmpty());
  const QString unknown = LoadError(Write(QStringLiteral("x.abc"), OnePointDxf()));
  // An unknown extension is named in the message as its file pattern.
  EXPECT_TRUE(unknown.contains(QStringLiteral("*.abc"))) << unknown.toStdString();
  // A folder is no drawing, whatever its name.
  QDir(dir_.path()).mkdir(QStringLiteral("folder.dxf"));
  EXPECT_FALSE(LoadError(dir_.filePath(QStringLiteral("folder.dxf"))).isEmpty());
}

TEST_F(DrawingFormatsTest, TheEmptyDrawingBesideTheProgramHasLayerZeroOnly) {
  // `APP_DIR` is the program's folder given at build time.
  const auto d = ReadDrawingFile(QStringLiteral(APP_DIR "/Init.dll"));
  EXPECT_TRUE(d->Entities().empty());
  ASSERT_EQ(d->Layers().size(), 1u);
  EXPECT_EQ(d->Layers()[0].name, QStringLiteral("0"));
  EXPECT_FALSE(d->ComputeExtents().has_value());
}

}  // namespace
}  // namespace cad

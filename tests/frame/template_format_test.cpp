/*
 * Registers the template drawing format and checks that each of its extensions, in upper or lower
 * case, reads a page template written as DXF. It also checks that a file in such an extension
 * holding only a DWG version tag is refused with a load error naming that tag.
 */
#include "frame/template_format.h"

#include "frame_test_support.h"
#include "platform/cad/drawing_formats.h"
#include "platform/cad/load_error.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace frame {
namespace {

// The page templates are named *.dll; the other extensions of the template format read the same way.
TEST(TemplateFormat, EveryExtensionOfTheFormatReadsTheTemplateDrawingAndNamesADwgVersion) {
  RegisterTemplateDrawingFormat();
  RegisterTemplateDrawingFormat();  // a second call changes nothing
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray page = cad::WriteDxf(test::PageTemplate());
  for (const char* ext : {"dll", "DLL", "dwg", "dwt", "gp2"}) {
    SCOPED_TRACE(ext);
    EXPECT_TRUE(cad::IsDrawingFormatRegistered(QString::fromLatin1(ext)));
    const QString path = dir.filePath(QStringLiteral("f001.") + QString::fromLatin1(ext));
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(page);
    }
    // The DXF page reads back with its five entities whatever the extension.
    EXPECT_EQ(cad::ReadDrawingFile(path)->Entities().size(), 5u);

    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      // Eleven bytes: the version tag followed by five zero bytes, with no drawing behind it.
      f.write(QByteArray("AC1024\0\0\0\0\0", 11));
    }
    try {
      cad::ReadDrawingFile(path);
      // Reached only if the read returns instead of throwing.
      ADD_FAILURE() << "a DWG drawing was read";
    } catch (const cad::DrawingLoadError& e) {
      EXPECT_TRUE(e.Message().contains(QStringLiteral("AC1024"))) << e.Message().toStdString();
    }
  }
  // An extension outside the format stays unregistered.
  EXPECT_FALSE(cad::IsDrawingFormatRegistered(QStringLiteral("exe")));
}

}  // namespace
}  // namespace frame

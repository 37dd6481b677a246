#include "platform/file/atomic_file.h"

#include "tests/support/file_size_limit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class ReplaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.filePath(QStringLiteral("target.bin"));
    QFile f(path_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(old_);
  }
  // The old file byte for byte and no temporary file beside it.
  void ExpectOldFileAlone() const {
    EXPECT_EQ(ReadAll(path_), old_);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("target.bin")});
  }

  QTemporaryDir dir_;
  QString path_;
  const QByteArray old_ = QByteArray("the old file");
};

TEST_F(ReplaceFileTest, ReplacesTheFileWhole) {
  QString error;
  const QByteArray bytes(100000, 'x');
  ASSERT_TRUE(file::ReplaceFile(path_, bytes, error)) << error.toStdString();
  EXPECT_EQ(ReadAll(path_), bytes);
  EXPECT_TRUE(error.isEmpty());
}

TEST_F(ReplaceFileTest, AMissingFolderIsReported) {
  QString error;
  EXPECT_FALSE(file::ReplaceFile(dir_.filePath(QStringLiteral("no/such/target.bin")), "new", error));
  EXPECT_FALSE(error.isEmpty());
  ExpectOldFileAlone();
}

#if defined(Q_OS_UNIX)
TEST_F(ReplaceFileTest, AWriteThatFailsAtTheFlushKeepsTheOldFile) {
  QString error;
  bool replaced = true;
  {
    // Small enough for QSaveFile's buffer to take it all, so only the flush meets the limit: the case in
    // which commit() alone would report success over a cut file.
    test_support::FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.ok());
    replaced = file::ReplaceFile(path_, QByteArray(12000, 'y'), error);
  }
  EXPECT_FALSE(replaced);
  EXPECT_FALSE(error.isEmpty());
  ExpectOldFileAlone();
}
#endif

}  // namespace

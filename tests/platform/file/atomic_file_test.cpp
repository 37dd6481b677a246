#include "platform/file/atomic_file.h"
#include "platform/file/failure_reason.h"

#include "tests/support/file_size_limit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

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
  const QString target = dir_.filePath(QStringLiteral("no/such/target.bin"));
  EXPECT_FALSE(file::ReplaceFile(target, "new", error));
  EXPECT_EQ(error, QStringLiteral("파일을 쓸 수 없습니다: %1 (폴더가 없습니다)").arg(target));
  ExpectOldFileAlone();
}

// A name that fits the file system but leaves no room for the temporary name that replacing an
// existing file needs: the save is refused with a reason and the old file stays as it was.
TEST_F(ReplaceFileTest, ANameTooLongForTheTemporaryFileIsReportedInKorean) {
  const QString target = dir_.filePath(QString(250, QLatin1Char('n')) + QStringLiteral(".xls"));
  {
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    ASSERT_EQ(old.write(old_), old_.size());
  }
  QString error;
  EXPECT_FALSE(file::ReplaceFile(target, "new", error));
  EXPECT_EQ(error, QStringLiteral("파일을 쓸 수 없습니다: %1 (파일 이름이 너무 깁니다)").arg(target));
  EXPECT_EQ(ReadAll(target), old_);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no temporary file beside them
}

TEST_F(ReplaceFileTest, AFolderInTheWayIsReportedInKorean) {
  const QString folder = dir_.filePath(QStringLiteral("target.xls"));
  ASSERT_TRUE(QDir().mkdir(folder));
  QString error;
  EXPECT_FALSE(file::ReplaceFile(folder, "new", error));
  EXPECT_EQ(error, QStringLiteral("파일을 쓸 수 없습니다: %1 (같은 이름의 폴더가 있습니다)").arg(folder));
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_TRUE(QDir(folder).isEmpty());
}

#if defined(Q_OS_UNIX)
TEST_F(ReplaceFileTest, AFolderThatCannotBeWrittenIsReportedInKorean) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
  ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner));
  QString error;
  const bool replaced = file::ReplaceFile(path_, "new", error);
  QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_FALSE(replaced);
  EXPECT_EQ(error, QStringLiteral("파일을 쓸 수 없습니다: %1 (쓰기 권한이 없습니다)").arg(path_));
  ExpectOldFileAlone();
}
#endif

// A finished file takes the place of the old one with the old one's permissions; a target it cannot
// take leaves the old file as it was and says why.
TEST_F(ReplaceFileTest, AFinishedFileMovesOverTheOldOneOrSaysWhyNot) {
  const QFileDevice::Permissions kept =
      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
  ASSERT_TRUE(QFile::setPermissions(path_, kept));
  const QString folder = dir_.filePath(QStringLiteral("a folder"));
  ASSERT_TRUE(QDir().mkdir(folder));
  ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("inside")));  // a folder with something in it
  const struct {
    const char* what;
    QString target, reason;  // reason empty: the move succeeds
  } cases[] = {
      {"over the old file", path_, QString()},
      {"onto a folder", folder, QStringLiteral("같은 이름의 폴더가 있습니다")},
      {"into a folder that is not there", dir_.filePath(QStringLiteral("gone/target.bin")),
       QStringLiteral("폴더가 없습니다")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString finished = dir_.filePath(QStringLiteral("finished.part"));
    {
      QFile f(finished);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      ASSERT_EQ(f.write("new"), 3);
    }
    QString error;
    const bool moved = file::MoveOver(finished, c.target, error);
    if (c.reason.isEmpty()) {
      EXPECT_TRUE(moved) << error.toStdString();
      EXPECT_EQ(ReadAll(path_), QByteArray("new"));
      EXPECT_EQ(QFileInfo(path_).permissions(), kept);
      EXPECT_FALSE(QFile::exists(finished));
    } else {
      EXPECT_FALSE(moved);
      EXPECT_EQ(error, QStringLiteral("파일을 쓸 수 없습니다: %1 (%2)").arg(c.target, c.reason));
      EXPECT_EQ(ReadAll(path_), QByteArray("new"));  // the file the first case put there
      QFile::remove(finished);
    }
  }
}

// The system's numbers that no test can bring about on demand (a full disk) get their reason too.
TEST(WriteFailureReason, NamesWhatHappenedFromTheErrorNumber) {
  const QString path = QStringLiteral("/nowhere/target.xls");
  EXPECT_EQ(file::WriteFailureReason(path, ENOSPC), QStringLiteral("디스크 공간이 부족합니다"));
  EXPECT_EQ(file::WriteFailureReason(path, EROFS), QStringLiteral("읽기 전용 저장 장치입니다"));
  EXPECT_EQ(file::WriteFailureReason(path, 0), QStringLiteral("알 수 없는 오류"));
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
  EXPECT_EQ(error, QStringLiteral("파일을 쓸 수 없습니다: %1 (파일이 허용된 크기를 넘습니다)").arg(path_));
  ExpectOldFileAlone();
}

TEST_F(ReplaceFileTest, AWriteThatFailsBeyondTheBufferNamesTheSizeLimit) {
  QString error;
  bool replaced = true;
  {
    test_support::FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.ok());
    replaced = file::ReplaceFile(path_, QByteArray(100000, 'y'), error);
  }
  EXPECT_FALSE(replaced);
  EXPECT_EQ(error, QStringLiteral("파일을 쓸 수 없습니다: %1 (파일이 허용된 크기를 넘습니다)").arg(path_));
  ExpectOldFileAlone();
}
#endif

}  // namespace

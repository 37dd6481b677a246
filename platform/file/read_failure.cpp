/*
 * Gives the Korean reason a file could not be opened for reading, from its errno and from what the
 * path is now, and wraps that reason with the path into one message. A path that is a folder gets
 * the folder reason whatever the error number is.
 */
#include "platform/file/read_failure.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace file {

QString ReadFailureReason(const QString& path, int error) {
  if (error == EISDIR || QFileInfo(path).isDir()) return QStringLiteral("파일이 아니라 폴더입니다");
  switch (error) {
    case ENOENT:
      // ENOENT is split by whether the parent folder exists.
      return QFileInfo(path).dir().exists() ? QStringLiteral("파일이 없습니다") : QStringLiteral("폴더가 없습니다");
    case ENOTDIR:
      return QStringLiteral("폴더가 없습니다");
    case EACCES:
    case EPERM:
      return QStringLiteral("읽기 권한이 없습니다");
    case EIO:
      return QStringLiteral("입출력 오류입니다");
    case ENAMETOOLONG:
      return QStringLiteral("파일 이름이 너무 깁니다");
    default:
      return error == 0 ? QStringLiteral("알 수 없는 오류") : QStringLiteral("알 수 없는 오류 %1").arg(error);
  }
}

QString ReadFailureMessage(const QString& path, int error) {
  return QStringLiteral("파일을 열 수 없습니다: %1 (%2)").arg(path, ReadFailureReason(path, error));
}

}  // namespace file

/*
 * Turns a system error number and the path it concerned into a Korean reason, and then into a
 * whole message, with one pair of functions for reading and one for writing. Each reason function
 * first checks whether the path is itself a folder, whatever the number says. It then switches on
 * the errno and hands any number it does not list to SharedReason, so I/O errors, over-long names
 * and unknown numbers read alike in both directions.
 */
#include "platform/file/failure_reason.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace file {
namespace {

// The reasons that read the same whether the file was being read or written.
QString SharedReason(int error) {
  switch (error) {
    case EIO:
      return QStringLiteral("입출력 오류입니다");
    case ENAMETOOLONG:
      return QStringLiteral("파일 이름이 너무 깁니다");
    default:
      // Zero means the caller had no errno. Any other unlisted number is appended to the text so
      // that it can still be looked up.
      return error == 0 ? QStringLiteral("알 수 없는 오류") : QStringLiteral("알 수 없는 오류 %1").arg(error);
  }
}

}  // namespace

QString ReadFailureReason(const QString& path, int error) {
  if (error == EISDIR || QFileInfo(path).isDir()) return QStringLiteral("파일이 아니라 폴더입니다");
  switch (error) {
    case ENOENT:
      // ENOENT comes both for a missing file and for a missing folder on its way; whether the
      // parent folder exists tells the two apart.
      return QFileInfo(path).dir().exists() ? QStringLiteral("파일이 없습니다") : QStringLiteral("폴더가 없습니다");
    case ENOTDIR:
      return QStringLiteral("폴더가 없습니다");
    case EACCES:
    case EPERM:
      return QStringLiteral("읽기 권한이 없습니다");
    default:
      return SharedReason(error);
  }
}

QString ReadFailureMessage(const QString& path, int error) {
  return QStringLiteral("파일을 열 수 없습니다: %1 (%2)").arg(path, ReadFailureReason(path, error));
}

QString WriteFailureReason(const QString& path, int error) {
  // A folder in the way gives different numbers depending on the step that met it.
  if (error == EISDIR || QFileInfo(path).isDir()) return QStringLiteral("같은 이름의 폴더가 있습니다");
  switch (error) {
    // The quota, file-size and read-only numbers are not defined on every platform, so each of
    // those cases is compiled only where its macro exists.
    case ENOSPC:
#if defined(EDQUOT)
    case EDQUOT:
#endif
      return QStringLiteral("디스크 공간이 부족합니다");
#if defined(EFBIG)
    case EFBIG:
      return QStringLiteral("파일이 허용된 크기를 넘습니다");
#endif
    case EACCES:
    case EPERM:
      return QStringLiteral("쓰기 권한이 없습니다");
#if defined(EROFS)
    case EROFS:
      return QStringLiteral("읽기 전용 저장 장치입니다");
#endif
    case ENOENT:
    case ENOTDIR:
      return QStringLiteral("폴더가 없습니다");
    default:
      return SharedReason(error);
  }
}

QString WriteFailureMessage(const QString& path, int error) {
  return QStringLiteral("파일을 쓸 수 없습니다: %1 (%2)").arg(path, WriteFailureReason(path, error));
}

}  // namespace file

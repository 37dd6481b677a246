#include "platform/file/atomic_file.h"

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace file {

bool FlushToDisk(QSaveFile& file) {
  if (!file.flush()) return false;
#if defined(Q_OS_UNIX)
  if (::fsync(file.handle()) != 0) return false;
#endif
  return true;
}

bool ReplaceFile(const QString& path, const QByteArray& bytes, QString& error) {
  QSaveFile file(path);
  // A file that is not committed is discarded with its temporary name.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !FlushToDisk(file) || !file.commit()) {
    error = QStringLiteral("파일을 쓸 수 없습니다: %1 (%2)").arg(path, file.errorString());
    return false;
  }
  return true;
}

}  // namespace file

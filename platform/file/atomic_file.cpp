#include "platform/file/atomic_file.h"

#include "platform/file/write_failure.h"

#include <cerrno>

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
  // Each step's error number is taken right after it, before anything else can change it. A file
  // that is not committed is discarded with its temporary name.
  int number = 0;
  const auto step = [&number](const auto& run) {
    errno = 0;
    const bool ok = run();
    if (!ok) number = errno;
    return ok;
  };
  if (!step([&] { return file.open(QIODevice::WriteOnly); }) || !step([&] { return file.write(bytes) == bytes.size(); }) ||
      !step([&] { return FlushToDisk(file); }) || !step([&] { return file.commit(); })) {
    error = WriteFailureMessage(path, number);
    return false;
  }
  return true;
}

}  // namespace file

#include "platform/file/atomic_file.h"

#include "platform/file/write_failure.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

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

bool MoveOver(const QString& from, const QString& path, QString& error) {
  errno = 0;
  QFile file(from);
  bool ok = file.open(QIODevice::ReadOnly);
#if defined(Q_OS_UNIX)
  ok = ok && ::fsync(file.handle()) == 0;
#endif
  file.close();
  const QFileInfo old(path);
  const QFileDevice::Permissions permissions =
      old.exists() ? old.permissions()
                   : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                         QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
  ok = ok && QFile::setPermissions(from, permissions);
  // A rename within one folder replaces the old file at once; QFile::rename would refuse an
  // existing target.
  ok = ok && std::rename(QFile::encodeName(from).constData(), QFile::encodeName(path).constData()) == 0;
  if (!ok) error = WriteFailureMessage(path, errno);
  return ok;
}

}  // namespace file

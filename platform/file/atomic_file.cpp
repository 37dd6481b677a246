#include "platform/file/atomic_file.h"

#include "platform/file/failure_reason.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace file {
namespace {

// Runs one step of a save. The system's error number of a step that failed is taken right after it,
// before anything else can change it.
template <typename Run>
bool Step(int& number, const Run& run) {
  errno = 0;
  const bool ok = run();
  if (!ok) number = errno;
  return ok;
}

}  // namespace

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
  int number = 0;
  if (!Step(number, [&] { return file.open(QIODevice::WriteOnly); }) ||
      !Step(number, [&] { return file.write(bytes) == bytes.size(); }) ||
      !Step(number, [&] { return FlushToDisk(file); }) || !Step(number, [&] { return file.commit(); })) {
    error = WriteFailureMessage(path, number);
    return false;
  }
  return true;
}

bool MoveOver(const QString& from, const QString& path, QString& error) {
  int number = 0;
  QFile file(from);
  bool ok = Step(number, [&] { return file.open(QIODevice::ReadOnly); });
#if defined(Q_OS_UNIX)
  ok = ok && Step(number, [&] { return ::fsync(file.handle()) == 0; });
#endif
  file.close();
  const QFileInfo old(path);
  const QFileDevice::Permissions permissions =
      old.exists() ? old.permissions()
                   : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                         QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
  ok = ok && Step(number, [&] { return QFile::setPermissions(from, permissions); });
  // A rename within one folder replaces the old file at once; QFile::rename would refuse an
  // existing target.
  ok = ok && Step(number, [&] {
         return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(path).constData()) == 0;
       });
  if (!ok) error = WriteFailureMessage(path, number);
  return ok;
}

}  // namespace file

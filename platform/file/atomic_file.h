#pragma once
// Saving a file so that the file at the path is either the old one or the complete new one.

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace file {

// Everything written so far reaches the disk, or false. Call it before QSaveFile::commit(): commit()
// alone renames the new file over the target even when flushing its buffer failed (a full disk, seen
// with Qt 6.4) and it does not sync.
bool FlushToDisk(QSaveFile& file);

// Replaces the file at `path` with `bytes`: written beside it, flushed to disk and only then renamed
// over it. Gives false with `error` set when any step fails; the old file then stays byte for byte.
bool ReplaceFile(const QString& path, const QByteArray& bytes, QString& error);

// Puts the finished file `from` in the place of `path`: flushed to disk, given the permissions of the
// file it replaces (or the usual ones for a new file), then renamed over it in one step. Gives false
// with `error` set when a step fails; the file at `path` then stays as it was.
bool MoveOver(const QString& from, const QString& path, QString& error);

}  // namespace file

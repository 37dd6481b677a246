#pragma once
// Writing a whole file so that the file at the path is either the old one or the complete new one.

#include <QByteArray>
#include <QString>

namespace xls {

// Replaces the file at `path` with `bytes`: they are written beside it, flushed to disk and only then
// renamed over it. Gives false with `error` set when any step fails; the old file then stays.
bool ReplaceFile(const QString& path, const QByteArray& bytes, QString& error);

}  // namespace xls

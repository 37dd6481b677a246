#pragma once
// Why opening a file for reading failed, said in Korean. Qt's own texts are English.

#include <QString>

namespace file {

// The reason `path` could not be opened; `error` is the errno of the failing call, 0 when unknown.
QString ReadFailureReason(const QString& path, int error);

// "파일을 열 수 없습니다: <path> (<reason>)".
QString ReadFailureMessage(const QString& path, int error);

}  // namespace file

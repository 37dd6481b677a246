#pragma once
// Why reading or writing a file failed, said in Korean. Qt's own texts are English and, for a full disk
// or a file-size limit, often only "Unknown error"; the system's error number of the failing call says
// more.

#include <QString>

namespace file {

// The reason `path` could not be opened for reading; `error` is the errno of the failing call, 0 when
// unknown.
QString ReadFailureReason(const QString& path, int error);

// "파일을 열 수 없습니다: <path> (<reason>)".
QString ReadFailureMessage(const QString& path, int error);

// The reason for a failed write to `path`; `error` is the errno of the failing call, 0 when unknown.
QString WriteFailureReason(const QString& path, int error);

// "파일을 쓸 수 없습니다: <path> (<reason>)".
QString WriteFailureMessage(const QString& path, int error);

}  // namespace file

#pragma once
// Helpers for tests that read measurement files: texts are written in UTF-8 here and stored as the
// CP949 bytes a receiver writes.

#include "platform/text/cp949.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace data_test {

inline QByteArray Cp949(const std::string& utf8) { return text::ToCp949(QString::fromStdString(utf8)); }

class TempFiles {
 public:
  // Writes `bytes` into a new file of the temporary directory and gives its path.
  QString Write(const QByteArray& bytes) {
    const QString path = dir_.filePath(QStringLiteral("survey%1.ELT").arg(++count_));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
  int count_ = 0;
};

}  // namespace data_test

#pragma once
// Helpers of the workbook tests: the template beside the program, the streams of a saved file and
// the records of a workbook stream.

#include "platform/xls/biff_records.h"
#include "platform/xls/compound_file.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace test {

inline QString TemplatePath() { return QStringLiteral(APP_DIR "/f014.dll"); }

inline QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

inline void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(f.write(bytes), bytes.size());
}

inline xls::CompoundEntry ReadCompound(const QString& path) {
  QString error;
  auto root = xls::ReadCompoundFile(ReadAll(path), error);
  EXPECT_TRUE(root.has_value()) << error.toStdString();
  return root ? *root : xls::CompoundEntry{};
}

inline QByteArray WorkbookStream(const QString& path) {
  xls::CompoundEntry root = ReadCompound(path);
  const xls::CompoundEntry* s = root.Child(QStringLiteral("Workbook"));
  return s ? s->data : QByteArray();
}

inline std::vector<xls::biff::Record> Records(const QByteArray& stream) {
  auto records = xls::biff::SplitRecords(stream, nullptr);
  EXPECT_TRUE(records.has_value());
  return records ? *records : std::vector<xls::biff::Record>{};
}

// Writes `stream` as the workbook stream of a compound file at `path`, with `extra` entries beside it.
inline void WriteWorkbookFile(const QString& path, const QByteArray& stream,
                              std::vector<xls::CompoundEntry> extra = {}) {
  xls::CompoundEntry root;
  root.storage = true;
  root.children.push_back({QStringLiteral("Workbook"), false, stream, {}, {}});
  for (auto& e : extra) root.children.push_back(std::move(e));
  QString error;
  auto bytes = xls::WriteCompoundFile(root, error);
  ASSERT_TRUE(bytes.has_value()) << error.toStdString();
  WriteAll(path, *bytes);
}

}  // namespace test

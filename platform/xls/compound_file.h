#pragma once
// The OLE2 compound file a BIFF8 workbook lives in, read and written with libgsf. Every stream and
// storage is kept with its bytes and class id, so a workbook saved again carries all of them.

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace xls {

struct CompoundEntry {
  QString name;
  bool storage = false;
  QByteArray data;     // the stream's bytes
  QByteArray classId;  // 16 bytes for a storage; empty when unknown
  std::vector<CompoundEntry> children;

  // The direct child of that name, compared as the format compares names (without case).
  CompoundEntry* Child(const QString& childName);
};

// The root storage of the compound file held in `bytes`, or nullopt with `error` set.
std::optional<CompoundEntry> ReadCompoundFile(const QByteArray& bytes, QString& error);

// The bytes of a compound file holding `root`'s children, or nullopt with `error` set.
std::optional<QByteArray> WriteCompoundFile(const CompoundEntry& root, QString& error);

}  // namespace xls

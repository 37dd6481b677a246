#pragma once
// The shared-string table (SST) of a BIFF8 workbook and its index (EXTSST). Strings read from a
// workbook keep their formatting runs and phonetic data; texts written by the program are added as
// plain strings, each distinct text once, a lone half of a surrogate pair as U+FFFD.

#include "platform/xls/biff_records.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace xls {

struct SharedString {
  QString text;
  QByteArray runs;      // formatting runs, 4 bytes each, as stored
  QByteArray phonetic;  // the phonetic block, as stored
  bool hasRuns = false;
  bool hasPhonetic = false;
};

class SharedStrings {
 public:
  // Reads the SST record's data and the data of the CONTINUE records after it. Gives false when the
  // table is cut short.
  bool Parse(const std::vector<const QByteArray*>& parts);

  int Count() const { return static_cast<int>(strings_.size()); }
  // Whether `index`, as a cell states it, names a string of the table.
  bool Holds(std::uint32_t index) const { return index < strings_.size(); }
  const SharedString& At(std::uint32_t index) const { return strings_[index]; }
  // The index of `text` as a plain string, added when the table does not hold it yet; a half of a
  // surrogate pair without its other half stands as U+FFFD.
  std::uint32_t Add(const QString& text);

  // How many cells refer to the table, as its header states.
  std::uint32_t TotalRefs() const { return totalRefs_; }
  void SetTotalRefs(std::uint32_t total) { totalRefs_ = total; }
  // Strings per bucket of the index, as read (0 when the workbook had none).
  void SetBucketSize(int strings) { bucketSize_ = strings; }

  // Appends the SST record with its CONTINUE records to `out`, then the EXTSST record.
  // `streamBase` is the stream position of out[0], for the index's stream positions.
  void Write(QByteArray& out, qsizetype streamBase) const;

 private:
  std::vector<SharedString> strings_;
  QHash<QString, std::uint32_t> plain_;
  std::uint32_t totalRefs_ = 0;
  int bucketSize_ = 0;
};

}  // namespace xls

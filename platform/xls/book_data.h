#pragma once
// What a Book holds: the compound file, the workbook globals with the formats and shared strings
// taken out for editing, and every sheet substream.

#include "platform/xls/biff_records.h"
#include "platform/xls/compound_file.h"
#include "platform/xls/shared_strings.h"
#include "platform/xls/worksheet_data.h"

#include <QString>

#include <memory>
#include <vector>

namespace xls {
class Sheet;
class Format;
}

namespace xls::detail {

struct GlobalItem {
  enum class Kind { Raw, Xf, Sst, ExtSst, BoundSheet };
  Kind kind = Kind::Raw;
  biff::Record record;  // Raw, BoundSheet
  int index = 0;        // Xf: the format's number; BoundSheet: the sheet's number
};

struct Substream {
  std::vector<biff::Record> records;        // as read, BOF to EOF
  std::unique_ptr<WorksheetData> worksheet;  // set for worksheets, which are edited
};

struct SheetEntry {
  QString name;
  int substream = -1;
};

struct BookData {
  bool loaded = false;
  QString error;

  CompoundEntry root;
  QString streamName;  // the workbook stream's name as stored

  std::vector<GlobalItem> globals;
  std::vector<QByteArray> xfs;
  std::size_t storedXfs = 0;  // formats read from the file; the rest were added
  int lastXfItem = -1;        // new formats are written after this item
  SharedStrings strings;
  bool hasSst = false;
  std::uint32_t loadedSstRefs = 0;
  int loadedLabelSst = 0;

  std::vector<Substream> substreams;
  std::vector<SheetEntry> sheets;
  std::vector<biff::Record> after;  // records after the last substream
  QByteArray trailing;              // bytes after the last record

  std::vector<std::unique_ptr<Sheet>> sheetObjects;
  std::vector<std::unique_ptr<Format>> formatObjects;
};

// The 2-byte-count unicode string at `at` in `data` (a label, a formula's text result).
QString ReadUnicodeString(const QByteArray& data, qsizetype at);

}  // namespace xls::detail

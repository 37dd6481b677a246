/*
 * Loads an XLS file by reading its compound file, taking the workbook stream out of it and
 * splitting that stream into records. The globals become a list of typed items, the sheets'
 * substreams are stored whole or as worksheet data, and any records and bytes after them are kept
 * as they were. Formats and shared strings go into editable tables. Saving rebuilds the stream in
 * the order of the globals items: added formats go after the last stored one, the string table and
 * its index are regenerated, and each BOUNDSHEET position is patched once the substreams' new
 * starts are known. Sheet and Format objects are created on first request and owned by the book's
 * data.
 */
#include "platform/xls/workbook.h"

#include "platform/xls/book_data.h"

#include "platform/file/atomic_file.h"
#include "platform/file/failure_reason.h"

#include <QFile>

#include <cerrno>
#include <map>

namespace xls {
namespace {

using biff::U16;
using biff::U32;
using detail::BookData;
using detail::GlobalItem;

// The version and substream type that bytes 0-1 and 2-3 of a BOF record must hold.
constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint16_t kGlobalsSubstream = 0x0005;
constexpr std::uint16_t kWorksheetSubstream = 0x0010;
constexpr int kXfSize = 20;
// Excel keeps at most this many formats in an XLS workbook.
constexpr int kMaxFormats = 4050;

const QString kDamaged = QStringLiteral("통합 문서가 손상되었습니다.");

// BOUNDSHEET data: the substream's 4-byte stream position, then the character count at byte 6,
// flags at byte 7 whose bit 0 picks 16-bit characters, and the name from byte 8. A name cut short
// by the record's end is shortened.
QString SheetName(const QByteArray& boundSheet) {
  const int cch = static_cast<unsigned char>(boundSheet.size() > 6 ? boundSheet[6] : 0);
  const bool wide = boundSheet.size() > 7 && (boundSheet[7] & 0x01);
  QString name;
  for (int i = 0; i < cch; ++i) {
    const qsizetype at = 8 + static_cast<qsizetype>(i) * (wide ? 2 : 1);
    if (at + (wide ? 2 : 1) > boundSheet.size()) break;
    name.append(QChar(wide ? U16(boundSheet, at) : static_cast<char16_t>(static_cast<unsigned char>(boundSheet[at]))));
  }
  return name;
}

bool Parse(BookData& d, const QByteArray& stream) {
  QByteArray trailing;
  auto split = biff::SplitRecords(stream, &trailing);
  if (!split || split->empty()) {
    d.error = kDamaged;
    return false;
  }
  std::vector<biff::Record>& records = *split;
  d.trailing = trailing;

  const biff::Record& bof = records.front();
  if (bof.type != biff::kBof || U16(bof.data, 0) != kBiff8 || U16(bof.data, 2) != kGlobalsSubstream) {
    d.error = QStringLiteral("지원하지 않는 엑셀 파일 형식입니다 (Excel 97-2003 통합 문서가 아님).");
    return false;
  }

  // Stream position of every record, to match the sheets' positions in BOUNDSHEET.
  std::vector<std::uint32_t> offsets(records.size());
  // Each record takes a 4-byte header plus its data, so a BOF with 16 data bytes at 0 puts the
  // next record at 20.
  std::uint32_t pos = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    offsets[i] = pos;
    pos += 4 + static_cast<std::uint32_t>(records[i].data.size());
  }

  std::vector<std::uint32_t> sheetOffsets;
  std::size_t i = 0;
  bool globalsEnded = false;
  for (; i < records.size(); ++i) {
    biff::Record& r = records[i];
    if (r.type == biff::kFilePass) {
      d.error = QStringLiteral("암호가 걸린 통합 문서는 열 수 없습니다.");
      return false;
    }
    if (r.type == biff::kXf) {
      // Format and AddFormat write at fixed offsets up to byte 19, so any other size is refused.
      // lastXfItem marks the globals item after which Compose places added formats.
      if (r.data.size() != kXfSize) {
        d.error = kDamaged;
        return false;
      }
      d.lastXfItem = static_cast<int>(d.globals.size());
      d.globals.push_back({GlobalItem::Kind::Xf, {}, static_cast<int>(d.xfs.size())});
      d.xfs.push_back(r.data);
      continue;
    }
    // The CONTINUE records right after the SST belong to it. i is set to k - 1 so that the loop's
    // increment lands on the first record after them.
    if (r.type == biff::kSst && !d.hasSst) {
      std::vector<const QByteArray*> parts{&r.data};
      std::size_t k = i + 1;
      while (k < records.size() && records[k].type == biff::kContinue) parts.push_back(&records[k++].data);
      if (!d.strings.Parse(parts)) {
        d.error = kDamaged;
        return false;
      }
      d.hasSst = true;
      d.globals.push_back({GlobalItem::Kind::Sst, {}, 0});
      i = k - 1;
      continue;
    }
    if (r.type == biff::kExtSst) {
      // Only the bucket size is kept; Compose writes a new index with the table.
      d.strings.SetBucketSize(U16(r.data, 0));
      d.globals.push_back({GlobalItem::Kind::ExtSst, {}, 0});
      continue;
    }
    // The record is kept so that its position field can be patched when saving. The sheet's
    // substream stays -1 until it is matched below.
    if (r.type == biff::kBoundSheet && r.data.size() >= 8) {
      d.sheets.push_back({SheetName(r.data), -1});
      sheetOffsets.push_back(U32(r.data, 0));
      d.globals.push_back({GlobalItem::Kind::BoundSheet, std::move(r), static_cast<int>(d.sheets.size() - 1)});
      continue;
    }
    const bool eof = r.type == biff::kEof;
    d.globals.push_back({GlobalItem::Kind::Raw, std::move(r), 0});
    if (eof) {
      globalsEnded = true;
      // The break skips the loop's increment, so i is moved past the EOF here.
      ++i;
      break;
    }
  }
  if (!globalsEnded) {
    d.error = kDamaged;
    return false;
  }

  std::map<std::uint32_t, int> substreamAt;
  while (i < records.size() && records[i].type == biff::kBof) {
    detail::Substream s;
    const std::uint32_t start = offsets[i];
    const bool worksheet = U16(records[i].data, 2) == kWorksheetSubstream;
    // Depth counts nested BOF/EOF pairs, so a substream ends only at its own EOF. For example,
    // BOF, BOF, EOF, EOF ends at the fourth record.
    int depth = 0;
    bool ended = false;
    for (; i < records.size(); ++i) {
      const std::uint16_t type = records[i].type;
      s.records.push_back(std::move(records[i]));
      if (type == biff::kBof) ++depth;
      if (type == biff::kEof && --depth == 0) {
        ended = true;
        ++i;
        break;
      }
    }
    if (!ended) {
      d.error = kDamaged;
      return false;
    }
    if (worksheet) {
      s.worksheet = std::make_unique<detail::WorksheetData>(std::move(s.records));
      // A cell that names a string the table does not hold, stands where no cell can or outside the
      // cell table, is damage: refused here, it can neither be read nor written back into a new
      // workbook.
      const auto highest = s.worksheet->HighestSharedString();
      if (s.worksheet->Damaged() || (highest && !d.strings.Holds(*highest))) {
        d.error = kDamaged;
        return false;
      }
    }
    // Keyed by start position so that each BOUNDSHEET position can find its substream.
    substreamAt[start] = static_cast<int>(d.substreams.size());
    d.substreams.push_back(std::move(s));
  }
  for (; i < records.size(); ++i) d.after.push_back(std::move(records[i]));

  // A sheet whose position is not exactly the start of a substream counts as damage.
  for (std::size_t k = 0; k < d.sheets.size(); ++k) {
    const auto it = substreamAt.find(sheetOffsets[k]);
    if (it == substreamAt.end()) {
      d.error = kDamaged;
      return false;
    }
    d.sheets[k].substream = it->second;
  }

  // storedXfs marks where added formats begin. The two counts are the baseline from which Compose
  // works out the new reference total.
  d.storedXfs = d.xfs.size();
  d.loadedSstRefs = d.strings.TotalRefs();
  for (const auto& s : d.substreams) {
    if (s.worksheet) d.loadedLabelSst += s.worksheet->LabelSstCount();
  }
  return true;
}

QByteArray Compose(BookData& d) {
  QByteArray out;

  int labelSst = 0;
  for (const auto& s : d.substreams) {
    if (s.worksheet) labelSst += s.worksheet->LabelSstCount();
  }
  // The loaded header total shifted by the change in LABELSST cells. For example, a total of 100
  // with 80 cells loaded and 85 now gives 105. A negative result is written as 0.
  const qint64 refs = qint64(d.loadedSstRefs) + labelSst - d.loadedLabelSst;
  d.strings.SetTotalRefs(static_cast<std::uint32_t>(std::max<qint64>(0, refs)));

  std::vector<std::pair<qsizetype, int>> boundSheets;  // where each sheet's position is written
  for (std::size_t k = 0; k < d.globals.size(); ++k) {
    const GlobalItem& item = d.globals[k];
    // The last item is always the EOF that ended the globals, so a new table is written just
    // before it.
    const bool last = k + 1 == d.globals.size();
    // A workbook that had no shared strings gets its table before the end of the globals.
    if (last && !d.hasSst && d.strings.Count() > 0) d.strings.Write(out, 0);
    switch (item.kind) {
      case GlobalItem::Kind::Xf:
        biff::AppendRecord(out, biff::kXf, d.xfs[item.index]);
        // Formats added since loading follow the stored ones, so every cell keeps its format number.
        if (static_cast<int>(k) == d.lastXfItem) {
          for (std::size_t x = d.storedXfs; x < d.xfs.size(); ++x) biff::AppendRecord(out, biff::kXf, d.xfs[x]);
        }
        break;
      case GlobalItem::Kind::Sst:
        // Base 0 because `out` starts at stream position 0.
        d.strings.Write(out, 0);
        break;
      case GlobalItem::Kind::ExtSst:
        break;  // written with the table, whose positions it holds
      case GlobalItem::Kind::BoundSheet:
        // The +4 skips the record header to reach the position field. It still holds the loaded
        // position until the patch below.
        boundSheets.emplace_back(out.size() + 4, item.index);
        biff::AppendRecord(out, item.record);
        break;
      case GlobalItem::Kind::Raw:
        biff::AppendRecord(out, item.record);
        break;
    }
  }

  std::vector<std::uint32_t> starts;
  for (const auto& s : d.substreams) {
    starts.push_back(static_cast<std::uint32_t>(out.size()));
    if (s.worksheet) {
      s.worksheet->Write(out, 0);
    } else {
      for (const biff::Record& r : s.records) biff::AppendRecord(out, r);
    }
  }
  // starts is indexed by substream, and each sheet's BOUNDSHEET gets the new start of its own
  // substream.
  for (const auto& [at, sheet] : boundSheets) biff::PutU32(out, at, starts[d.sheets[sheet].substream]);
  for (const biff::Record& r : d.after) biff::AppendRecord(out, r);
  out.append(d.trailing);
  return out;
}

}  // namespace

Book::Book() : d_(std::make_unique<BookData>()) {}
Book::~Book() = default;

QString Book::ErrorMessage() const { return d_->error; }

// The book is reset first, so a failed load leaves it empty. errno is cleared so that the message
// reflects this open.
bool Book::Load(const QString& path) {
  d_ = std::make_unique<BookData>();
  BookData& d = *d_;

  QFile file(path);
  errno = 0;
  if (!file.open(QIODevice::ReadOnly)) {
    d.error = file::ReadFailureMessage(path, errno);
    return false;
  }
  const QByteArray bytes = file.readAll();
  file.close();

  auto root = ReadCompoundFile(bytes, d.error);
  if (!root) return false;
  CompoundEntry* stream = root->Child(QStringLiteral("Workbook"));
  if (!stream || stream->storage) {
    d.error = root->Child(QStringLiteral("Book"))
                  ? QStringLiteral("지원하지 않는 엑셀 파일 형식입니다 (Excel 5.0/95 통합 문서).")
                  : QStringLiteral("엑셀 통합 문서가 아닙니다 (통합 문서 스트림이 없음).");
    return false;
  }
  d.streamName = stream->name;
  // The stream's bytes are moved out so the kept root does not hold them a second time; Save fills
  // them in again on a copy.
  const QByteArray workbook = std::move(stream->data);
  stream->data.clear();
  d.root = std::move(*root);

  // `d` still refers to the old data, so the error is copied before the data is replaced.
  if (!Parse(d, workbook)) {
    const QString error = d.error;
    d_ = std::make_unique<BookData>();
    d_->error = error;
    return false;
  }
  // One empty slot per sheet and per format; GetSheet and FormatAt fill them on demand.
  d.sheetObjects.resize(d.sheets.size());
  d.formatObjects.resize(d.xfs.size());
  d.loaded = true;
  d.error.clear();
  return true;
}

bool Book::Save(const QString& path) {
  BookData& d = *d_;
  if (!d.loaded) {
    d.error = QStringLiteral("불러온 통합 문서가 없습니다.");
    return false;
  }
  // A copy, so that d.root keeps its emptied stream across saves.
  CompoundEntry root = d.root;
  CompoundEntry* stream = root.Child(d.streamName);
  // Compose also updates the string table's reference total.
  stream->data = Compose(d);
  auto bytes = WriteCompoundFile(root, d.error);
  if (!bytes) return false;
  return file::ReplaceFile(path, *bytes, d.error);
}

int Book::SheetCount() const { return static_cast<int>(d_->sheets.size()); }

Sheet* Book::GetSheet(int index) {
  BookData& d = *d_;
  if (index < 0 || index >= SheetCount()) {
    d.error = QStringLiteral("시트 %1이(가) 없습니다.").arg(index);
    return nullptr;
  }
  // The object is cached, so repeated calls return the same pointer. The next Load replaces the
  // book's data and these objects with it.
  auto& slot = d.sheetObjects[index];
  if (!slot) slot.reset(new Sheet(*this, index));
  return slot.get();
}

int Book::FormatCount() const { return static_cast<int>(d_->xfs.size()); }

Format* Book::FormatAt(int index) {
  BookData& d = *d_;
  if (index < 0 || index >= FormatCount()) {
    d.error = QStringLiteral("서식 %1이(가) 없습니다.").arg(index);
    return nullptr;
  }
  auto& slot = d.formatObjects[index];
  if (!slot) slot.reset(new Format(*this, index));
  return slot.get();
}

Format* Book::AddFormat(const Format* from) {
  BookData& d = *d_;
  constexpr int kDefaultCellFormat = 15;
  const int source = from ? from->index_ : kDefaultCellFormat;
  // The source must be a format of this loaded book, 15 when `from` is null.
  if (!d.loaded || (from && from->book_ != this) || source < 0 || source >= FormatCount()) {
    d.error = QStringLiteral("복사할 서식이 이 통합 문서의 것이 아닙니다.");
    return nullptr;
  }
  if (FormatCount() >= kMaxFormats) {
    d.error = QStringLiteral("서식을 더 만들 수 없습니다 (%1개 한도).").arg(kMaxFormats);
    return nullptr;
  }
  QByteArray copy = d.xfs[source];
  // The copy has no extended-format record of its own.
  biff::PutU32(copy, 14, U32(copy, 14) & ~(1u << 25));
  const std::uint16_t flags = U16(copy, 4);
  constexpr std::uint16_t kStyle = 0x0004;
  if (flags & kStyle) {
    // A copy of a cell style is a cell format based on that style, with every attribute its own.
    biff::PutU16(copy, 4, static_cast<std::uint16_t>((flags & 0x000B) | (source << 4)));
    copy[9] = static_cast<char>(static_cast<unsigned char>(copy[9]) | 0xFC);
  }
  d.xfs.push_back(copy);
  // An empty slot for the new format, which FormatAt then fills.
  d.formatObjects.emplace_back();
  return FormatAt(FormatCount() - 1);
}

}  // namespace xls

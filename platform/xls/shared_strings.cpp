#include "platform/xls/shared_strings.h"

#include <algorithm>

namespace xls {
namespace {

using biff::AddU16;
using biff::AddU32;
using biff::AddU8;

constexpr std::uint8_t kHighByte = 0x01;
constexpr std::uint8_t kPhonetic = 0x04;
constexpr std::uint8_t kRich = 0x08;

// Reads across the record boundaries of the table, as strings may run on into CONTINUE records.
class PartReader {
 public:
  explicit PartReader(const std::vector<const QByteArray*>& parts) : parts_(parts) {}

  bool AtEndOfPart() const { return part_ < parts_.size() && pos_ >= parts_[part_]->size(); }
  bool NextPart() {
    if (part_ + 1 >= parts_.size()) return false;
    ++part_;
    pos_ = 0;
    return true;
  }
  qsizetype LeftInPart() const { return part_ < parts_.size() ? parts_[part_]->size() - pos_ : 0; }

  // Raw bytes that may cross into the next parts without any marker (headers, runs, phonetic data).
  bool Bytes(qsizetype n, QByteArray* into) {
    while (n > 0) {
      if (AtEndOfPart() && !NextPart()) return false;
      const qsizetype take = std::min(n, LeftInPart());
      if (take <= 0) return false;
      if (into) into->append(parts_[part_]->constData() + pos_, take);
      pos_ += take;
      n -= take;
    }
    return true;
  }
  bool U8(std::uint8_t& v) {
    QByteArray b;
    if (!Bytes(1, &b)) return false;
    v = static_cast<std::uint8_t>(b[0]);
    return true;
  }
  bool U16(std::uint16_t& v) {
    QByteArray b;
    if (!Bytes(2, &b)) return false;
    v = biff::U16(b, 0);
    return true;
  }
  bool U32(std::uint32_t& v) {
    QByteArray b;
    if (!Bytes(4, &b)) return false;
    v = biff::U32(b, 0);
    return true;
  }

  // `count` characters that start in the given width; where they run into a new part, that part
  // begins with a byte that gives the width of the rest.
  bool Chars(int count, bool wide, QString& into) {
    into.reserve(count);
    while (count > 0) {
      if (AtEndOfPart()) {
        if (!NextPart()) return false;
        std::uint8_t flags = 0;
        if (!U8(flags)) return false;
        wide = flags & kHighByte;
      }
      const int width = wide ? 2 : 1;
      const qsizetype fit = std::min<qsizetype>(count, LeftInPart() / width);
      if (fit <= 0) return false;
      const auto* p = reinterpret_cast<const unsigned char*>(parts_[part_]->constData() + pos_);
      for (qsizetype i = 0; i < fit; ++i) {
        into.append(QChar(wide ? static_cast<char16_t>(p[2 * i] | p[2 * i + 1] << 8) : static_cast<char16_t>(p[i])));
      }
      pos_ += fit * width;
      count -= static_cast<int>(fit);
    }
    return true;
  }

 private:
  const std::vector<const QByteArray*>& parts_;
  std::size_t part_ = 0;
  qsizetype pos_ = 0;
};

// A half of a surrogate pair without its other half is no character: readers that decode the table as
// UTF-16 refuse the whole workbook over it, so the table holds the replacement character in its place.
QString WithPairedSurrogates(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!text[i].isSurrogate()) continue;
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ++i;
      continue;
    }
    if (out.isNull()) out = text;
    out[i] = QChar::ReplacementCharacter;
  }
  return out.isNull() ? text : out;
}

bool NeedsWide(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
}

// Lays the table out over the SST record and as many CONTINUE records as it needs, and notes where
// every bucket's first string begins.
class TableWriter {
 public:
  TableWriter(QByteArray& out, qsizetype streamBase) : out_(out), base_(streamBase) {}

  void Begin(std::uint32_t total, std::uint32_t unique) {
    current_.clear();
    AddU32(current_, total);
    AddU32(current_, unique);
  }
  qsizetype Room() const { return biff::kMaxRecordData - current_.size(); }
  void Flush() {
    biff::AppendRecord(out_, first_ ? biff::kSst : biff::kContinue, current_);
    first_ = false;
    current_.clear();
  }
  // Stream position and in-record offset (counted from the record header) of the next byte.
  std::pair<std::uint32_t, std::uint16_t> Here() const {
    const qsizetype recordStart = base_ + out_.size();
    return {static_cast<std::uint32_t>(recordStart + 4 + current_.size()), static_cast<std::uint16_t>(4 + current_.size())};
  }
  void Raw(const QByteArray& bytes) {
    qsizetype at = 0;
    while (at < bytes.size()) {
      if (Room() <= 0) Flush();
      const qsizetype take = std::min(Room(), bytes.size() - at);
      current_.append(bytes.constData() + at, take);
      at += take;
    }
  }
  // Formatting runs are never split.
  void Runs(const QByteArray& runs) {
    for (qsizetype at = 0; at + 4 <= runs.size(); at += 4) {
      if (Room() < 4) Flush();
      current_.append(runs.constData() + at, 4);
    }
  }
  void Chars(const QString& text, bool wide) {
    const int width = wide ? 2 : 1;
    int at = 0;
    while (at < text.size()) {
      if (Room() < width) {
        Flush();
        AddU8(current_, wide ? kHighByte : 0);
      }
      int fit = static_cast<int>(std::min<qsizetype>(text.size() - at, Room() / width));
      // A pair of surrogates stays in one record: readers decode each record's characters apart.
      if (wide && at + fit < text.size() && text[at + fit - 1].isHighSurrogate() && text[at + fit].isLowSurrogate()) {
        if (--fit == 0) {
          Flush();
          AddU8(current_, kHighByte);
          continue;
        }
      }
      for (int i = 0; i < fit; ++i) {
        const char16_t c = text[at + i].unicode();
        if (wide) {
          AddU16(current_, c);
        } else {
          AddU8(current_, static_cast<std::uint8_t>(c));
        }
      }
      at += fit;
    }
  }
  QByteArray& Current() { return current_; }

 private:
  QByteArray& out_;
  qsizetype base_;
  QByteArray current_;
  bool first_ = true;
};

}  // namespace

bool SharedStrings::Parse(const std::vector<const QByteArray*>& parts) {
  strings_.clear();
  plain_.clear();
  PartReader in(parts);
  std::uint32_t unique = 0;
  if (!in.U32(totalRefs_) || !in.U32(unique)) return false;
  for (std::uint32_t i = 0; i < unique; ++i) {
    // Some writers state more strings than they store; the table ends with its data.
    if (in.AtEndOfPart() && !in.NextPart()) break;
    std::uint16_t cch = 0;
    std::uint8_t flags = 0;
    if (!in.U16(cch) || !in.U8(flags)) return false;
    SharedString s;
    s.hasRuns = flags & kRich;
    s.hasPhonetic = flags & kPhonetic;
    std::uint16_t runCount = 0;
    std::uint32_t phoneticSize = 0;
    if (s.hasRuns && !in.U16(runCount)) return false;
    if (s.hasPhonetic && !in.U32(phoneticSize)) return false;
    if (!in.Chars(cch, flags & kHighByte, s.text)) return false;
    if (s.hasRuns && !in.Bytes(qsizetype(runCount) * 4, &s.runs)) return false;
    if (s.hasPhonetic && !in.Bytes(phoneticSize, &s.phonetic)) return false;
    if (!s.hasRuns && !s.hasPhonetic && !plain_.contains(s.text)) {
      plain_.insert(s.text, static_cast<std::uint32_t>(strings_.size()));
    }
    strings_.push_back(std::move(s));
  }
  return true;
}

std::uint32_t SharedStrings::Add(const QString& given) {
  const QString text = WithPairedSurrogates(given);
  if (const auto it = plain_.constFind(text); it != plain_.constEnd()) return it.value();
  const auto index = static_cast<std::uint32_t>(strings_.size());
  SharedString s;
  s.text = text;
  strings_.push_back(std::move(s));
  plain_.insert(text, index);
  return index;
}

void SharedStrings::Write(QByteArray& out, qsizetype streamBase) const {
  const int count = Count();
  // Excel looks strings up through at most 128 buckets.
  int bucket = bucketSize_;
  if (bucket <= 0 || (count + bucket - 1) / bucket > 128) bucket = std::max(8, (count + 127) / 128);

  std::vector<std::pair<std::uint32_t, std::uint16_t>> buckets;
  TableWriter w(out, streamBase);
  w.Begin(totalRefs_, static_cast<std::uint32_t>(count));
  for (int i = 0; i < count; ++i) {
    const SharedString& s = strings_[i];
    const bool wide = NeedsWide(s.text);
    QByteArray header;
    AddU16(header, static_cast<std::uint16_t>(s.text.size()));
    AddU8(header, static_cast<std::uint8_t>((wide ? kHighByte : 0) | (s.hasRuns ? kRich : 0) | (s.hasPhonetic ? kPhonetic : 0)));
    if (s.hasRuns) AddU16(header, static_cast<std::uint16_t>(s.runs.size() / 4));
    if (s.hasPhonetic) AddU32(header, static_cast<std::uint32_t>(s.phonetic.size()));
    // The header and the first character (both halves of a surrogate pair) start in the same record.
    const bool pairFirst = s.text.size() > 1 && s.text[0].isHighSurrogate() && s.text[1].isLowSurrogate();
    const qsizetype first = header.size() + (s.text.isEmpty() ? 0 : !wide ? 1 : pairFirst ? 4 : 2);
    if (w.Room() < first) w.Flush();
    if (i % bucket == 0) buckets.push_back(w.Here());
    w.Current().append(header);
    w.Chars(s.text, wide);
    if (s.hasRuns) w.Runs(s.runs);
    if (s.hasPhonetic) w.Raw(s.phonetic);
  }
  w.Flush();

  QByteArray ext;
  AddU16(ext, static_cast<std::uint16_t>(bucket));
  for (const auto& [position, offset] : buckets) {
    AddU32(ext, position);
    AddU16(ext, offset);
    AddU16(ext, 0);
  }
  biff::AppendRecord(out, biff::kExtSst, ext);
}

}  // namespace xls

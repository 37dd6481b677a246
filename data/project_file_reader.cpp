#include "data/project_file_reader.h"

#include "data/out_of_memory.h"
#include "data/project_file_format.h"
#include "platform/text/cp949.h"
#include "platform/text/date_time.h"
#include "platform/text/fields.h"
#include "platform/text/line_reader.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <exception>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

namespace data {
namespace {

using namespace project_file;

// Equal, the letters A to Z without regard to case; every other byte must match.
bool SameKey(std::string_view line, std::string_view key) {
  if (line.size() != key.size()) return false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    if (fold(line[i]) != fold(key[i])) return false;
  }
  return true;
}

QString StoredText(std::string_view line) {
  if (line == kBlankMark) return {};
  return text::FromCp949(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
}

// The content of the file does not read; the message names the lines read so far.
struct ContentFailure {};

enum class Outcome { Read, NotProjectFile, EndsEarly, ContentFailed, OutOfMemory };

// Reads into copies of the grid and the records; the caller takes them over only after "END".
class Parser {
 public:
  Parser(std::string_view data, const SurveyDocument& doc)
      : data_(data),
        lines_(data, kMaxLineBytes),
        source_(doc.Grid1),
        cover_(doc.CoverHeader),
        observation_(doc.ObservationHeader),
        result_(doc.ResultHeader) {}

  Outcome Run() {
    std::string_view line;
    ++count_;
    if (lines_.Next(line) != text::ByteLineReader::Status::Line || !SameKey(line, kHeader)) {
      return Outcome::NotProjectFile;
    }
    try {
      for (;;) {
        bool complete = false;
        if (!KeyLine(line, complete) || !complete) return Outcome::EndsEarly;
        if (SameKey(line, kGridKey)) {
          GridSection();
        } else if (SameKey(line, kCoverKey)) {
          cover_.Clear();
          cover_.Loaded = 1;
          cover_.SurveyDate = DateLine();
          cover_.InspectionDate = DateLine();
          for (QString& t : cover_.Text) t = TextLine();
        } else if (SameKey(line, kObservationKey)) {
          observation_.Clear();
          observation_.Loaded = 1;
          observation_.ObservationDate = DateLine();
          for (QString& t : observation_.Text) t = TextLine();
        } else if (SameKey(line, kResultKey)) {
          result_.Clear();
          result_.Loaded = 1;
          result_.ObservationDate = DateLine();
          for (QString& t : result_.Text) t = TextLine();
        } else if (SameKey(line, kEndKey)) {
          return Outcome::Read;
        }
      }
    } catch (const ContentFailure&) {
      return Outcome::ContentFailed;
    } catch (const std::bad_alloc&) {
      return Outcome::OutOfMemory;
    } catch (const std::exception&) {
      return Outcome::ContentFailed;
    }
  }

  void CommitTo(SurveyDocument& doc) {
    // A file without grid section still empties the data rows; the row count stays.
    if (grid_) {
      doc.Grid1 = std::move(*grid_);
    } else {
      doc.Grid1.ClearRows(1);
    }
    doc.CoverHeader = std::move(cover_);
    doc.ObservationHeader = std::move(observation_);
    doc.ResultHeader = std::move(result_);
  }

  int LinesRead() const { return count_; }

 private:
  // The line between sections. False when the file ended; `complete` is false when the line is the
  // last one and has no line end.
  bool KeyLine(std::string_view& line, bool& complete) {
    ++count_;
    const auto status = lines_.Next(line);
    if (status == text::ByteLineReader::Status::End) return false;
    if (status == text::ByteLineReader::Status::TooLong) throw ContentFailure{};
    complete = EndsWithLineFeed(line);
    return true;
  }

  // A line inside a section: taken by position; past the end of the file it reads as empty.
  std::string_view SectionLine() {
    ++count_;
    std::string_view line;
    const auto status = lines_.Next(line);
    if (status == text::ByteLineReader::Status::End) return {};
    if (status == text::ByteLineReader::Status::TooLong) throw ContentFailure{};
    return line;
  }

  bool EndsWithLineFeed(std::string_view line) const {
    const auto end = static_cast<std::size_t>(line.data() - data_.data()) + line.size();
    if (end >= data_.size()) return false;
    return data_[end] == '\n' || (data_[end] == '\r' && end + 1 < data_.size() && data_[end + 1] == '\n');
  }

  double DateLine() {
    const std::string_view line = SectionLine();
    const double value = text::ScanReal(line);  // throws on a number beyond the double range
    if (!text::DecodeDateTime(value)) throw ContentFailure{};
    return value;
  }

  QString TextLine() { return StoredText(SectionLine()); }

  void GridSection() {
    const std::string_view countLine = SectionLine();
    const std::int32_t n = text::ScanWhole(countLine);
    // A count beyond the lines present fails at the first line that has too few cells, past the end
    // of the file at the latest, so the message names that line.
    if (n < 0) throw ContentFailure{};

    // The copy keeps the header row and the hidden columns; every data row is overwritten below.
    if (!grid_) grid_.emplace(source_);
    grid::StringGrid& g = *grid_;
    const int columns = g.AllColCount();
    // The grid grows with the lines read (doubling), from a few rows: the count and the bytes left say
    // nothing of how many of the lines are grid lines that read.
    constexpr int kRowsAhead = 1024;
    g.SetRowCount(std::min(n, kRowsAhead) + 2);
    // Many cells repeat the same cell two rows up (the session number, epochs, antenna height, the
    // elevation mask): such a cell shares that text instead of decoding and allocating it again.
    struct Recent {
      std::string_view bytes;
      QString text;
    };
    std::vector<std::array<Recent, 2>> recent(static_cast<std::size_t>(columns));
    for (int row = 1; row <= n; ++row) {
      if (row + 1 >= g.RowCount()) g.SetRowCount(std::min(n, 2 * g.RowCount()) + 2);
      const std::string_view line = SectionLine();
      int col = 0;
      // Cells are the texts between commas; a run of commas is one separator. A comma never occurs
      // inside a CP949 double-byte character, so the bytes can be split before they are decoded.
      std::size_t pos = 0;
      while (col < columns) {
        while (pos < line.size() && line[pos] == ',') ++pos;
        if (pos == line.size()) break;
        const std::size_t end = std::min(line.find(',', pos), line.size());
        const std::string_view bytes = line.substr(pos, end - pos);
        Recent& r = recent[static_cast<std::size_t>(col)][static_cast<std::size_t>(row % 2)];
        if (r.bytes.data() == nullptr || r.bytes != bytes) r = {bytes, StoredText(bytes)};
        g.SetCell(col++, row, r.text);
        pos = end;
      }
      if (col < columns) throw ContentFailure{};
    }
    g.SetRowCount(n + 2);
    g.ClearRows(n + 1);  // the empty row under the data, also after an earlier, longer section
  }

  std::string_view data_;
  text::ByteLineReader lines_;
  int count_ = 0;
  const grid::StringGrid& source_;
  std::optional<grid::StringGrid> grid_;  // made when a grid section is met
  DiF01 cover_;
  DiF02 observation_;
  DiF03 result_;
};

}  // namespace

int ReadProjectData(SurveyDocument& doc, QByteArrayView bytes, ui::MessagePort& messages) {
  Parser parser(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())), doc);
  switch (parser.Run()) {
    case Outcome::Read:
      parser.CommitTo(doc);
      return 1;
    case Outcome::NotProjectFile:
      messages.Application(QStringLiteral("Quindle DATA 파일형식이 아닙니다."), kBoxCaption);
      return 0;
    case Outcome::EndsEarly:
      messages.Application(QStringLiteral("Quindle DATA 버젼틀립니다."), kBoxCaption);
      return 0;
    case Outcome::OutOfMemory:
      messages.Warning(kOutOfMemoryMessage);
      return -1;
    case Outcome::ContentFailed:
      break;
  }
  messages.Plain(QStringLiteral("Error - ") + QString::number(parser.LinesRead()));
  return -1;
}

int ReadProjectFile(SurveyDocument& doc, const QString& path, ui::MessagePort& messages) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    messages.Application(QStringLiteral("파일열기 실패."), kBoxCaption);
    return 0;
  }
  // A mapping reads only the lines the parser gets to; a file that cannot be mapped is read whole.
  const qint64 size = file.size();
  if (size > 0) {
    if (const uchar* mapped = file.map(0, size)) {
      return ReadProjectData(doc, QByteArrayView(reinterpret_cast<const char*>(mapped), size), messages);
    }
  }
  QByteArray bytes;
  try {
    bytes = file.readAll();
  } catch (const std::bad_alloc&) {
    messages.Warning(kOutOfMemoryMessage);
    return -1;
  }
  return ReadProjectData(doc, bytes, messages);
}

}  // namespace data

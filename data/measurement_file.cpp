#include "data/measurement_file.h"

#include "data/out_of_memory.h"

#include "platform/text/date_time.h"
#include "platform/text/fields.h"
#include "platform/text/line_reader.h"

#include <QFile>

#include <array>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data {
namespace {

enum class KeyKind { Ellipsoid, Projection, Origin, ConnectionId, TH, LLH };

struct Key {
  std::string_view bytes;  // CP949
  KeyKind kind;
};

// Matched in this order; the first key found anywhere in a ";" line decides, and its value starts at
// the byte offset of the key's length (directly behind the key when it opens the line, as it should).
constexpr std::array<Key, 6> kKeys = {{
    {"\x3B\xC5\xB8\xBF\xF8\xC3\xBC\x3A\x20", KeyKind::Ellipsoid},  // ";타원체: "
    {"\x3B\xC5\xF5\xBF\xB5\x3A\x20", KeyKind::Projection},          // ";투영: "
    {"\x3B\xBF\xF8\xC1\xA1\x3A\x20", KeyKind::Origin},              // ";원점: "
    {"\x3B\xC1\xA2\xBC\xD3\x49\x44\x3A", KeyKind::ConnectionId},    // ";접속ID:"
    {";TH ", KeyKind::TH},
    {";LLH ", KeyKind::LLH},
}};

constexpr std::string_view kHdopKey = ";HDOP ";

// The first key in the order of kKeys that occurs anywhere in `line`. Every key begins with ';', so
// only the places of that byte need a look.
const Key* FindKey(std::string_view line) {
  const Key* found = nullptr;
  for (std::size_t at = line.find(';'); at != std::string_view::npos; at = line.find(';', at + 1)) {
    const std::string_view rest = line.substr(at);
    for (const Key* key = kKeys.data(); key != (found ? found : kKeys.data() + kKeys.size()); ++key) {
      if (rest.starts_with(key->bytes)) {
        found = key;
        break;
      }
    }
    if (found == kKeys.data()) break;
  }
  return found;
}

// Thrown for every read failure; the message names the lines read so far.
struct ReadFailure {};

// The longest prefix of `s` of at most `max` bytes that does not split a double-byte character.
std::string_view CutOnCharacterBoundary(std::string_view s, std::size_t max) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t len = (b >= 0x81 && b <= 0xFE && i + 1 < s.size()) ? 2 : 1;
    if (i + len > max) break;
    i += len;
  }
  return s.substr(0, i);
}

class MeasurementReader {
 public:
  MeasurementReader(std::string_view bytes, RecordLists& lists)
      : lines_(bytes, kMaxMeasurementLineBytes), lists_(lists), heads_(lists) {}

  void Run() {
    for (;;) {
      std::string_view line;
      if (held_) {
        line = *held_;
        held_.reset();
      } else if (!NextLine(line)) {
        return;
      }
      if (!Process(line)) return;
    }
  }

  int LineCount() const { return lineCount_; }

 private:
  bool NextLine(std::string_view& line) {
    const auto status = lines_.Next(line);
    if (status == text::ByteLineReader::Status::End) return false;
    ++lineCount_;
    if (status == text::ByteLineReader::Status::TooLong) throw ReadFailure{};
    return true;
  }

  // False when the file ended inside an observation.
  bool Process(std::string_view line) {
    if (!line.empty() && line.front() == ';') {
      const Key* key = FindKey(line);
      return key == nullptr || ProcessKey(key->kind, line.substr(key->bytes.size()));
    }
    text::SplitBlanks(line, fields_);
    if (fields_.empty()) return true;
    if (fields_.size() <= 2) {
      // A longer name would have to be cut, and two points could then merge into one.
      if (fields_[0].size() > kNameBytes) throw ReadFailure{};
      SetText(name_, fields_[0]);
    } else {
      x_ = text::ScanReal(fields_[0]);
      y_ = text::ScanReal(fields_[1]);
      h_ = text::ScanReal(fields_[2]);
      coordValue4_ = fields_.size() >= 4 ? text::ScanReal(fields_[3]) : 0.0;
    }
    return true;
  }

  bool ProcessKey(KeyKind kind, std::string_view value) {
    switch (kind) {
      case KeyKind::Ellipsoid:
        SetText(head_.Ellipsoid, CutOnCharacterBoundary(value, kHeadTextBytes));
        return true;
      case KeyKind::Projection:
        SetText(head_.Projection, CutOnCharacterBoundary(value, kHeadTextBytes));
        return true;
      case KeyKind::Origin:
        SetText(head_.Origin, CutOnCharacterBoundary(value, kHeadTextBytes));
        return true;
      case KeyKind::ConnectionId:
        SetText(head_.ConnectionId, CutOnCharacterBoundary(value, kHeadTextBytes));
        head_.Connected = 1;
        return true;
      case KeyKind::TH:
        head_.TH = text::ScanWhole(value);
        return true;
      case KeyKind::LLH:
        return Observation(value);
    }
    return true;
  }

  bool Observation(std::string_view value) {
    text::SplitBlanks(value, fields_);
    if (fields_.size() < 9) throw ReadFailure{};
    TGPSData d;
    d.Latitude = text::ScanReal(fields_[0]);
    d.Longitude = text::ScanReal(fields_[1]);
    d.EllipsoidHeight = text::ScanReal(fields_[2]);
    d.LlhValue4 = text::ScanReal(fields_[3]);
    d.HorzSigma1 = text::ScanReal(fields_[4]);
    d.HorzSigma2 = text::ScanReal(fields_[5]);
    d.VertSigma = text::ScanReal(fields_[6]);
    d.LlhValue8 = text::ScanWhole(fields_[7]);
    d.Epochs = text::ScanWhole(fields_[8]);

    std::string_view next;
    if (!NextLine(next)) return false;
    if (next.find(kHdopKey) != std::string_view::npos) {
      Quality(next.substr(kHdopKey.size()), d);
    } else {
      held_ = next;  // an observation without quality line; the line is processed on its own next
    }

    d.HeadIndex = heads_.FindOrAdd(head_);
    d.Name = name_;
    d.X = x_;
    d.Y = y_;
    d.H = h_;
    d.CoordValue4 = coordValue4_;
    lists_.DataList.push_back(d);
    return true;
  }

  void Quality(std::string_view value, TGPSData& d) {
    text::SplitBlanks(value, fields_);
    const bool severalEpochs = d.Epochs > 1;
    if (fields_.size() < (severalEpochs ? 10u : 7u)) throw ReadFailure{};
    d.Hdop = text::ScanReal(fields_[0]);
    d.HdopValue2 = text::ScanReal(fields_[1]);
    d.Pdop = text::ScanReal(fields_[2]);
    d.Satellites = text::ScanWhole(fields_[3]);
    d.StartTime = DateTime(fields_[4], fields_[5]);
    if (severalEpochs) {
      d.EndTime = DateTime(fields_[7], fields_[8]);
      d.AntennaHeight = text::ScanReal(fields_[9]);
    } else {
      d.AntennaHeight = text::ScanReal(fields_[6]);
    }
  }

  double DateTime(std::string_view date, std::string_view time) {
    joined_.assign(date);
    joined_ += ' ';
    joined_.append(time);
    const auto value = text::ParseMeasurementDateTime(joined_);
    if (!value) throw ReadFailure{};
    return *value;
  }

  text::ByteLineReader lines_;
  RecordLists& lists_;
  HeadFinder heads_;  // the reader alone fills HeadList while it runs
  int lineCount_ = 0;
  std::optional<std::string_view> held_;
  std::vector<std::string_view> fields_;
  std::string joined_;

  TGPSHead head_;
  FixedText<kNameBytes + 1> name_{};
  double x_ = 0, y_ = 0, h_ = 0, coordValue4_ = 0;
};

}  // namespace

QString MeasurementReadFailedMessage(int lineCount) {
  return QStringLiteral("계측 원시 파일 읽기 실패 [%1]").arg(lineCount);
}

int ReadMeasurementFile(const QString& path, RecordLists& lists, ui::MessagePort& messages) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    messages.Warning(kMeasurementOpenFailed);
    return -1;
  }

  lists.HeadList.clear();
  lists.DataList.clear();
  lists.HeadCount = 0;
  lists.DataCount = 0;

  // The line count of a failure; the lines are processed straight out of the bytes read at once.
  std::optional<int> failedAt;
  bool outOfMemory = false;
  try {
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) throw ReadFailure{};
    file.close();
    const std::string_view data(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // The list grows with the observations read, never ahead of them: a count of keys in the file
    // says nothing of how many observations its lines hold.
    MeasurementReader reader(data, lists);
    try {
      reader.Run();
    } catch (const ReadFailure&) {
      failedAt = reader.LineCount();
    } catch (const std::bad_alloc&) {
      outOfMemory = true;
    } catch (const std::exception&) {
      failedAt = reader.LineCount();
    }
  } catch (const ReadFailure&) {
    failedAt = 0;
  } catch (const std::bad_alloc&) {
    outOfMemory = true;
  } catch (const std::exception&) {
    failedAt = 0;
  }

  if (failedAt || outOfMemory) {
    std::vector<TGPSHead>().swap(lists.HeadList);
    std::vector<TGPSData>().swap(lists.DataList);
    lists.HeadCount = 0;
    lists.DataCount = 0;
    messages.Warning(outOfMemory ? kOutOfMemoryMessage : MeasurementReadFailedMessage(*failedAt));
    return -1;
  }

  lists.DataCount = static_cast<std::int32_t>(lists.DataList.size());
  lists.HeadCount = static_cast<std::int32_t>(lists.HeadList.size());
  return 1;
}

}  // namespace data

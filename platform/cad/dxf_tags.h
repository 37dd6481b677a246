#pragma once
// The tag stream of an ASCII DXF file: pairs of lines, a group code and its value. Lines end in LF
// or CR LF; the values stay views into the file's bytes.

#include <cstdint>
#include <string_view>

namespace cad {

struct DxfTag {
  int code = 0;
  std::string_view value;
  std::int64_t line = 0;  // 1-based line of the group code, for messages
};

class DxfTagReader {
 public:
  explicit DxfTagReader(std::string_view data);

  // False at the end of the data. Throws DrawingLoadError on a group code that is not a whole
  // number or a code without its value line.
  bool Next(DxfTag& tag);
  // The next call of Next gives this tag again.
  void PushBack(const DxfTag& tag);

 private:
  bool NextLine(std::string_view& line);

  std::string_view data_;
  std::size_t pos_ = 0;
  std::int64_t line_ = 0;
  DxfTag pushed_;
  bool hasPushed_ = false;
};

// Value parsers; they throw DrawingLoadError naming the tag's line when the value is not a number.
double DxfReal(const DxfTag& tag);
int DxfInt(const DxfTag& tag);
std::string_view DxfTrimmed(std::string_view value);

}  // namespace cad

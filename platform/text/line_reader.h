#pragma once
// Splits a file's bytes into lines: LF ends a line, a CR directly before the LF is dropped, and a
// last line without LF is a line like any other.

#include <cstddef>
#include <string_view>

namespace text {

class ByteLineReader {
 public:
  enum class Status { Line, End, TooLong };

  // maxLineBytes: the most bytes a line may hold before its end (CR LF not counted).
  ByteLineReader(std::string_view data, std::size_t maxLineBytes);

  // Line: `line` holds the next line (a view into the data). End: no further line.
  // TooLong: the next line holds more than maxLineBytes bytes; it is consumed.
  Status Next(std::string_view& line);

  bool AtEnd() const { return pos_ >= data_.size(); }

 private:
  std::string_view data_;
  std::size_t max_;
  std::size_t pos_ = 0;
};

}  // namespace text

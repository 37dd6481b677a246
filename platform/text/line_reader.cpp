/*
 * Walks the data once. Each Next call returns a view into it and moves the position past the
 * line's LF.
 */
#include "line_reader.h"

namespace text {

ByteLineReader::ByteLineReader(std::string_view data, std::size_t maxLineBytes)
    : data_(data), max_(maxLineBytes) {}

ByteLineReader::Status ByteLineReader::Next(std::string_view& line) {
  if (pos_ >= data_.size()) return Status::End;
  const std::size_t lf = data_.find('\n', pos_);
  const std::size_t end = (lf == std::string_view::npos) ? data_.size() : lf;
  std::size_t len = end - pos_;
  // The CR is dropped only before an LF; a lone CR at the very end stays in the line.
  if (lf != std::string_view::npos && len > 0 && data_[end - 1] == '\r') --len;
  line = data_.substr(pos_, len);
  pos_ = (lf == std::string_view::npos) ? data_.size() : lf + 1;
  return len > max_ ? Status::TooLong : Status::Line;
}

}  // namespace text

/*
 * Splits an ASCII DXF file into tags of a group code line and a value line, each a view into the
 * original bytes, and turns values into numbers. DxfTagReader keeps a position and a line count
 * through the data, plus one pushed-back tag that Next returns first. Every failure throws
 * DrawingLoadError with the number of the line at fault: the code line for a bad code, the value
 * line for a bad number.
 */
#include "platform/cad/dxf_tags.h"

#include "platform/cad/load_error.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace cad {
namespace {

[[noreturn]] void Fail(std::int64_t line, const QString& what) {
  throw DrawingLoadError(QStringLiteral("DXF 파일의 %1번째 줄을 읽을 수 없습니다: %2").arg(line).arg(what));
}

}  // namespace

// Leading spaces and tabs are removed; at the end a carriage return is also removed.
std::string_view DxfTrimmed(std::string_view v) {
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r')) v.remove_suffix(1);
  return v;
}

DxfTagReader::DxfTagReader(std::string_view data) : data_(data) {
  // A byte-order mark in front of the first group code is not part of it.
  if (data_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

bool DxfTagReader::NextLine(std::string_view& line) {
  if (pos_ >= data_.size()) return false;
  const std::size_t end = data_.find('\n', pos_);
  const std::size_t stop = end == std::string_view::npos ? data_.size() : end;
  line = data_.substr(pos_, stop - pos_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // A last line without LF is returned whole and the position moves to the end.
  pos_ = end == std::string_view::npos ? data_.size() : end + 1;
  ++line_;
  return true;
}

void DxfTagReader::PushBack(const DxfTag& tag) {
  // One slot only: a second PushBack before Next replaces the first tag.
  pushed_ = tag;
  hasPushed_ = true;
}

bool DxfTagReader::Next(DxfTag& tag) {
  if (hasPushed_) {
    tag = pushed_;
    hasPushed_ = false;
    return true;
  }
  std::string_view codeLine;
  if (!NextLine(codeLine)) return false;
  const std::int64_t codeLineNo = line_;
  const std::string_view code = DxfTrimmed(codeLine);
  int value = 0;
  const auto [ptr, ec] = std::from_chars(code.data(), code.data() + code.size(), value);
  // The whole trimmed code line has to be the number, e.g. "  10" gives 10, but "10a" or an empty
  // line throws.
  if (code.empty() || ec != std::errc() || ptr != code.data() + code.size()) Fail(codeLineNo, QStringLiteral("그룹 코드가 아닙니다"));
  std::string_view valueLine;
  if (!NextLine(valueLine)) Fail(codeLineNo, QStringLiteral("파일이 값 없이 끝납니다"));
  tag.code = value;
  // The value line is stored untrimmed; readers trim it where they need to.
  tag.value = valueLine;
  tag.line = codeLineNo;
  return true;
}

double DxfReal(const DxfTag& tag) {
  std::string_view v = DxfTrimmed(tag.value);
  // std::from_chars does not accept a leading '+', so it is removed first.
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  double out = 0.0;
  const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  if (v.empty() || ec != std::errc() || ptr != v.data() + v.size() || !std::isfinite(out)) {
    // tag.line is the code line, so the line after it holds the value; infinity and NaN are
    // refused.
    Fail(tag.line + 1, QStringLiteral("숫자가 아닙니다"));
  }
  return out;
}

int DxfInt(const DxfTag& tag) {
  std::string_view v = DxfTrimmed(tag.value);
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  int out = 0;
  const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  if (!v.empty() && ec == std::errc() && ptr == v.data() + v.size()) return out;
  // Some writers put reals into integer groups ("1.0").
  const double real = DxfReal(tag);
  if (real < std::numeric_limits<int>::min() || real > std::numeric_limits<int>::max()) {
    Fail(tag.line + 1, QStringLiteral("정수의 범위를 벗어납니다"));
  }
  // The real is truncated towards zero, e.g. "2.7" gives 2; values beyond the int range throw
  // above.
  return static_cast<int>(real);
}

}  // namespace cad

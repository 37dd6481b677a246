/*
 * Checks ByteLineReader, which hands out each line of a byte buffer as a view without its line end
 * and reports TooLong for a line longer than the limit.
 */
#include "platform/text/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using text::ByteLineReader;

namespace {
// Copies each view into a string and stops at the first TooLong, so lines after an over-long one
// are never collected.
std::vector<std::string> ReadAll(std::string_view data, std::size_t max, bool* tooLong = nullptr) {
  ByteLineReader r(data, max);
  std::vector<std::string> out;
  std::string_view line;
  for (;;) {
    const auto st = r.Next(line);
    if (st == ByteLineReader::Status::End) break;
    if (st == ByteLineReader::Status::TooLong) {
      if (tooLong) *tooLong = true;
      break;
    }
    out.emplace_back(line);
  }
  return out;
}
}  // namespace

TEST(ByteLineReader, SplitsLines) {
  struct Case { std::string data; std::vector<std::string> lines; };
  const Case cases[] = {
      {"", {}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nlast", {"a", "last"}},            // an unterminated last line is a line
      {"\n\n", {"", ""}},
      {"a\r\r\n", {"a\r"}},                  // only the CR right before LF is dropped
      {"x\ry\n", {"x\ry"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.data, 511), c.lines) << c.data;
}

TEST(ByteLineReader, LimitCountsBytesBeforeTheLineEnd) {
  bool tooLong = false;
  const std::string ok(511, 'x');
  EXPECT_EQ(ReadAll(ok + "\r\n", 511, &tooLong), std::vector<std::string>{ok});
  EXPECT_FALSE(tooLong);
  // The CR of a CRLF is not counted, so 511 x's pass with a limit of 511 while 512 are refused and
  // the "b" after them is never returned.
  const auto lines = ReadAll("a\n" + std::string(512, 'x') + "\nb\n", 511, &tooLong);
  EXPECT_TRUE(tooLong);
  EXPECT_EQ(lines, std::vector<std::string>{"a"});
}

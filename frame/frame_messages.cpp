/*
 * Formats the mouse text a frame sends. For example, 1.5, -2 and tag 7 give "1.500,-2.000,7".
 */
#include "frame/frame_messages.h"

#include <charconv>

namespace frame {
namespace {

void AppendFixed3(std::string& out, double value) {
  char buf[400];
  // to_chars ignores the locale, so the separator is always a point.
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 3);
  out.append(buf, r.ptr);
}

}  // namespace

QString MouseText(double x, double y, int tag) {
  std::string out;
  AppendFixed3(out, x);
  out += ',';
  AppendFixed3(out, y);
  out += ',';
  out += std::to_string(tag);
  return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

}  // namespace frame

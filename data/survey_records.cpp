#include "data/survey_records.h"

#include <cmath>

namespace data {
namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsLeadByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x81 && b <= 0xFE;
}

}  // namespace

bool SameHead(const TGPSHead& a, const TGPSHead& b) {
  return std::fabs(a.TH - b.TH) <= 0.001 && HeadTextsKey(a) == HeadTextsKey(b);
}

std::string HeadTextsKey(const TGPSHead& head) {
  // The trail byte of a double-byte character may lie in 'A'..'Z' or 'a'..'z' (UHC); it belongs to a
  // Korean character and is kept exactly, or two different syllables would count as one.
  std::string key;
  for (const auto* text : {&head.Ellipsoid, &head.Projection, &head.Origin, &head.ConnectionId}) {
    const std::string_view t = TextOf(*text);
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (IsLeadByte(t[i]) && i + 1 < t.size()) {
        key += t[i];
        key += t[++i];
      } else {
        key += AsciiLower(t[i]);
      }
    }
    key += '\0';
  }
  return key;
}

}  // namespace data

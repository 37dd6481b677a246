#include "data/survey_records.h"

#include <cmath>

namespace data {
namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsLeadByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x81 && b <= 0xFE;
}

// The trail byte of a double-byte character may lie in 'A'..'Z' or 'a'..'z' (UHC); it belongs to a
// Korean character and is compared exactly, or two different syllables would count as one.
template <std::size_t N>
bool EqualIgnoringAsciiCase(const FixedText<N>& a, const FixedText<N>& b) {
  const std::string_view x = TextOf(a);
  const std::string_view y = TextOf(b);
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (IsLeadByte(x[i]) && i + 1 < x.size()) {
      if (x[i] != y[i] || x[i + 1] != y[i + 1]) return false;
      ++i;
    } else if (AsciiLower(x[i]) != AsciiLower(y[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool SameHead(const TGPSHead& a, const TGPSHead& b) {
  return std::fabs(a.TH - b.TH) <= 0.001 && EqualIgnoringAsciiCase(a.Ellipsoid, b.Ellipsoid) &&
         EqualIgnoringAsciiCase(a.Projection, b.Projection) && EqualIgnoringAsciiCase(a.Origin, b.Origin) &&
         EqualIgnoringAsciiCase(a.ConnectionId, b.ConnectionId);
}

std::string HeadTextsKey(const TGPSHead& head) {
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

#pragma once
// The survey records as the measurement file fills them. Texts are the file's CP949 bytes in
// fixed-size NUL-terminated arrays, so a record is a plain value that copies as a whole.

#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace data {

// An array of N bytes holds a text of at most N - 1 bytes and its terminating NUL.
template <std::size_t N>
using FixedText = std::array<char, N>;

template <std::size_t N>
std::string_view TextOf(const FixedText<N>& text) {
  std::size_t len = 0;
  while (len < N && text[len] != '\0') ++len;
  return std::string_view(text.data(), len);
}

// Stores `value` (at most N - 1 bytes; the caller cuts or rejects longer texts) and clears the rest,
// so two records with the same text compare equal byte for byte. `value` may view `text` itself.
template <std::size_t N>
void SetText(FixedText<N>& text, std::string_view value) {
  const std::size_t len = value.size() < N ? value.size() : N - 1;
  if (len > 0) std::memmove(text.data(), value.data(), len);
  std::fill(text.begin() + static_cast<std::ptrdiff_t>(len), text.end(), '\0');
}

inline constexpr std::size_t kHeadTextBytes = 29;  // Ellipsoid, Projection, Origin, ConnectionId
inline constexpr std::size_t kNameBytes = 32;
inline constexpr std::size_t kNoteBytes = 255;

// One set of receiver settings in force for the observations that follow it.
struct TGPSHead {
  std::int32_t Connected = -1;  // 1 once a connection-ID line was read in the file
  double TH = 0;
  FixedText<kHeadTextBytes + 1> Ellipsoid{};
  FixedText<kHeadTextBytes + 1> Projection{};
  FixedText<kHeadTextBytes + 1> Origin{};
  FixedText<kHeadTextBytes + 1> ConnectionId{};
};

// Two heads are one head when TH differs by at most 0.001 and the four texts match with the ASCII
// letters compared without case; Connected does not count.
bool SameHead(const TGPSHead& a, const TGPSHead& b);

// The four texts of a head as SameHead compares them: the ASCII letters outside double-byte characters
// in lower case, each text ended by a NUL. Two heads' texts match exactly when their keys are equal.
std::string HeadTextsKey(const TGPSHead& head);

// One observation of one point in one session.
struct TGPSData {
  std::int32_t HeadIndex = -1;
  FixedText<kNameBytes + 1> Name{};  // keeps the session suffix until the sessions are paired
  std::int32_t Session = -1;
  double X = 0;  // northing (m)
  double Y = 0;  // easting (m)
  double H = 0;
  double CoordValue4 = 0;
  double Latitude = 0;   // degrees * 100 + decimal minutes
  double Longitude = 0;  // packed like Latitude
  double EllipsoidHeight = 0;
  double LlhValue4 = 0;
  double HorzSigma1 = 0;
  double HorzSigma2 = 0;
  double VertSigma = 0;
  std::int32_t LlhValue8 = -1;
  std::int32_t Epochs = 0;
  double Hdop = 0;
  double HdopValue2 = 0;
  double Pdop = 0;
  std::int32_t Satellites = 0;
  double StartTime = 0;  // days since 1899-12-30
  double EndTime = 0;    // 0 for an observation of one epoch
  double AntennaHeight = 0;
  // A text of at most kNoteBytes bytes that nothing fills. It keeps no bytes of its own while empty:
  // as a fixed array it would be more than half of every record, and a big survey holds hundreds of
  // thousands of records at once.
  std::string Note;
};

// Session flags of a point.
inline constexpr std::int32_t kSession1Present = 1;
inline constexpr std::int32_t kSession2Present = 10;
inline constexpr std::int32_t kBothSessions = 11;

// One surveyed point with its two sessions.
struct TSSData {
  QString Name;  // without the session suffix
  std::int32_t SessionFlags = 0;
  TGPSData Session1;
  TGPSData Session2;
};

}  // namespace data

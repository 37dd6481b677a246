#pragma once
// The layout of the project data file (*.ZR2): CP949 text, CR LF line ends, lines of at most 255
// bytes, a header line and the sections "GPS_DATA", "F01", "F02", "F03", closed by "END".

#include <QString>

#include <cstddef>
#include <string_view>

namespace data::project_file {

inline constexpr std::string_view kHeader = "Tesk V2 DATA V1.1";
inline constexpr std::string_view kGridKey = "GPS_DATA";
inline constexpr std::string_view kCoverKey = "F01";
inline constexpr std::string_view kObservationKey = "F02";
inline constexpr std::string_view kResultKey = "F03";
inline constexpr std::string_view kEndKey = "END";

// A blank cell or text is stored as this mark, and the mark reads back as the empty text.
inline constexpr std::string_view kBlankMark = "_";

inline constexpr std::size_t kMaxLineBytes = 255;

// Caption of the file boxes, spelt as the program has always spelt it.
inline const QString kBoxCaption = QStringLiteral("WARNNING");

}  // namespace data::project_file

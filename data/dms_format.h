#pragma once
// Geodetic positions as degrees, minutes and seconds.

#include <QString>

namespace data {

// `value` is a packed position times 0.01: degrees + minutes / 100 with decimal minutes
// (37.305 is 37 degrees 30.5 minutes).
// flag set: the seconds come from the decimal minutes, "37°30'30.0000"" for 37.305; seconds that round
// to 60.0000 carry into the minutes, 60 minutes into the degrees, and a negative value shows its sign
// on the degrees only.
// flag clear: the value reads as degrees.MMSSsssss ("37°30'50.00000"" for 37.305).
QString FormatDms(bool flag, double value);

}  // namespace data

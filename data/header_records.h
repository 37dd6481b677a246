#pragma once
// The header records of the three record books, in the form the books print them: dates as
// date-times (days since 1899-12-30, time of day included) and numbered text slots.

#include <QString>

#include <array>

namespace data {

// The cover page "지적위성측량부".
struct DiF01 {
  static constexpr int kTextCount = 8;

  int Loaded = 0;  // 1 once captured from the input page or read from a project file
  double SurveyDate = 0.0;
  double InspectionDate = 0.0;
  std::array<QString, kTextCount> Text;

  void Clear() { *this = DiF01(); }
  bool operator==(const DiF01&) const = default;
};

// The observation record's header.
struct DiF02 {
  static constexpr int kTextCount = 16;

  int Loaded = 0;
  double ObservationDate = 0.0;
  std::array<QString, kTextCount> Text;
  int PageIndex = 0;  // the page now built in the observation view; 0 = none

  void Clear() { *this = DiF02(); }
  bool operator==(const DiF02&) const = default;
};

// The result book's header.
struct DiF03 {
  static constexpr int kTextCount = 21;

  int Loaded = 0;
  double ObservationDate = 0.0;
  std::array<QString, kTextCount> Text;
  int PageIndex = 0;  // the page now built in the result view; 0 = none

  void Clear() { *this = DiF03(); }
  bool operator==(const DiF03&) const = default;
};

}  // namespace data

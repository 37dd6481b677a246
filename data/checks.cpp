#include "data/checks.h"

#include "data/blank_text.h"
#include "data/grid_number.h"
#include "data/observation_grid.h"
#include "platform/text/number_format.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>

namespace data {
namespace {

// The grid shows reals with three decimals; every limit is compared in those units.
constexpr int kShownDecimals = text::DecimalPlaces;
constexpr std::int64_t kHorizontalLimit = 30;  // 0.030
constexpr std::int64_t kVerticalLimit = 50;    // 0.050
constexpr std::int64_t kPdopLimit = 3000;      // 3.000
constexpr std::int64_t kDneLimit = 30;         // 0.030
constexpr std::int64_t kDzLimit = 50;          // 0.050
constexpr double kUnit = 1000.0;

// A value as the fault text prints it and whether it reaches its limit.
struct Verdict {
  bool fault = false;
  double shown = 0.0;
};

Verdict Judge(const GridNumber& n, std::int64_t limit) {
  if (n.units) return {*n.units >= limit, static_cast<double>(*n.units) / kUnit};
  return {n.value >= static_cast<double>(limit) / kUnit, n.value};
}

// Rounds sqrt(s) half away from zero to a whole number, exactly.
std::int64_t RoundedSqrt(std::uint64_t s) {
  // round(sqrt(s)) = n exactly when (2n - 1)^2 <= 4s < (2n + 1)^2.
  const std::uint64_t four = 4 * s;
  auto t = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(four)));
  while (t * t > four) --t;
  while ((t + 1) * (t + 1) <= four) ++t;
  return static_cast<std::int64_t>((t + 1) / 2);
}

// The distance between the sessions from coordinates in the same units. The distance itself is shown
// nowhere but in the fault text, so it is judged unrounded: 0.0297 m is within the limit, and
// dx^2 + dy^2 against the squared limit keeps 0.018 and 0.024 apart (0.030 exactly) a fault.
Verdict JudgeDistance(const GridNumber& x1, const GridNumber& y1, const GridNumber& x2, const GridNumber& y2) {
  constexpr std::int64_t kExactBound = std::int64_t{1} << 30;  // keeps 4 (dx^2 + dy^2) within 64 bits
  if (x1.units && y1.units && x2.units && y2.units) {
    const std::int64_t dx = *x1.units - *x2.units;
    const std::int64_t dy = *y1.units - *y2.units;
    if (std::llabs(dx) < kExactBound && std::llabs(dy) < kExactBound) {
      const std::uint64_t s = static_cast<std::uint64_t>(dx * dx) + static_cast<std::uint64_t>(dy * dy);
      const auto limit = static_cast<std::uint64_t>(kDneLimit * kDneLimit);
      return {s >= limit, static_cast<double>(RoundedSqrt(s)) / kUnit};
    }
  }
  // Sessions kilometres apart: far beyond the limit whatever the rounding.
  const double d = std::hypot(y1.value - y2.value, x1.value - x2.value);
  return {d >= static_cast<double>(kDneLimit) / kUnit, d};
}

Verdict JudgeHeightDifference(const GridNumber& h1, const GridNumber& h2) {
  if (h1.units && h2.units) {
    const std::int64_t dz = std::llabs(*h1.units - *h2.units);
    return {dz >= kDzLimit, static_cast<double>(dz) / kUnit};
  }
  const double d = std::fabs(h1.value - h2.value);
  return {d >= static_cast<double>(kDzLimit) / kUnit, d};
}

QString Item(const char16_t* opening, double value, int decimals) {
  return QString::fromUtf16(opening) + text::FormatFixed(value, decimals) + QStringLiteral(" ]");
}

GridNumber Read(const grid::StringGrid& g, int col, int row) {
  return ReadGridNumber(g.Cell(col, row), kShownDecimals);
}

// Checks one session's row; true when it has no fault.
bool CheckRow(SurveyDocument& doc, int row) {
  const GridNumber horizontal = Read(doc.Grid1, kColHorzPrecision, row);
  const GridNumber vertical = Read(doc.Grid1, kColVertPrecision, row);
  const GridNumber pdop = Read(doc.Grid1, kColPdop, row);

  QString faults;
  const auto judge = [&](const Verdict& v, int col, const char16_t* opening, int decimals) {
    if (!v.fault) return;
    faults += Item(opening, v.shown, decimals);
    doc.Grid2.SetCell(col, row, QStringLiteral("1"));
  };
  judge(Judge(horizontal, kHorizontalLimit), kColHorzPrecision, u"[수평정밀도 ", 3);
  judge(Judge(vertical, kVerticalLimit), kColVertPrecision, u"[수직정밀도 ", 3);
  judge(Judge(pdop, kPdopLimit), kColPdop, u"[PDOP ", 1);
  doc.Grid1.SetCell(kColRemarks, row, faults);
  return faults.isEmpty();
}

// Checks the agreement of the two sessions; the faults go to the session-1 row. True when none.
bool CheckAgreement(SurveyDocument& doc, int row1, int row2) {
  const grid::StringGrid& g = doc.Grid1;
  const GridNumber x1 = Read(g, kColX, row1);
  const GridNumber y1 = Read(g, kColY, row1);
  const GridNumber h1 = Read(g, kColHeight, row1);
  const GridNumber x2 = Read(g, kColX, row2);
  const GridNumber y2 = Read(g, kColY, row2);
  const GridNumber h2 = Read(g, kColHeight, row2);

  bool clean = true;
  const auto judge = [&](const Verdict& v, const char16_t* opening) {
    if (!v.fault) return;
    doc.Grid1.SetCell(kColRemarks, row1, doc.Grid1.Cell(kColRemarks, row1) + Item(opening, v.shown, 3));
    doc.Grid2.SetCell(kColName, row1, QStringLiteral("1"));
    clean = false;
  };
  judge(JudgeDistance(x1, y1, x2, y2), u"[dNE ");
  judge(JudgeHeightDifference(h1, h2), u"[dZ ");
  return clean;
}

void AppendResultRow(SurveyDocument& doc, int row1, int& k) {
  // Grid3 columns 1 to 7 from the session-1 row: name, latitude, longitude, ellipsoid height, X, Y, height.
  static constexpr int kSourceColumns[] = {kColName, kColLatitude, kColLongitude, kColEllipsoidHeight,
                                           kColX,    kColY,        kColHeight};
  grid::StringGrid& g3 = doc.Grid3;
  g3.SetCell(0, k, QString::number(k));
  for (int c = 0; c < 7; ++c) g3.SetCell(c + 1, k, doc.Grid1.Cell(kSourceColumns[c], row1));
  g3.SetCell(8, k, QString());
  ++k;
  if (k == g3.RowCount()) g3.SetRowCount(g3.RowCount() + 1);
}

}  // namespace

int PageTotal(int items, int first, int further) {
  if (items <= first) return 1;
  return 1 + (items - first + further - 1) / further;
}

void CheckSessionPairs(SurveyDocument& doc, ui::MessagePort& messages) {
  grid::StringGrid& g1 = doc.Grid1;
  doc.Grid2.SetRowCount(g1.RowCount());
  doc.Grid2.ClearRows(1);
  doc.Grid3.ClearRows(1);
  doc.Grid3.SetRowCount(2);
  doc.lbl03_cur_pg.Set(0);
  doc.lbl03_tot_pg.Set(0);

  try {
    int k = 1;
    for (int j = 1; j < g1.RowCount(); j += 2) {
      const int b = j + 1;
      if (IsBlank(g1.Cell(kColHorzPrecision, j)) || IsBlank(g1.Cell(kColHorzPrecision, b))) {
        continue;
      }
      const bool clean1 = CheckRow(doc, j);
      const bool clean2 = CheckRow(doc, b);
      const bool agree = CheckAgreement(doc, j, b);
      if (clean1 && clean2 && agree) AppendResultRow(doc, j, k);
    }

    const int printable = doc.PrintablePairs.Count(g1);
    doc.ResultBookRows.Count(doc.Grid3);  // indexed now, so no page build has to
    int named = 0;
    for (int r = 1; r < doc.Grid3.RowCount(); ++r) {
      if (IsFilled(doc.Grid3.Cell(1, r))) ++named;
    }
    doc.lbl02_cur_pg.Set(1);
    doc.lbl03_cur_pg.Set(1);
    doc.lbl02_tot_pg.Set(PageTotal(printable, kObservationFirstPagePairs, kObservationFurtherPagePairs));
    doc.lbl03_tot_pg.Set(PageTotal(named, kResultFirstPagePoints, kResultFurtherPagePoints));
  } catch (const std::exception&) {
    doc.Grid3.ClearRows(1);
    doc.lbl03_cur_pg.Set(0);
    doc.lbl03_tot_pg.Set(0);
    messages.Warning(QStringLiteral("자료 처리 실패 [자료 파일 이상 4]"));
  }
}

}  // namespace data

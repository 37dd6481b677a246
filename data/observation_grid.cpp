/*
 * Fills the observation grid Grid1 from the point list and writes the header texts of its row 0.
 * FillObservationGrid counts the points that hold both sessions, sizes the grid for them and hands
 * each session to one RowWriter, which formats the values column by column and keeps the last text
 * of each column for reuse. The header texts are built once and shared by every caller.
 */
#include "data/observation_grid.h"

#include "data/dms_format.h"
#include "platform/text/cp949.h"
#include "platform/text/date_time.h"
#include "platform/text/number_format.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>

namespace data {
namespace {

// A decimal integer; QString::number goes through the locale machinery, too slow for a big survey.
QString Whole(double value) {
  // Sixteen bytes hold any int in decimal with its sign; the value is truncated toward zero first,
  // so 3.9 writes "3".
  char buf[16];
  const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<int>(value)).ptr;
  return QString::fromLatin1(buf, end - buf);
}

QString Real(double value) { return text::FormatFixed(value, text::DecimalPlaces); }
QString Time(double value) { return text::FormatTime(value); }
// The same formatter, called with true, also serves the longitude column.
QString Latitude(double packed) { return FormatDms(true, packed * 0.01); }

// Writes the data rows. Antenna heights, epochs, satellite counts and the like repeat from row to
// row; a value equal to the one above in its column shares the text made for it (implicit sharing),
// which saves formatting and memory on a big survey.
class RowWriter {
 public:
  explicit RowWriter(grid::StringGrid& grid) : grid_(grid) {}

  void Write(int row, const TGPSData& r, const QString& name, const QString& session) {
    Put(kColRowNumber, row, row, Whole);
    grid_.SetCell(kColName, row, name);
    grid_.SetCell(kColSession, row, session);
    Put(kColStartTime, row, r.StartTime, Time);
    // When the end is not later than the start, the cell keeps the empty text that ClearRows left,
    // and the column's cached text is not changed.
    if (r.EndTime > r.StartTime) Put(kColEndTime, row, r.EndTime, Time);
    Put(kColEpochs, row, r.Epochs, Whole);
    Put(kColX, row, r.X, Real);
    Put(kColY, row, r.Y, Real);
    Put(kColHeight, row, r.H, Real);
    // The two horizontal sigmas combine as the root of their sum of squares: 0.003 and 0.004 give
    // 0.005.
    Put(kColHorzPrecision, row, std::sqrt(r.HorzSigma1 * r.HorzSigma1 + r.HorzSigma2 * r.HorzSigma2), Real);
    Put(kColVertPrecision, row, r.VertSigma, Real);
    Put(kColAntennaHeight, row, r.AntennaHeight, Real);
    Put(kColPdop, row, r.Pdop, Real);
    Put(kColSatellites, row, r.Satellites, Whole);
    Put(kColLatitude, row, r.Latitude, Latitude);
    Put(kColLongitude, row, r.Longitude, Latitude);
    Put(kColEllipsoidHeight, row, r.EllipsoidHeight, Real);
  }

 private:
  struct Last {
    std::uint64_t bits = 0;
    bool valid = false;
    QString text;
  };

  // Values are compared by bit pattern, not with ==, so 0.0 and -0.0 keep separate texts and a NaN
  // still reuses the text made for it.
  void Put(int col, int row, double value, QString (*format)(double)) {
    Last& last = last_[static_cast<std::size_t>(col)];
    const auto bits = std::bit_cast<std::uint64_t>(value);
    if (!last.valid || last.bits != bits) {
      last.text = format(value);
      last.bits = bits;
      last.valid = true;
    }
    grid_.SetCell(col, row, last.text);
  }

  grid::StringGrid& grid_;
  // One slot per column number; the columns this writer never fills (14 and 18) leave their slots
  // unused.
  std::array<Last, kGrid1Columns> last_;
};

}  // namespace

const std::array<QString, kGrid1Columns>& ObservationHeaderTexts() {
  // Built on the first call only; columns 0 and 18 have no header text.
  static const std::array<QString, kGrid1Columns> texts = {
      QString(),
      QStringLiteral("점명"),
      QStringLiteral("세션"),
      QStringLiteral("관측 시작"),
      QStringLiteral("관측 종료"),
      QStringLiteral("에포크"),
      QStringLiteral("X 좌표(m)"),
      QStringLiteral("Y 좌표(m)"),
      QStringLiteral("표고(m)"),
      QStringLiteral("수평정밀도"),
      QStringLiteral("수직정밀도"),
      QStringLiteral("안테나고"),
      QStringLiteral("PDOP"),
      QStringLiteral("위성수"),
      QStringLiteral("고도각"),
      QStringLiteral("위도"),
      QStringLiteral("경도"),
      QStringLiteral("타원체고(m)"),
      QString(),
  };
  return texts;
}

void WriteObservationHeader(grid::StringGrid& grid) {
  const auto& texts = ObservationHeaderTexts();
  for (int col = 0; col < kGrid1Columns; ++col) grid.SetCell(col, 0, texts[static_cast<std::size_t>(col)]);
}

void FillObservationGrid(const RecordLists& lists, SurveyDocument& document, ui::MessagePort& messages) {
  grid::StringGrid& grid = document.Grid1;
  grid.ClearRows(1);
  try {
    // Only points with both sessions count, so three such points give RowCount 8: header, six data
    // rows and the empty row.
    int n = 0;
    for (const TSSData& p : lists.PointList) {
      if (p.SessionFlags == kBothSessions) ++n;
    }
    document.lbl02_cur_pg.Set(0);
    document.lbl02_tot_pg.Set(0);
    grid.SetRowCount(2 * n + 2);

    const QString session1 = QStringLiteral("1");
    const QString session2 = QStringLiteral("2");
    RowWriter writer(grid);
    int row = 1;
    for (const TSSData& p : lists.PointList) {
      if (p.SessionFlags != kBothSessions) continue;
      writer.Write(row, p.Session1, text::FromCp949(TextOf(p.Session1.Name)), session1);
      // The session-2 row gets no name, so the name appears on the session-1 row alone.
      writer.Write(row + 1, p.Session2, QString(), session2);
      row += 2;
    }
  } catch (const std::exception&) {
    // Rows written before the error are emptied again, so no partial table stays behind.
    grid.ClearRows(1);
    document.lbl02_cur_pg.Set(0);
    document.lbl02_tot_pg.Set(0);
    messages.Warning(kObservationGridFailed);
  }
}

}  // namespace data

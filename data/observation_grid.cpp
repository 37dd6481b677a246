#include "data/observation_grid.h"

#include "data/dms_format.h"
#include "platform/text/cp949.h"
#include "platform/text/date_time.h"
#include "platform/text/number_format.h"

#include <cmath>
#include <exception>

namespace data {
namespace {

QString Real(double value) { return text::FormatFixed(value, text::DecimalPlaces); }

void WriteSessionRow(grid::StringGrid& grid, int row, const TGPSData& r, const QString& name,
                     const QString& session) {
  grid.SetCell(kColRowNumber, row, QString::number(row));
  grid.SetCell(kColName, row, name);
  grid.SetCell(kColSession, row, session);
  grid.SetCell(kColStartTime, row, text::FormatTime(r.StartTime));
  grid.SetCell(kColEndTime, row, r.EndTime > r.StartTime ? text::FormatTime(r.EndTime) : QString());
  grid.SetCell(kColEpochs, row, QString::number(r.Epochs));
  grid.SetCell(kColX, row, Real(r.X));
  grid.SetCell(kColY, row, Real(r.Y));
  grid.SetCell(kColHeight, row, Real(r.H));
  grid.SetCell(kColHorzPrecision, row, Real(std::sqrt(r.HorzSigma1 * r.HorzSigma1 + r.HorzSigma2 * r.HorzSigma2)));
  grid.SetCell(kColVertPrecision, row, Real(r.VertSigma));
  grid.SetCell(kColAntennaHeight, row, Real(r.AntennaHeight));
  grid.SetCell(kColPdop, row, Real(r.Pdop));
  grid.SetCell(kColSatellites, row, QString::number(r.Satellites));
  grid.SetCell(kColLatitude, row, FormatDms(true, r.Latitude * 0.01));
  grid.SetCell(kColLongitude, row, FormatDms(true, r.Longitude * 0.01));
  grid.SetCell(kColEllipsoidHeight, row, Real(r.EllipsoidHeight));
}

}  // namespace

const std::array<QString, kGrid1Columns>& ObservationHeaderTexts() {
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
    int n = 0;
    for (const TSSData& p : lists.PointList) {
      if (p.SessionFlags == kBothSessions) ++n;
    }
    document.lbl02_cur_pg.Set(0);
    document.lbl02_tot_pg.Set(0);
    grid.SetRowCount(2 * n + 2);

    const QString session1 = QStringLiteral("1");
    const QString session2 = QStringLiteral("2");
    int row = 1;
    for (const TSSData& p : lists.PointList) {
      if (p.SessionFlags != kBothSessions) continue;
      WriteSessionRow(grid, row, p.Session1, text::FromCp949(TextOf(p.Session1.Name)), session1);
      WriteSessionRow(grid, row + 1, p.Session2, QString(), session2);
      row += 2;
    }
  } catch (const std::exception&) {
    grid.ClearRows(1);
    document.lbl02_cur_pg.Set(0);
    document.lbl02_tot_pg.Set(0);
    messages.Warning(kObservationGridFailed);
  }
}

}  // namespace data

#pragma once
// Fills the observation grid by hand, with cell texts as the grid shows them.

#include "data/survey_document.h"

#include <QString>

namespace data_test {

struct SessionCells {
  QString x = QStringLiteral("452134.123");
  QString y = QStringLiteral("198765.432");
  QString h = QStringLiteral("45.679");
  QString horizontal = QStringLiteral("0.005");
  QString vertical = QStringLiteral("0.012");
  QString pdop = QStringLiteral("1.450");
};

// Rows of a grid for `pairs` points: the header, two rows a point, one empty row.
inline void SizeForPairs(grid::StringGrid& g, int pairs) { g.SetRowCount(2 * pairs + 2); }

// Writes one point at rows `row` (session 1) and `row` + 1 (session 2).
inline void WritePair(grid::StringGrid& g, int row, const QString& name, const SessionCells& s1,
                      const SessionCells& s2) {
  const SessionCells* sessions[] = {&s1, &s2};
  for (int i = 0; i < 2; ++i) {
    const int r = row + i;
    const SessionCells& s = *sessions[i];
    g.SetCell(0, r, QString::number(r));
    g.SetCell(1, r, i == 0 ? name : QString());
    g.SetCell(2, r, QString::number(i + 1));
    g.SetCell(3, r, i == 0 ? QStringLiteral("09:00:00") : QStringLiteral("10:00:00"));
    g.SetCell(4, r, i == 0 ? QStringLiteral("09:00:04") : QString());
    g.SetCell(5, r, QStringLiteral("5"));
    g.SetCell(6, r, s.x);
    g.SetCell(7, r, s.y);
    g.SetCell(8, r, s.h);
    g.SetCell(9, r, s.horizontal);
    g.SetCell(10, r, s.vertical);
    g.SetCell(11, r, QStringLiteral("1.800"));
    g.SetCell(12, r, s.pdop);
    g.SetCell(13, r, QStringLiteral("12"));
    g.SetCell(15, r, QStringLiteral("37°30'30.0000\""));
    g.SetCell(16, r, QStringLiteral("127°01'0.0000\""));
    g.SetCell(17, r, QStringLiteral("68.120"));
  }
}

// A grid of `pairs` points that pass every check, named P1, P2, ...
inline void FillCleanPairs(grid::StringGrid& g, int pairs) {
  SizeForPairs(g, pairs);
  for (int p = 0; p < pairs; ++p) WritePair(g, 2 * p + 1, QStringLiteral("P%1").arg(p + 1), {}, {});
}

}  // namespace data_test

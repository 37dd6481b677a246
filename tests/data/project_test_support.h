/*
 * Gives byte-level file access, fixture paths and a text dump for the project file tests.
 * ProjectLines builds CP949 input, ReadBytes and WriteBytes move whole files, and DumpDocument
 * turns the three grids, the page labels and the three header records into one text. Two documents
 * are equal for the tests when their dumps are equal. ExactReal writes the dates so that dates
 * differing only in their last bit still dump differently.
 */
#pragma once
// Helpers for tests of the project data file: files written from UTF-8 lines, fixture paths, and a
// text dump of everything the file carries, so two documents compare with a readable difference.

#include "data/survey_document.h"
#include "platform/text/cp949.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <charconv>
#include <initializer_list>
#include <string>

namespace data_test {

inline QString ProjectFixture(const char* name) {
  // FIXTURES_DIR is a string literal, joined to "/project/" when compiled.
  return QStringLiteral(FIXTURES_DIR "/project/") + QString::fromLatin1(name);
}

inline QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  // A failed open gives a marker text that names the path instead of bytes, so a comparison fails
  // and shows which file was missing.
  if (!f.open(QIODevice::ReadOnly)) return QByteArray("<cannot open ") + path.toUtf8() + ">";
  return f.readAll();
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  // True only when the file opens and every byte is written.
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// CP949 lines, each closed by `lineEnd`.
inline QByteArray ProjectLines(std::initializer_list<std::string> utf8Lines, const char* lineEnd = "\r\n") {
  QByteArray out;
  for (const std::string& line : utf8Lines) {
    // Each line is given in UTF-8 and stored in CP949, the encoding the project files use.
    out += text::ToCp949(QString::fromStdString(line));
    out += lineEnd;
  }
  return out;
}

// std::to_chars without a format gives the shortest text that parses back to the same double, so
// the dump shows exact dates.
inline QString ExactReal(double v) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return QString::fromLatin1(buf, res.ptr - buf);
}

// Grid1 (row count and every cell), the three records and the page labels.
inline QString DumpDocument(const data::SurveyDocument& doc) {
  QStringList out;
  // Dumps the row count and then every cell of every row, across all AllColCount columns, joined
  // by "|".
  const auto dumpGrid = [&](const char* name, const grid::StringGrid& g) {
    out << QStringLiteral("%1 rows %2").arg(QLatin1StringView(name)).arg(g.RowCount());
    for (int r = 0; r < g.RowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < g.AllColCount(); ++c) cells << g.Cell(c, r);
      out << QStringLiteral("  %1: ").arg(r) + cells.join(u'|');
    }
  };
  dumpGrid("Grid1", doc.Grid1);
  dumpGrid("Grid2", doc.Grid2);
  dumpGrid("Grid3", doc.Grid3);
  // Each page label is dumped as its Tag and Caption.
  const auto label = [](const data::PageLabel& l) { return QStringLiteral("%1/%2").arg(l.Tag).arg(l.Caption); };
  out << QStringLiteral("labels ") + label(doc.lbl02_cur_pg) + u' ' + label(doc.lbl02_tot_pg) + u' ' +
             label(doc.lbl03_cur_pg) + u' ' + label(doc.lbl03_tot_pg);
  const auto texts = [](const auto& record) {
    QStringList t;
    for (const QString& s : record.Text) t << s;
    return t.join(u'|');
  };
  // The Loaded flags and the page indices are dumped too, so a read that leaves them different
  // fails the comparison.
  out << QStringLiteral("F01 loaded %1 dates %2 %3: ")
                 .arg(doc.CoverHeader.Loaded)
                 .arg(ExactReal(doc.CoverHeader.SurveyDate), ExactReal(doc.CoverHeader.InspectionDate)) +
             texts(doc.CoverHeader);
  out << QStringLiteral("F02 loaded %1 page %2 date %3: ")
                 .arg(doc.ObservationHeader.Loaded)
                 .arg(doc.ObservationHeader.PageIndex)
                 .arg(ExactReal(doc.ObservationHeader.ObservationDate)) +
             texts(doc.ObservationHeader);
  out << QStringLiteral("F03 loaded %1 page %2 date %3: ")
                 .arg(doc.ResultHeader.Loaded)
                 .arg(doc.ResultHeader.PageIndex)
                 .arg(ExactReal(doc.ResultHeader.ObservationDate)) +
             texts(doc.ResultHeader);
  return out.join(u'\n');
}

}  // namespace data_test

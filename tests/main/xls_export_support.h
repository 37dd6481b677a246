#pragma once
// Documents and workbooks for the tests of the XLS export: a document whose every cell names its
// place, the template with a format of its own in every cell whose format the export copies, and
// small workbooks with fewer sheets than the template.

#include "data/survey_document.h"
#include "platform/text/date_time.h"
#include "platform/xls/compound_file.h"
#include "platform/xls/workbook.h"
#include "tests/platform/xls/biff_builder.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace xls_export_test {

inline const QString kTemplate = QStringLiteral(APP_DIR "/f014.dll");

inline QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(f.write(bytes), bytes.size());
}

inline QString Grid1Text(int row, int col) { return QStringLiteral("r%1c%2").arg(row).arg(col); }
inline QString Grid3Text(int row, int col) { return QStringLiteral("g%1c%2").arg(row).arg(col); }

inline double Day(int year, int month, int day) { return *text::EncodeDateTime({year, month, day, 9, 30, 15, 0}); }

// `pairs` printable pairs in Grid1 and `results` named rows in Grid3, each cell holding its row and
// column; the header slots hold their record and slot number, the survey kind "기초측량".
inline data::SurveyDocument MakeDocument(int pairs, int results) {
  data::SurveyDocument doc;
  const int rows = 2 * pairs + 2;
  doc.Grid1.SetRowCount(rows);
  doc.Grid2.SetRowCount(rows);
  for (int r = 1; r <= 2 * pairs; ++r) {
    for (int c = 0; c < data::kGrid1Columns; ++c) doc.Grid1.SetCell(c, r, c == 18 ? QString() : Grid1Text(r, c));
  }
  doc.Grid3.SetRowCount(results + 2);
  for (int r = 1; r <= results; ++r) {
    for (int c = 0; c < data::kGrid3Columns; ++c) doc.Grid3.SetCell(c, r, Grid3Text(r, c));
  }
  for (int i = 0; i < data::DiF01::kTextCount; ++i) doc.CoverHeader.Text[i] = QStringLiteral("표지%1").arg(i);
  for (int i = 0; i < data::DiF02::kTextCount; ++i) doc.ObservationHeader.Text[i] = QStringLiteral("관측%1").arg(i);
  for (int i = 0; i < data::DiF03::kTextCount; ++i) doc.ResultHeader.Text[i] = QStringLiteral("결과%1").arg(i);
  doc.CoverHeader.Text[0] = QStringLiteral("기초측량");
  doc.CoverHeader.SurveyDate = Day(2024, 5, 14);
  doc.CoverHeader.InspectionDate = Day(2024, 6, 3);
  doc.ObservationHeader.ObservationDate = Day(2024, 5, 15);
  doc.ResultHeader.ObservationDate = Day(2024, 5, 16);
  return doc;
}

// The rows whose formats the export copies, and the pattern colour that marks each (row, column) in
// the marked template.
inline constexpr std::array<int, 4> kObservationSourceRows{22, 23, 38, 39};
inline constexpr std::array<int, 2> kResultSourceRows{22, 39};
inline constexpr double kObservationRowHeight = 21.75;
inline constexpr double kResultRowHeight = 23.25;

inline int ObservationMarker(int sourceRow, int col) {
  const int k = static_cast<int>(std::find(kObservationSourceRows.begin(), kObservationSourceRows.end(), sourceRow) -
                                 kObservationSourceRows.begin());
  return 8 + 10 * k + col;  // 8 to 47
}
inline int ResultMarker(int sourceRow, int col) { return 48 + (sourceRow == 39 ? 11 : 0) + col; }  // 48 to 69

// The template with a format of its own (a pattern of dots in a colour of its own) in every cell the
// export copies a format from, and heights of their own for row 22 of both books.
inline void WriteMarkedTemplate(const QString& path) {
  xls::Book book;
  ASSERT_TRUE(book.Load(kTemplate)) << book.ErrorMessage().toStdString();
  auto mark = [&](xls::Sheet* s, int row, int col, int colour) {
    xls::Format* f = book.AddFormat(s->CellFormat(row, col));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->SetFillPattern(2));
    ASSERT_TRUE(f->SetPatternColour(colour));
    ASSERT_TRUE(s->SetCellFormat(row, col, f));
  };
  for (int row : kObservationSourceRows) {
    for (int c = 0; c < 10; ++c) mark(book.GetSheet(1), row, c, ObservationMarker(row, c));
  }
  for (int row : kResultSourceRows) {
    for (int c = 0; c < 11; ++c) mark(book.GetSheet(2), row, c, ResultMarker(row, c));
  }
  ASSERT_TRUE(book.GetSheet(1)->SetRow(22, kObservationRowHeight));
  ASSERT_TRUE(book.GetSheet(2)->SetRow(22, kResultRowHeight));
  ASSERT_TRUE(book.Save(path)) << book.ErrorMessage().toStdString();
}

// A workbook of `sheets` worksheets (a chart sheet where `chartAt` says), each with nothing but its
// window.
inline void WriteSmallWorkbook(const QString& path, int sheets, int chartAt = -1) {
  using namespace xls::biff;
  test::StreamBuilder b;
  b.Add(kBof, test::BofData(0x0005));
  for (int i = 0; i < 16; ++i) b.Add(kXf, test::XfData(i));
  std::vector<qsizetype> bound;
  for (int i = 0; i < sheets; ++i) {
    bound.push_back(b.Add(kBoundSheet, QByteArray(4, '\0') + test::Bytes({0, i == chartAt ? 2 : 0, 1, 0, 'S'})));
  }
  b.Add(kEof, {});
  for (int i = 0; i < sheets; ++i) {
    b.PatchU32(bound[i], 0, static_cast<std::uint32_t>(b.Pos()));
    b.Add(kBof, test::BofData(i == chartAt ? 0x0020 : 0x0010));
    if (i != chartAt) b.Add(kDimensions, QByteArray(14, '\0'));
    b.Add(kWindow2, QByteArray(18, '\0'));
    b.Add(kEof, {});
  }
  xls::CompoundEntry root;
  root.storage = true;
  root.children.push_back({QStringLiteral("Workbook"), false, b.bytes, {}, {}});
  QString error;
  const auto bytes = xls::WriteCompoundFile(root, error);
  ASSERT_TRUE(bytes.has_value()) << error.toStdString();
  WriteAll(path, *bytes);
}

// The shipped template with `change` applied to every record of worksheet `sheet` (its BOF and EOF
// included); everything else as shipped. `change` tells whether it changed the record; a template
// where it changed none fails the test.
inline QByteArray TemplateWithSheetRecords(int sheet, const std::function<bool(xls::biff::Record&)>& change) {
  using namespace xls::biff;
  QString error;
  auto root = xls::ReadCompoundFile(ReadAll(kTemplate), error);
  EXPECT_TRUE(root) << error.toStdString();
  if (!root) return {};
  xls::CompoundEntry* stream = root->Child(QStringLiteral("Workbook"));
  const auto records = SplitRecords(stream->data, nullptr);
  EXPECT_TRUE(records);
  if (!records) return {};
  // The sheet's substream begins where its BOUNDSHEET record says and runs to its EOF.
  std::uint32_t sheetAt = 0;
  int boundSheets = 0;
  for (const Record& r : *records) {
    if (r.type == kBoundSheet && boundSheets++ == sheet) sheetAt = U32(r.data, 0);
  }
  QByteArray out;
  bool changed = false;
  bool ended = false;
  for (Record r : *records) {
    const bool inSheet = sheetAt > 0 && static_cast<std::uint32_t>(out.size()) >= sheetAt && !ended;
    ended = ended || (inSheet && r.type == kEof);
    if (inSheet && change(r)) changed = true;
    AppendRecord(out, r);
  }
  EXPECT_TRUE(changed) << "nothing changed in sheet " << sheet;
  stream->data = out;
  const auto bytes = xls::WriteCompoundFile(*root, error);
  EXPECT_TRUE(bytes) << error.toStdString();
  return bytes.value_or(QByteArray());
}

// The shipped template with the text cell of `sheet` at (row, col) pointing at shared string `index`,
// whether or not the table holds one.
inline QByteArray TemplateWithTextCellAt(int sheet, int row, int col, std::uint32_t index) {
  using namespace xls::biff;
  return TemplateWithSheetRecords(sheet, [&](Record& r) {
    if (r.type != kLabelSst || U16(r.data, 0) != row || U16(r.data, 2) != col) return false;
    PutU32(r.data, 6, index);
    return true;
  });
}

// The shipped template with the first ROW record of `sheet` turned into a record of `type`, its data
// unchanged: two bytes of the file differ. The cells of the sheet follow it.
inline QByteArray TemplateWithFirstRowRetyped(int sheet, std::uint16_t type) {
  bool done = false;
  return TemplateWithSheetRecords(sheet, [&](xls::biff::Record& r) {
    if (done || r.type != xls::biff::kRow) return false;
    r.type = type;
    done = true;
    return true;
  });
}

}  // namespace xls_export_test

#include "main/xls_export.h"

#include "data/book_entries.h"
#include "data/checks.h"
#include "platform/text/date_time.h"
#include "platform/xls/workbook.h"

#include <QFile>

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

namespace app {
namespace {

// The first row of the books' tables, and the first row after the template's first table page.
constexpr int kTableStart = 22;
constexpr int kSecondPage = 40;
// Where further table pages end: a pair of rows every 36 rows on the observation record, a row every
// 35 rows on the result book, from these rows on.
constexpr int kObservationPageEnd = 74;
constexpr int kObservationPageRows = 36;
constexpr int kResultPageEnd = 75;
constexpr int kResultPageRows = 35;
constexpr int kObservationColumns = 10;
constexpr int kResultColumns = 11;
// A sheet of the format holds rows 0 to 65,535.
constexpr std::int64_t kLastSheetRow = 65535;

// A step of the filling that did not take; the export ends with kXlsFailed.
struct ExportError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Filler {
 public:
  explicit Filler(xls::Book& book) : book_(book) {}

  void Put(xls::Sheet& sheet, int row, int col, const QString& text) {
    if (!sheet.WriteText(row, col, text)) Fail();
  }
  xls::Format* Copy(xls::Sheet& sheet, int row, int col) {
    xls::Format* source = sheet.CellFormat(row, col);
    xls::Format* copy = source ? book_.AddFormat(source) : nullptr;
    if (!copy) Fail();
    return copy;
  }
  void SetFormat(xls::Sheet& sheet, int row, int col, xls::Format* format) {
    if (!sheet.SetCellFormat(row, col, format)) Fail();
  }
  void SetRow(xls::Sheet& sheet, int row, double height) {
    if (!sheet.SetRow(row, height)) Fail();
  }
  void Merge(xls::Sheet& sheet, int rowFirst, int rowLast, int colFirst, int colLast) {
    if (!sheet.Merge(rowFirst, rowLast, colFirst, colLast)) Fail();
  }
  void SetRowBreaks(xls::Sheet& sheet, std::vector<int> rows) {
    if (!sheet.SetRowBreaks(std::move(rows))) Fail();
  }
  void Red(xls::Format* format) {
    if (!format->SetFillPattern(xls::kFillSolid) || !format->SetPatternColour(xls::kColourRed)) Fail();
  }

 private:
  [[noreturn]] void Fail() { throw ExportError(book_.ErrorMessage().toStdString()); }
  xls::Book& book_;
};

// "YYYY년 MM월 DD일"; a date-time that is no date ends the export.
QString Date(double dateTime) {
  if (!text::DecodeDateTime(dateTime)) throw ExportError("date out of range");
  return text::FormatDateKorean(dateTime);
}

// A printed page ends where a closing format stands: the template's first page with row 39, the second
// with `secondPageEnd`, every further one `step` rows later. Manual breaks there keep every reader from
// paging by its own arithmetic; a sheet holds only so many, and the table's own pages come first.
void BreakPages(Filler& f, xls::Sheet& s, int secondPageEnd, int step, int end) {
  std::vector<int> starts{kSecondPage};
  for (int r = secondPageEnd + 1; r < end && static_cast<int>(starts.size()) < xls::kMaxRowBreaks; r += step) {
    starts.push_back(r);
  }
  f.SetRowBreaks(s, std::move(starts));
}

void FillCover(Filler& f, xls::Sheet& s, const data::DiF01& c) {
  f.Put(s, 6, 6, c.Text[0]);
  f.Put(s, 7, 6, c.Text[1]);
  f.Put(s, 9, 3, c.Text[2]);
  f.Put(s, 11, 4, c.Text[3] + QStringLiteral(" 지구"));
  f.Put(s, 13, 8, Date(c.SurveyDate));
  f.Put(s, 15, 8, c.Text[5]);
  f.Put(s, 17, 8, Date(c.InspectionDate));
  f.Put(s, 19, 8, c.Text[7]);
}

void FillObservationRecord(Filler& f, xls::Sheet& s, const data::SurveyDocument& doc) {
  const data::DiF02& o = doc.ObservationHeader;
  f.Put(s, 1, 0, s.ReadText(1, 0) + QStringLiteral("(") + doc.CoverHeader.Text[0] + QStringLiteral(")"));
  f.Put(s, 4, 1, o.Text[1]);
  f.Put(s, 5, 1, Date(o.ObservationDate));
  f.Put(s, 6, 1, o.Text[3]);
  f.Put(s, 5, 6, o.Text[4]);
  f.Put(s, 6, 6, o.Text[5]);
  f.Put(s, 10, 3, o.Text[6]);
  f.Put(s, 11, 3, o.Text[7]);
  f.Put(s, 12, 2, o.Text[8]);
  f.Put(s, 13, 2, o.Text[9]);
  f.Put(s, 12, 7, o.Text[10]);
  f.Put(s, 13, 7, o.Text[11]);
  f.Put(s, 14, 3, o.Text[12]);
  f.Put(s, 15, 3, o.Text[13]);
  f.Put(s, 16, 2, o.Text[14]);
  f.Put(s, 14, 7, o.Text[15]);

  // The formats of a pair's two rows, and of the pair that ends a page.
  std::array<xls::Format*, kObservationColumns> first{}, second{}, lastFirst{}, lastSecond{};
  for (int c = 0; c < kObservationColumns; ++c) {
    first[c] = f.Copy(s, 22, c);
    second[c] = f.Copy(s, 23, c);
    lastFirst[c] = f.Copy(s, 38, c);
    lastSecond[c] = f.Copy(s, 39, c);
  }
  const double height = s.RowHeight(22);

  // Sheet column and grid column; the point name (grid column 1) stands in the pair's first row only.
  static constexpr std::array<std::pair<int, int>, 9> kColumns{
      {{1, 2}, {2, 3}, {3, 4}, {4, 9}, {5, 10}, {6, 11}, {7, 12}, {8, 13}, {9, 14}}};
  const grid::StringGrid& g = doc.Grid1;
  int n = kTableStart;
  for (int i = 1; i < g.RowCount(); i += 2) {
    if (!data::IsPrintablePair(g, i)) continue;
    f.Put(s, n, 0, g.Cell(1, i));
    for (const auto& [sheetCol, gridCol] : kColumns) {
      f.Put(s, n, sheetCol, g.Cell(gridCol, i));
      f.Put(s, n + 1, sheetCol, g.Cell(gridCol, i + 1));
    }
    n += 2;
  }

  for (int j = kSecondPage; j < n; j += 2) {
    f.SetRow(s, j, height);
    f.SetRow(s, j + 1, height);
    f.Merge(s, j, j + 1, 0, 0);
  }
  auto formatPair = [&](int row, const auto& top, const auto& bottom) {
    for (int c = 0; c < kObservationColumns; ++c) {
      f.SetFormat(s, row, c, top[c]);
      f.SetFormat(s, row + 1, c, bottom[c]);
    }
  };
  for (int j = kSecondPage; j < n; j += 2) formatPair(j, first, second);
  for (int r = kObservationPageEnd; r < n - 2; r += kObservationPageRows) formatPair(r, lastFirst, lastSecond);
  // The last pair closes the table; a last pair in rows 40 and 41 keeps the copies of rows 22 and 23.
  if (n - 2 > kSecondPage) formatPair(n - 2, lastFirst, lastSecond);
  BreakPages(f, s, kObservationPageEnd + 1, kObservationPageRows, n);
}

void FillResultBook(Filler& f, xls::Sheet& s, const data::SurveyDocument& doc) {
  const data::DiF03& r = doc.ResultHeader;
  f.Put(s, 1, 0, s.ReadText(1, 0) + QStringLiteral("(") + doc.CoverHeader.Text[0] + QStringLiteral(")"));
  f.Put(s, 4, 2, r.Text[1]);
  f.Put(s, 5, 2, r.Text[2]);
  f.Put(s, 6, 2, Date(r.ObservationDate));
  f.Put(s, 7, 2, r.Text[4]);
  f.Put(s, 6, 7, r.Text[5]);
  f.Put(s, 7, 7, r.Text[6]);
  for (int k = 0; k < 4; ++k) {
    f.Put(s, 13 + k, 0, r.Text[7 + 3 * k]);
    f.Put(s, 13 + k, 3, r.Text[8 + 3 * k]);
    f.Put(s, 13 + k, 5, r.Text[9 + 3 * k]);
  }
  f.Put(s, 13, 7, r.Text[19]);
  f.Put(s, 13, 9, r.Text[20]);

  std::array<xls::Format*, kResultColumns> row{}, last{};
  for (int c = 0; c < kResultColumns; ++c) {
    row[c] = f.Copy(s, 22, c);
    last[c] = f.Copy(s, 39, c);
  }
  const double height = s.RowHeight(22);

  // Latitude and longitude take two sheet columns each.
  static constexpr std::array<std::pair<int, int>, 9> kColumns{
      {{0, 0}, {1, 1}, {2, 2}, {4, 3}, {6, 4}, {7, 5}, {8, 6}, {9, 7}, {10, 8}}};
  const grid::StringGrid& g = doc.Grid3;
  int n = kTableStart;
  for (int i = 1; i < g.RowCount(); ++i) {
    if (!data::IsResultBookRow(g, i)) continue;
    for (const auto& [sheetCol, gridCol] : kColumns) f.Put(s, n, sheetCol, g.Cell(gridCol, i));
    ++n;
  }

  for (int i = kSecondPage; i < n; ++i) {
    f.SetRow(s, i, height);
    f.Merge(s, i, i, 2, 3);
    f.Merge(s, i, i, 4, 5);
  }
  auto formatRow = [&](int at, const auto& formats) {
    for (int c = 0; c < kResultColumns; ++c) f.SetFormat(s, at, c, formats[c]);
  };
  for (int i = kSecondPage; i < n; ++i) formatRow(i, row);
  for (int i = kResultPageEnd; i < n - 1; i += kResultPageRows) formatRow(i, last);
  // A last row at 40 keeps the copy of row 22.
  if (n - 1 > kSecondPage) formatRow(n - 1, last);
  BreakPages(f, s, kResultPageEnd, kResultPageRows, n);
}

void FillRawObservations(Filler& f, xls::Sheet& s, const data::SurveyDocument& doc) {
  const grid::StringGrid& g = doc.Grid1;
  for (int r = 1; r < g.RowCount(); ++r) {
    for (int c = 0; c <= 12; ++c) f.Put(s, r, c, g.Cell(c + 1, r));
    f.Put(s, r, 13, g.Cell(18, r));
  }

  // A fault flag in the flag grid shows its cell in red: the pair's position or height (grid column 1),
  // the horizontal and vertical precision (9, 10) and the PDOP (12).
  struct Mark {
    int gridCol;
    int sheetCol;
    xls::Format* format;
  };
  std::array<Mark, 4> marks{{{1, 0, nullptr}, {9, 8, nullptr}, {10, 9, nullptr}, {12, 11, nullptr}}};
  for (Mark& m : marks) {
    m.format = f.Copy(s, 1, m.sheetCol);
    f.Red(m.format);
  }
  const QString flag = QStringLiteral("1");
  for (int r = 1; r < g.RowCount(); ++r) {
    for (const Mark& m : marks) {
      if (doc.Grid2.Cell(m.gridCol, r) == flag) f.SetFormat(s, r, m.sheetCol, m.format);
    }
  }
}

// Whether every table ends within its sheet: the observation record (two rows a printable pair), the
// result book (a row per named result) and the raw observations (every grid row). A survey beyond
// them could only be written cut, so it is refused before anything is read or written.
bool FitsTheSheets(const data::SurveyDocument& doc) {
  const grid::StringGrid& g1 = doc.Grid1;
  std::int64_t pairs = 0;
  for (int i = 1; i < g1.RowCount(); i += 2) pairs += data::IsPrintablePair(g1, i) ? 1 : 0;
  std::int64_t results = 0;
  for (int i = 1; i < doc.Grid3.RowCount(); ++i) results += data::IsResultBookRow(doc.Grid3, i) ? 1 : 0;
  return kTableStart + 2 * pairs - 1 <= kLastSheetRow && kTableStart + results - 1 <= kLastSheetRow &&
         g1.RowCount() - 1 <= kLastSheetRow;
}

}  // namespace

int ExportXls(const data::SurveyDocument& doc, const QString& from, const QString& to, ui::MessagePort& messages) {
  const std::unique_ptr<xls::Book> book(new (std::nothrow) xls::Book);
  if (!book) return kXlsNoBook;
  try {
    if (!FitsTheSheets(doc)) {
      messages.Plain(kTooManyRowsMessage);
      return kXlsTooManyRows;
    }
    if (!book->Load(from)) {
      messages.Plain(book->ErrorMessage());
      return kXlsNotAWorkbook;
    }
    Filler f(*book);
    xls::Sheet* cover = book->GetSheet(0);
    if (!cover) return kXlsNoCoverSheet;
    FillCover(f, *cover, doc.CoverHeader);
    xls::Sheet* observation = book->GetSheet(1);
    if (!observation) return kXlsNoObservationSheet;
    FillObservationRecord(f, *observation, doc);
    xls::Sheet* result = book->GetSheet(2);
    if (!result) return kXlsNoResultOrRawSheet;
    FillResultBook(f, *result, doc);
    xls::Sheet* raw = book->GetSheet(3);
    if (!raw) return kXlsNoResultOrRawSheet;
    FillRawObservations(f, *raw, doc);
    // The one write of the export: beside the target, renamed over it only when whole on the disk.
    if (!book->Save(to)) {
      messages.Plain(book->ErrorMessage());
      return kXlsSaveFailed;
    }
    return kXlsSaved;
  } catch (const std::exception&) {
    return kXlsFailed;
  }
}

int ExportXls(const data::SurveyDocument& doc, const QString& path, ui::MessagePort& messages) {
  return ExportXls(doc, path, path, messages);
}

}  // namespace app

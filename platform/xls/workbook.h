#pragma once
// An XLS workbook (BIFF8 in an OLE2 compound file) loaded from a file, edited and saved again: text
// cells that keep their format, formats copied from others with their fill changed, row heights and
// merged ranges. Everything the layer does not interpret, in the workbook stream and in the other
// streams of the file, is written back as it was read.
//
// Rows and columns are 0-based (rows 0 to 65535, columns 0 to 255). Heights are in points. A failed
// operation returns false (or nullptr) and leaves ErrorMessage() saying why.

#include "platform/xls/cell_range.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace xls {

// Fill patterns and palette colours of a format, as the format numbers them.
inline constexpr int kFillNone = 0;
inline constexpr int kFillSolid = 1;
inline constexpr int kColourRed = 10;  // entry 10 of the workbook palette
// The most manual page breaks a sheet may hold in one direction.
inline constexpr int kMaxRowBreaks = 1026;

class Book;

namespace detail {
struct BookData;
class WorksheetData;
}

// A cell format (an XF record) of a book, owned by the book.
class Format {
 public:
  int Index() const { return index_; }
  int FillPattern() const;
  bool SetFillPattern(int pattern);  // 0 (none) to 18
  int PatternColour() const;
  bool SetPatternColour(int colour);  // a palette index, 0 to 127
  // The format's 20 bytes as the workbook stores them.
  QByteArray Bytes() const;

 private:
  friend class Book;
  friend class Sheet;
  Format(Book& book, int index) : book_(&book), index_(index) {}
  Book* book_;
  int index_;
};

// A sheet of a book, owned by the book. Cell operations work on worksheets only.
class Sheet {
 public:
  QString Name() const;
  bool IsWorksheet() const;

  // The text of a text cell (a shared string, an inline label, a formula's text result); empty for
  // any other cell or none.
  QString ReadText(int row, int col) const;
  // Makes the cell a text cell holding `text` (a shared string); the cell keeps its format, and a new
  // cell takes its row's or column's.
  bool WriteText(int row, int col, const QString& text);

  // The format the cell shows, its row's or column's when the cell does not exist.
  Format* CellFormat(int row, int col);
  bool SetCellFormat(int row, int col, Format* format);

  double RowHeight(int row) const;
  // Sets the row's height; `format` becomes the row's own format (none when null).
  bool SetRow(int row, double height, Format* format = nullptr, bool hidden = false);

  // Merges the range into one cell. A range that equals an existing one is accepted as it is; one that
  // overlaps another is refused.
  bool Merge(int rowFirst, int rowLast, int colFirst, int colLast);
  std::vector<CellRange> Merges() const;

  // Manual page breaks between rows, each given by the first row of the page it starts, in
  // ascending order, across all columns. Setting them replaces the sheet's; an empty list removes
  // them. Rows 1 to 65535, at most kMaxRowBreaks of them.
  std::vector<int> RowBreaks() const;
  bool SetRowBreaks(std::vector<int> rows);

 private:
  friend class Book;
  Sheet(Book& book, int index) : book_(&book), index_(index) {}
  detail::WorksheetData* Data() const;
  bool Fail(const QString& message) const;
  Book* book_;
  int index_;
};

class Book {
 public:
  Book();
  ~Book();
  Book(const Book&) = delete;
  Book& operator=(const Book&) = delete;

  // Reads the workbook; a failure leaves the book empty.
  bool Load(const QString& path);
  // Writes the workbook; the file at `path` is replaced only once the whole new file is on disk.
  bool Save(const QString& path);
  QString ErrorMessage() const;

  int SheetCount() const;
  // The sheet, or nullptr when the book has no such sheet.
  Sheet* GetSheet(int index);

  // A new format of the book, a copy of `from` (of the default cell format when null).
  Format* AddFormat(const Format* from = nullptr);
  int FormatCount() const;
  Format* FormatAt(int index);

 private:
  friend class Sheet;
  friend class Format;
  std::unique_ptr<detail::BookData> d_;
};

}  // namespace xls

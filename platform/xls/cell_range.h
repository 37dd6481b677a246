#pragma once
// A rectangle of cells, first and last row and column included (0-based).

namespace xls {

struct CellRange {
  int rowFirst = 0;
  int rowLast = 0;
  int colFirst = 0;
  int colLast = 0;
  bool operator==(const CellRange&) const = default;
};

}  // namespace xls

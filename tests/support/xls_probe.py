"""Reads an XLS workbook with xlrd (formatting_info=True) and prints what it holds as JSON, for the
C++ tests to compare with what they wrote. Exit code 3 when xlrd is not installed.

Per sheet: the texts of the cells that have a record ("row,col" -> text), their format numbers, the
merged ranges (first row, last row, first column, last column, all inclusive), the row heights in
twips, the manual page breaks between rows (the first row of each new page) and the format of each
column that has one. Per format: its fill pattern and pattern colour, its border line styles (left,
right, top, bottom) and its alignment (horizontal, vertical). The palette's colour 10."""
import json
import sys

try:
    import xlrd
except ImportError:
    sys.exit(3)


def main(path):
    book = xlrd.open_workbook(path, formatting_info=True)
    out = {"sheets": [], "formats": [], "palette10": list(book.colour_map.get(10) or [])}
    for xf in book.xf_list:
        b, a = xf.border, xf.alignment
        out["formats"].append({
            "pattern": xf.background.fill_pattern,
            "colour": xf.background.pattern_colour_index,
            "borders": [b.left_line_style, b.right_line_style, b.top_line_style, b.bottom_line_style],
            "align": [a.hor_align, a.vert_align],
        })
    for sheet in book.sheets():
        texts, formats = {}, {}
        for r in range(sheet.nrows):
            for c in range(sheet.row_len(r)):
                cell = sheet.cell(r, c)
                if cell.ctype == xlrd.XL_CELL_EMPTY:
                    continue
                key = "%d,%d" % (r, c)
                formats[key] = sheet.cell_xf_index(r, c)
                if cell.ctype == xlrd.XL_CELL_TEXT:
                    texts[key] = cell.value
        out["sheets"].append({
            "name": sheet.name,
            "texts": texts,
            "formats": formats,
            "merged": [[rlo, rhi - 1, clo, chi - 1] for (rlo, rhi, clo, chi) in sheet.merged_cells],
            "heights": {str(r): info.height for r, info in sheet.rowinfo_map.items()},
            "rowBreaks": [row for (row, _, _) in sheet.horizontal_page_breaks],
            "columns": {str(c): info.xf_index for c, info in sheet.colinfo_map.items()},
        })
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])

"""Prints what a workbook holds, as JSON: its sheets, the extent of the first sheet, and every cell
that has a value or a format of its own (value, cell type, number format, bold, fill colour).
With --extent, only the sheets and the extent, read without loading the cells."""
import datetime
import json
import re
import sys

import openpyxl


ESCAPE = re.compile(r"_x([0-9A-Fa-f]{4})_")


def plain(value):
    if isinstance(value, (datetime.datetime, datetime.date, datetime.time)):
        return value.isoformat()
    if isinstance(value, str):
        # The format writes characters XML cannot carry as _xHHHH_; this reader leaves them so.
        return ESCAPE.sub(lambda m: chr(int(m.group(1), 16)), value)
    return value


def fill_colour(cell):
    if cell.fill is None or cell.fill.fill_type != "solid":
        return None
    rgb = cell.fill.fgColor.rgb
    return rgb[-6:] if isinstance(rgb, str) else None


def main(path, extent_only):
    # Opened as a stream: the reader would refuse a name without a workbook extension.
    with open(path, "rb") as stream:
        book = openpyxl.load_workbook(stream, read_only=extent_only)
        if extent_only:
            sheet = book.worksheets[0]
            json.dump({"sheets": book.sheetnames, "max_row": sheet.max_row, "max_column": sheet.max_column},
                      sys.stdout)
            return
        report(book)


def report(book):
    sheet = book.worksheets[0]
    cells = {}
    for row in sheet.iter_rows():
        for cell in row:
            bold = bool(cell.font and cell.font.b)
            fill = fill_colour(cell)
            if cell.value is None and not bold and fill is None:
                continue
            cells[cell.coordinate] = {
                "value": plain(cell.value),
                "type": cell.data_type,
                "format": cell.number_format,
                "bold": bold,
                "fill": fill,
            }
    json.dump({
        "sheets": book.sheetnames,
        "max_row": sheet.max_row,
        "max_column": sheet.max_column,
        "cells": cells,
    }, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1], "--extent" in sys.argv[2:])

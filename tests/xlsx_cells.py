#!/usr/bin/env python3
"""Prints what a spreadsheet reads from an .xlsx workbook, one line a fact,
so that a test can compare it as text: for every worksheet in order its
name, its frozen panes, its column widths and every cell with its type
(text, number, formula), its style (bold, the number format) and value.
Reads the sheet XML with the standard library only.
Usage: xlsx_cells.py BOOK.xlsx"""
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
      "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships"}
REL = "{http://schemas.openxmlformats.org/package/2006/relationships}Relationship"


def text_of(element):
    return "".join(t.text or "" for t in element.iter("{%s}t" % NS["m"]))


def styles(book):
    root = ET.fromstring(book.read("xl/styles.xml"))
    formats = {f.get("numFmtId"): f.get("formatCode") for f in root.iterfind("m:numFmts/m:numFmt", NS)}
    bold_fonts = [f.find("m:b", NS) is not None for f in root.iterfind("m:fonts/m:font", NS)]
    result = []
    for xf in root.iterfind("m:cellXfs/m:xf", NS):
        parts = []
        if bold_fonts[int(xf.get("fontId", "0"))]:
            parts.append("bold")
        fmt = xf.get("numFmtId", "0")
        if fmt != "0":
            parts.append(formats.get(fmt, "builtin" + fmt))
        result.append(",".join(parts) or "-")
    return result


def main(path):
    book = zipfile.ZipFile(path)
    shared = []
    if "xl/sharedStrings.xml" in book.namelist():
        shared = [text_of(si) for si in ET.fromstring(book.read("xl/sharedStrings.xml")).iterfind("m:si", NS)]
    style = styles(book)
    targets = {r.get("Id"): r.get("Target") for r in ET.fromstring(book.read("xl/_rels/workbook.xml.rels")).iter(REL)}
    for entry in ET.fromstring(book.read("xl/workbook.xml")).iterfind("m:sheets/m:sheet", NS):
        print("sheet", entry.get("name"))
        root = ET.fromstring(book.read("xl/" + targets[entry.get("{%s}id" % NS["r"])]))
        pane = root.find("m:sheetViews/m:sheetView/m:pane", NS)
        if pane is None:
            print("pane none")
        else:
            print("pane", pane.get("state"), "rows", pane.get("ySplit", "0"), "columns", pane.get("xSplit", "0"))
        print("widths", " ".join("%s-%s:%s" % (c.get("min"), c.get("max"), c.get("width"))
                                 for c in root.iterfind("m:cols/m:col", NS)))
        for cell in root.iterfind("m:sheetData/m:row/m:c", NS):
            kind = cell.get("t", "n")
            value = cell.find("m:v", NS)
            if cell.find("m:f", NS) is not None:
                shown = ("formula", cell.find("m:f", NS).text)
            elif kind == "s":
                shown = ("text", shared[int(value.text)])
            elif kind == "inlineStr":
                shown = ("text", text_of(cell.find("m:is", NS)))
            elif kind == "n":
                # The shortest text of the stored double, as a spreadsheet reads it.
                shown = ("number", repr(float(value.text)))
            else:
                shown = (kind, value.text if value is not None else "")
            print(cell.get("r"), shown[0], style[int(cell.get("s", "0"))], shown[1])


if __name__ == "__main__":
    main(sys.argv[1])

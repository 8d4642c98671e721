#!/usr/bin/env python3
"""Prints what a spreadsheet reads from an .xlsx workbook, one line a fact,
so that a test can compare it as text: for every worksheet in order its
name, its frozen panes, its page set-up, its column widths, every cell with
its type (text, number, formula), its style and value, the comments and
the charts; then the workbook's print titles. Reads the XML with the
standard library only.
Usage: xlsx_cells.py BOOK.xlsx"""
import posixpath
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
      "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
      "c": "http://schemas.openxmlformats.org/drawingml/2006/chart",
      "a": "http://schemas.openxmlformats.org/drawingml/2006/main"}
REL = "{http://schemas.openxmlformats.org/package/2006/relationships}Relationship"


def text_of(element, tag="{%s}t" % NS["m"]):
    return "".join(t.text or "" for t in element.iter(tag))


def styles(book):
    """One short description per cell format: bold, italic, colour, fill,
    rule, alignment and number format, '-' for none."""
    root = ET.fromstring(book.read("xl/styles.xml"))
    formats = {f.get("numFmtId"): f.get("formatCode") for f in root.iterfind("m:numFmts/m:numFmt", NS)}
    fonts = []
    for f in root.iterfind("m:fonts/m:font", NS):
        parts = [name for name in ("b", "i") if f.find("m:" + name, NS) is not None]
        colour = f.find("m:color", NS)
        if colour is not None and colour.get("rgb") not in (None, "FF000000"):
            parts.append("colour")
        fonts.append(["bold" if p == "b" else "italic" if p == "i" else p for p in parts])
    fills = [f.find("m:patternFill", NS).get("patternType") == "solid" for f in root.iterfind("m:fills/m:fill", NS)]
    rules = [b.find("m:top", NS) is not None and b.find("m:top", NS).get("style") is not None
             for b in root.iterfind("m:borders/m:border", NS)]
    result = []
    for xf in root.iterfind("m:cellXfs/m:xf", NS):
        parts = list(fonts[int(xf.get("fontId", "0"))])
        if fills[int(xf.get("fillId", "0"))]:
            parts.append("shaded")
        if rules[int(xf.get("borderId", "0"))]:
            parts.append("rule")
        align = xf.find("m:alignment", NS)
        if align is not None and align.get("horizontal"):
            parts.append(align.get("horizontal"))
        fmt = xf.get("numFmtId", "0")
        if fmt != "0":
            parts.append(formats.get(fmt, "builtin" + fmt))
        result.append(",".join(parts) or "-")
    return result


def relations(book, part):
    """The targets of a part's relationships by their type's last word."""
    folder, name = posixpath.split(part)
    rels = posixpath.join(folder, "_rels", name + ".rels")
    if rels not in book.namelist():
        return {}
    found = {}
    for r in ET.fromstring(book.read(rels)).iter(REL):
        found.setdefault(r.get("Type").rsplit("/", 1)[1], []).append(
            posixpath.normpath(posixpath.join(folder, r.get("Target"))))
    return found


def page_setup(root):
    setup = root.find("m:pageSetup", NS)
    fit = root.find("m:sheetPr/m:pageSetUpPr", NS)
    options = root.find("m:printOptions", NS)
    print("page", setup.get("orientation", "portrait") if setup is not None else "portrait",
          "fit", (setup.get("fitToWidth", "1") + "x" + setup.get("fitToHeight", "1"))
          if fit is not None and fit.get("fitToPage") == "1" else "none",
          "gridlines", "printed" if options is not None and options.get("gridLines") == "1" else "none")
    header = root.find("m:headerFooter", NS)
    if header is not None:
        for tag in ("oddHeader", "oddFooter"):
            element = header.find("m:" + tag, NS)
            if element is not None:
                print(tag, element.text)


def charts(book, part):
    for drawing in relations(book, part).get("drawing", []):
        for chart in relations(book, drawing).get("chart", []):
            root = ET.fromstring(book.read(chart))
            kind = root.find("c:chart/c:plotArea/c:barChart/c:barDir", NS)
            title = text_of(root.find("c:chart/c:title", NS), "{%s}t" % NS["a"])
            print("chart", "column" if kind is not None and kind.get("val") == "col" else "other", title)
            for series in root.iterfind("c:chart/c:plotArea/c:barChart/c:ser", NS):
                print("  categories", series.find("c:cat//c:f", NS).text, "values", series.find("c:val//c:f", NS).text)


def comments(book, part):
    for target in relations(book, part).get("comments", []):
        for comment in ET.fromstring(book.read(target)).iterfind("m:commentList/m:comment", NS):
            print("comment", comment.get("ref"), text_of(comment))


def cells(root, shared, style):
    for cell in root.iterfind("m:sheetData/m:row/m:c", NS):
        kind = cell.get("t", "n")
        value = cell.find("m:v", NS)
        if cell.find("m:f", NS) is not None:
            shown = ("formula", cell.find("m:f", NS).text)
        elif value is None:
            shown = ("blank", "")
        elif kind == "s":
            shown = ("text", shared[int(value.text)])
        elif kind == "inlineStr":
            shown = ("text", text_of(cell.find("m:is", NS)))
        elif kind == "n":
            # The stored text itself: a spreadsheet or a school system
            # reading the XML gets these characters.
            shown = ("number", value.text)
        else:
            shown = (kind, value.text)
        print(cell.get("r"), shown[0], style[int(cell.get("s", "0"))], shown[1])


def main(path):
    book = zipfile.ZipFile(path)
    shared = []
    if "xl/sharedStrings.xml" in book.namelist():
        shared = [text_of(si) for si in ET.fromstring(book.read("xl/sharedStrings.xml")).iterfind("m:si", NS)]
    style = styles(book)
    workbook = ET.fromstring(book.read("xl/workbook.xml"))
    targets = {r.get("Id"): r.get("Target") for r in ET.fromstring(book.read("xl/_rels/workbook.xml.rels")).iter(REL)}
    for entry in workbook.iterfind("m:sheets/m:sheet", NS):
        print("sheet", entry.get("name"))
        part = "xl/" + targets[entry.get("{%s}id" % NS["r"])]
        root = ET.fromstring(book.read(part))
        pane = root.find("m:sheetViews/m:sheetView/m:pane", NS)
        if pane is None:
            print("pane none")
        else:
            print("pane", pane.get("state"), "rows", pane.get("ySplit", "0"), "columns", pane.get("xSplit", "0"))
        page_setup(root)
        print("widths", " ".join("%s-%s:%s" % (c.get("min"), c.get("max"), c.get("width"))
                                 for c in root.iterfind("m:cols/m:col", NS)))
        cells(root, shared, style)
        comments(book, part)
        charts(book, part)
    for name in workbook.iterfind("m:definedNames/m:definedName", NS):
        print("defined", name.get("name"), name.text)


if __name__ == "__main__":
    main(sys.argv[1])

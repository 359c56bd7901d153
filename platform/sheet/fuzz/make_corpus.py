#!/usr/bin/env python3
"""Writes the small workbooks the sheet reader's tests and fuzz targets start from.

Deterministic: fixed entry dates and order. Run from the repository root:
    python3 platform/sheet/fuzz/make_corpus.py
"""
import os
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
</Types>"""

WORKBOOK = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="Points" sheetId="1" r:id="rId1"/></sheets></workbook>"""

RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
</Relationships>"""

# Style 1 is the built-in "#,##0" (number format 3).
STYLES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="3"/></cellXfs></styleSheet>"""


def shared(strings):
    items = "".join("<si><t>%s</t></si>" % s for s in strings)
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">%s</sst>' % items)


def sheet(rows, dimension="A1:C3"):
    body = []
    for r, cells in rows:
        out = []
        for ref, kind, value, style in cells:
            attrs = ' r="%s"' % ref
            if kind == "s":
                attrs += ' t="s"'
            if style:
                attrs += ' s="%d"' % style
            out.append("<c%s><v>%s</v></c>" % (attrs, value))
        body.append('<row r="%d">%s</row>' % (r, "".join(out)))
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
            '<dimension ref="%s"/><sheetData>%s</sheetData></worksheet>' % (dimension, "".join(body)))


def write(path, strings, rows, dimension="A1:C3"):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in (("[Content_Types].xml", CONTENT_TYPES), ("xl/workbook.xml", WORKBOOK),
                           ("xl/_rels/workbook.xml.rels", RELS), ("xl/styles.xml", STYLES),
                           ("xl/sharedStrings.xml", shared(strings)),
                           ("xl/worksheets/sheet1.xml", sheet(rows, dimension))):
            info = zipfile.ZipInfo(name, date_time=(2000, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, text)


POINTS = (["X", "Y", "Z"],
          [(1, [("A1", "s", 0, 0), ("B1", "s", 1, 0), ("C1", "s", 2, 0)]),
           (2, [("A2", "n", "10.5", 0), ("B2", "n", "20", 0), ("C2", "n", "12500", 1)]),
           (3, [("A3", "n", "11", 0), ("B3", "n", "21", 0), ("C3", "n", "3", 0)])])
# Declares a sheet of 10^10 cells and stores three.
HUGE = (["X", "Y", "Z"], [(1, [("A1", "s", 0, 0), ("B1", "s", 1, 0), ("C1", "s", 2, 0)])], "A1:XFD1048576")
QLEVEL = (["P", "X", "Y", "Z", "Comment", "P1", "P2", "corner"],
          [(1, [("A1", "s", 0, 0), ("B1", "s", 1, 0), ("C1", "s", 2, 0), ("D1", "s", 3, 0), ("E1", "s", 4, 0)]),
           (2, [("A2", "s", 5, 0), ("B2", "n", "0", 0), ("C2", "n", "0", 0), ("D2", "n", "5", 0),
                ("E2", "s", 7, 0)]),
           (3, [("A3", "s", 6, 0), ("B3", "n", "100", 0), ("C3", "n", "0", 0), ("D3", "n", "6", 0)])])

if __name__ == "__main__":
    write(os.path.join(ROOT, "tests", "fixtures", "points.xlsx"), *POINTS)
    write(os.path.join(ROOT, "tests", "fixtures", "huge.xlsx"), *HUGE)
    corpus = os.path.join(HERE, "corpus", "XlsxSheetFuzz")
    write(os.path.join(corpus, "points.xlsx"), *POINTS)
    write(os.path.join(corpus, "qlevel.xlsx"), *QLEVEL)
    write(os.path.join(corpus, "huge.xlsx"), *HUGE)
    xls = os.path.join(HERE, "corpus", "XlsSheetFuzz")
    os.makedirs(xls, exist_ok=True)
    # An OLE2 compound-file signature with nothing behind it, and an empty file.
    with open(os.path.join(xls, "ole-header.xls"), "wb") as f:
        f.write(bytes.fromhex("D0CF11E0A1B11AE1") + bytes(504))
    with open(os.path.join(xls, "empty.xls"), "wb") as f:
        pass

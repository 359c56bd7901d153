#!/usr/bin/env python3
"""Writes the seed documents of the PDF fuzz target: small one-page PDFs written by hand, one
whole, a few cut or with a damaged cross-reference table, and one whose page tree names itself.
Deterministic."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "PdfDocumentFuzz")


def page(content):
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 288 144] /Contents 4 0 R >>",
        b"<< /Length %d >>\nstream\n" % len(content) + content + b"endstream",
    ]
    pdf = b"%PDF-1.4\n"
    offsets = []
    for i, body in enumerate(objects):
        offsets.append(len(pdf))
        pdf += b"%d 0 obj\n" % (i + 1) + body + b"\nendobj\n"
    xref = len(pdf)
    pdf += b"xref\n0 5\n0000000000 65535 f \n"
    for offset in offsets:
        pdf += b"%010d 00000 n \n" % offset
    pdf += b"trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % xref
    return pdf


def main():
    os.makedirs(OUT, exist_ok=True)
    whole = page(b"0 0 0 rg 0 0 144 144 re f\n")
    seeds = {
        "half_black.pdf": whole,
        "cut.pdf": whole[: len(whole) // 2],
        "bad_xref.pdf": whole.replace(b"startxref\n", b"startxref\n99999"),
        "huge_box.pdf": page(b"0 0 0 rg 0 0 144 144 re f\n").replace(b"[0 0 288 144]", b"[0 0 1e30 1e30]"),
        # A page tree that lists itself as its own child: the PDF library never returns from it.
        "self_kid.pdf": whole.replace(b"/Kids [3 0 R]", b"/Kids [2 0 R]").replace(b"[0 0 288 144]", b"[0 0 288 190]"),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()

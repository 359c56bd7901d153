# What a written file holds by its first bytes, as the formats themselves define them, and the
# types the design programs' picture save dialog offers.

# The picture save dialog's entries of a format, in its order: the entry's name, its extension
# and the format its files hold. "All Supported Files" and "All Files" follow them.
PICTURE_SAVE_TYPES = [("JPG", ".jpg", "JPEG"), ("BMP", ".bmp", "BMP"), ("DDS", ".dds", "DDS"), ("TGA", ".tga", "TGA"),
                      ("PNG", ".png", "PNG"), ("TIF", ".tif", "TIFF"), ("PDF", ".pdf", "PDF")]
PICTURE_SAVE_ALL_FILES = len(PICTURE_SAVE_TYPES) + 1


def header_kind(path):
    """The format the file's first bytes name: "PNG", "JPEG", "BMP", "DDS", "TIFF", "PDF" or
    "TGA"; otherwise "unknown (...)" with its first bytes, or "no file". A TGA has no signature:
    it is known by its header (no colour map, true colour plain or run-length coded, 24 or 32 bits
    a pixel, a size) and, plain, by holding the pixels that size takes."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return "no file"
    if data[:8] == b"\x89PNG\r\n\x1a\n":
        return "PNG"
    if data[:3] == b"\xff\xd8\xff":
        return "JPEG"
    # A bitmap's file header, then one of its info headers by that header's size.
    if data[:2] == b"BM" and len(data) >= 18 and int.from_bytes(data[14:18], "little") in (12, 40, 52, 56, 108, 124):
        return "BMP"
    if data[:4] == b"DDS " and len(data) >= 128 and int.from_bytes(data[4:8], "little") == 124:
        return "DDS"
    if data[:4] in (b"II*\x00", b"MM\x00*"):
        return "TIFF"
    if data[:5] == b"%PDF-":
        return "PDF"
    if len(data) >= 18 and data[1] == 0 and data[2] in (2, 10) and data[16] in (24, 32):
        w, h = int.from_bytes(data[12:14], "little"), int.from_bytes(data[14:16], "little")
        pixels = 18 + data[0] + w * h * data[16] // 8
        if w and h and (len(data) >= pixels if data[2] == 2 else len(data) > 18 + data[0]):
            return "TGA"
    return "unknown (%s)" % data[:8].hex()

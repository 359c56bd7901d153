# What ImageMagick, a reader no one on the project wrote, says of the pictures the programs write.
import subprocess


def identified(path):
    """ImageMagick's name for what a file holds ("PNG", "JPEG", "TGA"...), or None."""
    found = subprocess.run(["identify", "-format", "%m\\n", path], capture_output=True, text=True, timeout=60)
    return found.stdout.split()[0] if found.returncode == 0 and found.stdout.split() else None


def size_of(path):
    """The picture's width and height as identify reads them, or None."""
    found = subprocess.run(["identify", "-format", "%w %h\\n", path], capture_output=True, text=True, timeout=60)
    try:
        w, h = found.stdout.split()[:2]
        return int(w), int(h)
    except ValueError:
        return None


def pixels_differing(a, b):
    """The count of pixels (every channel, alpha included) in which two pictures differ, as
    compare counts them, or None when compare cannot read both or their sizes differ."""
    found = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True, text=True, timeout=60)
    if found.returncode not in (0, 1):
        return None
    try:
        return int(float(found.stderr.split()[0]))
    except (IndexError, ValueError):
        return None


def pixels_not_opaque(path):
    """The count of the picture's pixels whose alpha is below full, as ImageMagick reads the file
    (0 for a format without alpha, such as JPEG), or None when it cannot read it. A PDF, which
    ImageMagick is not let read here, counts the pixels of the soft masks of its pictures as
    poppler's pdfimages takes them out (0 for pictures without one)."""
    if path.lower().endswith(".pdf"):
        return pdf_mask_pixels_not_opaque(path)
    found = subprocess.run(["convert", path + "[0]", "-alpha", "extract", "-negate", "-threshold", "0", "-format",
                            "%[fx:mean*w*h]\\n", "info:"], capture_output=True, text=True, timeout=120)
    try:
        return int(round(float(found.stdout.split()[0]))) if found.returncode == 0 else None
    except (IndexError, ValueError):
        return None


def pdf_mask_pixels_not_opaque(path):
    import os
    import tempfile
    listed = subprocess.run(["pdfimages", "-list", path], capture_output=True, text=True, timeout=60)
    if listed.returncode != 0:
        return None
    rows = [line.split() for line in listed.stdout.splitlines()[2:] if line.split()]
    if not rows:
        return None
    masks = [i for i, row in enumerate(rows) if len(row) > 2 and row[2] == "smask"]
    if not masks:
        return 0
    with tempfile.TemporaryDirectory() as folder:
        prefix = os.path.join(folder, "image")
        if subprocess.run(["pdfimages", "-png", path, prefix], capture_output=True, timeout=120).returncode != 0:
            return None
        taken = sorted(os.listdir(folder))
        if len(taken) != len(rows):
            return None
        total = 0
        for i in masks:
            # A soft mask is a grey picture: its grey is the alpha of the picture it masks.
            found = subprocess.run(["convert", os.path.join(folder, taken[i]), "-negate", "-threshold", "0",
                                    "-format", "%[fx:mean*w*h]\\n", "info:"],
                                   capture_output=True, text=True, timeout=120)
            try:
                total += int(round(float(found.stdout.split()[0])))
            except (IndexError, ValueError):
                return None
        return total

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

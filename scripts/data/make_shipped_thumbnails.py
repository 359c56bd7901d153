#!/usr/bin/env python3
"""Writes the thumbnails of the library's shipped items where the thumbnail manager looks for them
first, so that a browser or a panel's picture box shown for the first time reads them instead of
rendering them (a model's render takes seconds on a software renderer):
- data/<folder>/preview/preview_<title>.dds for every model (.bfm), tree description (.hdt), plan
  shape (.shp), plan symbol (.sym) and light profile (.ies) in data/, and for the sky styles
  (data/sky/style/*.jpg); not for the program's own pieces in data/default/, data/ui/,
  data/samples/ and data/hdplant/form/, which no library lists.
The pictures are the program's own: the built make-shipped-thumbnails (from the build folder
given, build-lean by default) makes them off screen in a home of its own with the program's
thumbnail makers, and they are stored here in the program's texture container with one PNG level,
so that the files stay small. Run from the repository root after building (and after the scripts
that write the items, so that each thumbnail is newer than its item):
python3 scripts/data/make_shipped_thumbnails.py [BUILD-FOLDER]"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_deck_data import texture_container  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DATA = os.path.join(ROOT, 'data')
ITEM_EXTENSIONS = ('.bfm', '.hdt', '.shp', '.sym', '.ies')
# The program's own pieces, which no library lists: the stand-ins for what is missing, the
# interface's models, the sample designs and the leaves trees are grown with.
NOT_LISTED = (('data', 'default'), ('data', 'ui'), ('data', 'samples'), ('data', 'hdplant', 'form'))


def shipped_items():
    """The items' paths relative to the program folder, with backslashes, in a fixed order."""
    items = []
    for folder, dirs, files in os.walk(DATA):
        dirs.sort()
        relative = os.path.relpath(folder, ROOT).split(os.sep)
        if tuple(relative) in NOT_LISTED or 'preview' in relative:
            dirs[:] = []
            continue
        sky_styles = relative == ['data', 'sky', 'style']
        for name in sorted(files):
            ext = os.path.splitext(name)[1].lower()
            if ext in ITEM_EXTENSIONS or (sky_styles and ext == '.jpg'):
                items.append('\\'.join(relative + [name]))
    return items


def read_dds(path):
    """The width, height and BGRA rows of a 32-bit DDS file as the program writes its thumbnails."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:4] != b'DDS ' or len(data) < 128:
        sys.exit('%s is no DDS file' % path)
    height, width = struct.unpack_from('<II', data, 12)
    bits = struct.unpack_from('<I', data, 88)[0]
    four_cc = data[84:88]
    start = 148 if four_cc == b'DX10' else 128
    if four_cc not in (b'DX10', b'\0\0\0\0') or (four_cc != b'DX10' and bits != 32):
        sys.exit('%s is not 32-bit' % path)
    if len(data) < start + width * height * 4:
        sys.exit('%s is cut short' % path)
    return width, height, data[start:start + width * height * 4]


def png_of_bgra(width, height, bgra):
    """An 8-bit RGBA PNG of the pixels, each row filtered by the left neighbour (filter 1)."""
    rows = bytearray()
    for y in range(height):
        row = bgra[y * width * 4:(y + 1) * width * 4]
        rgba = bytearray(len(row))
        rgba[0::4], rgba[1::4], rgba[2::4], rgba[3::4] = row[2::4], row[1::4], row[0::4], row[3::4]
        rows.append(1)
        rows += bytes((rgba[i] - (rgba[i - 4] if i >= 4 else 0)) & 0xFF for i in range(len(rgba)))

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF)
    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(bytes(rows), 9)) +
            chunk(b'IEND', b''))


def shipped_path(item):
    parts = item.split('\\')
    title = os.path.splitext(parts[-1])[0]
    return os.path.join(ROOT, *parts[:-1], 'preview', 'preview_%s.dds' % title)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build-lean')
    tool = os.path.join(build, 'bin', 'make-shipped-thumbnails')
    if not os.access(tool, os.X_OK):
        sys.exit('make-shipped-thumbnails is not built in %s' % build)
    items = shipped_items()
    # The thumbnails written before are what the tool would read instead of rendering.
    for item in items:
        if os.path.exists(shipped_path(item)):
            os.remove(shipped_path(item))
    with tempfile.TemporaryDirectory(prefix='sodwick-thumbnails-') as home:
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, '.config'),
                   XDG_DATA_HOME=os.path.join(home, '.local', 'share'), XDG_CACHE_HOME=os.path.join(home, '.cache'),
                   XDG_DOCUMENTS_DIR=os.path.join(home, 'Documents'), QT_QPA_PLATFORM='offscreen',
                   EGL_PLATFORM='surfaceless')
        # The tool finds the program's data beside itself, as the program does.
        made = subprocess.run([tool] + items, check=True, env=env, cwd=os.path.join(build, 'bin'),
                              stdout=subprocess.PIPE).stdout.decode('utf-8').splitlines()
        pictures = dict(line.split('\t', 1) for line in made if '\t' in line)
        missing = [item for item in items if item not in pictures]
        if missing:
            sys.exit('no thumbnail made of %s' % ', '.join(missing))
        total = 0
        for item in items:
            width, height, bgra = read_dds(pictures[item])
            out = shipped_path(item)
            os.makedirs(os.path.dirname(out), exist_ok=True)
            body = texture_container(width, height, png_of_bgra(width, height, bgra))
            with open(out + '.tmp', 'wb') as f:
                f.write(body)
            os.replace(out + '.tmp', out)
            total += len(body)
    print('%d shipped thumbnails written, %d KB' % (len(items), total // 1024))
    return 0


if __name__ == '__main__':
    sys.exit(main())

#!/usr/bin/env python3
"""Writes the house styles of the house and landscape wizards, from code and deterministically.

data/building/style/house style1.sty and house style2.sty are files of scene objects (UTF-16
with a byte-order mark, CRLF lines) that the wizards paste:
- style1 (the wizards' first style): a 480 x 240 inch house with a 192 x 144 deck in front of it;
- style2: an L-shaped house, 600 inches wide and 480 deep, without a deck.
data/ui/bitmaps/2026.png is the lawn the landscape wizard's placement plan is tiled with: 32 x 32
pixels of greens in a fixed pseudo-random pattern.
Usage: scripts/data/make_wizard_data.py [data folder]   (default: data/ beside scripts/)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_accent_data import write  # noqa: E402
from make_deck_data import object_keys, shape_keys, style, utf16_lines  # noqa: E402
from make_retoucher_ui_data import png  # noqa: E402


def house_style(house, deck=None):
    keys = [('CustomDataOffset', '0000000000000000'), ('FileVersion', '512'), ('[SceneObjects]', '0')]
    keys += object_keys('Building', 1) + shape_keys(house)
    if deck:
        keys += object_keys('Deck', 2) + [('Version', 201),
                                          ('Style', 'data\\deck_fence\\deck_style\\Deck Style12.sty'),
                                          ('Elevation', 30), ('AddJoists', 1), ('AddFootings', 1),
                                          ('AddPostsBeams', 1), ('HideDecking', 0)]
        keys += style() + shape_keys(deck)
    keys += [('[Class]', 'END_OBJECTS'), ('FilterCount', '0')]
    return b'\xff\xfe' + utf16_lines(keys)


def lawn(x, y):
    n = (x * 73856093 ^ y * 19349663) & 0xFF
    return (70 + n % 24, 128 + n % 40, 52 + n % 18, 255)


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    folder = os.path.join(data, 'building', 'style')
    write(os.path.join(folder, 'house style1.sty'),
          house_style([(0, -240), (480, -240), (480, 0), (0, 0)], [(96, 144), (288, 144), (288, 0), (96, 0)]))
    write(os.path.join(folder, 'house style2.sty'),
          house_style([(0, -480), (600, -480), (600, -240), (300, -240), (300, 0), (0, 0)]))
    write(os.path.join(data, 'ui', 'bitmaps', '2026.png'), png(32, 32, lawn))


if __name__ == '__main__':
    main()

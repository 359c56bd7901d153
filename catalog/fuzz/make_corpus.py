#!/usr/bin/env python3
"""Writes the small seed corpus of ResourceInfoFuzz: resource-information files (".inf") as
catalogs ship them (8-bit text, tab-separated, quoted), as the program writes a custom item's
(UTF-16LE with its byte-order mark), and damaged. Deterministic; run from anywhere."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'ResourceInfoFuzz')


def ansi(lines):
    return ''.join(l + '\r\n' for l in lines).encode('latin-1')


def utf16(lines):
    return b'\xff\xfe' + ''.join(l + '\r\n' for l in lines).encode('utf-16-le')


SEEDS = {
    'catalog': ansi(['Filename\tCategory\tHeight\tDisplayName\tNote',
                     '"Oak" "tree".bfm\tTrees , Shrubs\t300\tEnglish Oak\tslow',
                     'fuzz.bfm\tTrees\t200\tSilver Birch\tfast\textra\tmore',
                     'brick_$TFF8040.jpg\tPaving\t1\tRed brick\t']),
    'custom_item': utf16(['"Filename"\t"Category"\t"Height"\t"DisplayName"', '\t\t"120"\t"My shrub"']),
    'defines': ansi(['DEFINE\tTREES\tTrees', 'DEFINE\tTALL\t300', 'EXCLUDE\tHidden',
                     'Filename\tCategory\tHeight', 'fuzz.bfm\tTREES\tTALL', 'hid.bfm\tHidden,TREES\tTALL']),
    'one_column': ansi(['OnlyOneColumn', 'a.bfm']),
    'display_second': ansi(['Filename\tDisplayName\tWidth', 'fuzz.bfm\tx\t36']),
    'blank_rows': ansi(['', '  "" ""', '\t\t\t', 'Filename\tCategory', '\tnone', 'fuzz.bfm']),
    'long_line': ansi(['Filename\tCategory\tNote', 'fuzz.bfm\tA\t' + 'n' * 3000]),
    'utf16_no_bom': ''.join(l + '\r\n' for l in ['Filename\tCategory', 'fuzz.bfm\tB']).encode('utf-16-le'),
}

os.makedirs(OUT, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(data)

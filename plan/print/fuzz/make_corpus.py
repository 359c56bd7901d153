#!/usr/bin/env python3
"""Writes the small seed corpus of PriceListFuzz: ".lst" price list files as the program saves
them (UTF-16LE with its byte-order mark, a header line, CR LF), the price list lines of a design
document, and damaged lists. Deterministic; run from anywhere."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'PriceListFuzz')
HEADER = 'Category\tDefault Description (do not modify)\tCustom Description (or blank for default)\tUnit Price'
ROWS = ['Plants\tAcer rubrum - 15 gal\t\t$125.00',
        'Plants\tBuxus - 5 gal\tBoxwood, container\t$1,250.50',
        'Paving\tBrick - Area\tClay pavers\t4.75',
        'Decks\tBoards - Length\tCedar 2x6\t']


def utf16(lines, bom=True):
    return (b'\xff\xfe' if bom else b'') + ''.join(line + '\r\n' for line in lines).encode('utf-16-le')


SEEDS = {
    'file': utf16([HEADER] + ROWS + ['[End]']),
    'file_no_end': utf16([HEADER] + ROWS),
    'design_lines': utf16(ROWS + ['[end]', 'Plants\tafter end\t\t1'], bom=False),
    'duplicates_and_blanks': utf16([HEADER, '', 'plants\tACER RUBRUM - 15 GAL\tsecond\t9', '\t\t\t',
                                    'Plants\tAcer rubrum - 15 gal\tfirst\t8', 'NoTabs', 'A\tB\tC\tD\tE\tF']),
    'odd_prices': utf16([HEADER, 'A\tminus\t\t-5', 'A\tletters\t\tabc', 'A\tdots\t\t1.2.3',
                         'A\thuge\t\t' + '9' * 400, 'A\tcomma\t\t3,5']),
    'long_line': utf16([HEADER, 'Long\t' + 'x' * 5000 + '\t\t1']),
    'ansi': (HEADER + '\r\nPlants\tAcer\t\t2\r\n').encode('latin-1'),
    'odd_byte': utf16([HEADER] + ROWS)[:-1],
}

os.makedirs(OUT, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(data)

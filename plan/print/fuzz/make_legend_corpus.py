#!/usr/bin/env python3
"""Writes the small seed corpus of LegendFuzz: plant legend sections as designs hold them (the
keys in their order, CR LF), an older version, and damaged ones. Deterministic; run from anywhere."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'LegendFuzz')

BANDS = []
for band, colour, back in (('Title', 4294967295, 4278215880), ('Header', 4278190080, 4292209407),
                           ('Body', 4278190080, 4294967295)):
    BANDS += [f'{band}Font=Arial', f'{band}Style=0', f'{band}Align=1', f'{band}Color={colour}',
              f'{band}BackColor={back}']
COLUMNS = []
for kind, on in ((0, 1), (1, 1), (2, 0), (3, 1), (4, 1), (5, 0)):
    COLUMNS += [f'ID={kind}', f'Enabled={on}', 'Label=Column', 'UseBodyStyle=1', 'Font=Arial', 'Style=0',
                'Align=1', 'Color=4278190080']


def section(version=101, groups='1', scale='100', current='3', title='Plant Legend', extra=()):
    lines = ['RenderPriority=318767104', f'Version={version}', f'NumColumns={groups}', 'SortBy=0',
             f'SymbolScale={scale}', 'LineStyle=1,0.1000,1,C4278190080', f'Title={title}', 'AddTitle=1']
    lines += BANDS + [f'CurColumn={current}'] + COLUMNS + list(extra)
    return ''.join(line + '\r\n' for line in lines).encode('latin-1')


SEEDS = {
    'plain': section(),
    'version_100': section(version=100),
    'huge_counts': section(groups='2000000000', scale='1e38', current='99'),
    'negative': section(groups='-5', scale='-1', current='-1'),
    'not_numbers': section(groups='x', scale='nan', current=''),
    'two_line_title': section(title='Front\bGarden'),
    'short': section()[:200],
}

os.makedirs(OUT, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(data)

#!/usr/bin/env python3
"""Writes the small seed corpus of TimeOfDayFuzz: "timeofday.txt" files as the program ships
them (UTF-16LE with its byte-order mark, CR LF), in 8-bit text, and damaged. Deterministic; run
from anywhere. An input of even length is read as the user's file, of odd length as the
program's: the seeds come in both."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'TimeOfDayFuzz')


def line(hour, sun=1.5, sound='day.wav'):
    return '%d=%s, 0.5, 5500, 9000, 0, 0, 200, 210, 230, %s' % (hour, sun, sound)


def utf16(lines):
    return b'\xff\xfe' + ''.join(l + '\r\n' for l in lines).encode('utf-16-le')


def both(name, data):
    # One seed of each length parity.
    return {name + '_even': data if len(data) % 2 == 0 else data + b'\n',
            name + '_odd': data if len(data) % 2 == 1 else data + b'\n'}


COMMENT = '// sun, ambient, sun K, ambient K, fifth, exposure, fog r, g, b, sound'
SEEDS = {}
SEEDS.update(both('full_day', utf16([COMMENT] + [line(h, sun=h / 10) for h in range(24)])))
SEEDS.update(both('morning_only', utf16([line(h) for h in range(12)])))
SEEDS.update(both('ansi', ('\r\n'.join([COMMENT] + [line(h) for h in range(24)]) + '\r\n').encode('latin-1')))
SEEDS.update(both('nine_items', utf16([line(0), '1=1, 2, 3, 4, 5, 6, 7, 8, 9', line(2)])))
SEEDS.update(both('odd_values', utf16(['0=nan, inf, -1e39, 1e39, 3e38, -200, 300, -5, 1e9, ../../x.wav',
                                       '7 = 1,,,,,,,,, ', 'HOUR=1', '23=' + ',' * 9, '=' + line(3)])))
SEEDS.update(both('duplicate_keys', utf16([line(5, sun=1), line(5, sun=2), '05=' + line(6)[2:]])))

os.makedirs(OUT, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(data)

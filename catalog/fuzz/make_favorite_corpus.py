#!/usr/bin/env python3
"""Writes the small seed corpus of FavoriteFuzz: favourite files as the library browser writes
them (UTF-16LE with its byte-order mark, one line ended by CR LF), as users write them by hand
(8-bit text, any line end), and damaged. Deterministic; run from anywhere."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'FavoriteFuzz')

SEEDS = {
    'written': b'\xff\xfe' + 'data\\accessory\\Bench.bfm\r\n'.encode('utf-16-le'),
    'by_hand': b'data\\accessory\\Bench.bfm\nsecond line\n',
    'cr_only': b'data/accessory/Bench.bfm\rmore',
    'missing_target': b'data\\accessory\\Gone.bfm\r\n',
    'long_line': b'data\\' + b'a' * 600 + b'.bfm\r\n',
    'odd_utf16': b'\xff\xfe' + 'data\\accessory\\Bench.bfm'.encode('utf-16-le') + b'\x00',
    'empty': b'',
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in sorted(SEEDS.items()):
        with open(os.path.join(OUT, name), 'wb') as f:
            f.write(data)
    print('%d seeds written to %s' % (len(SEEDS), OUT))


if __name__ == '__main__':
    main()

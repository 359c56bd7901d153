#!/usr/bin/env python3
"""Writes the small seed corpora of CmdLineFuzz (arguments, each ended by a zero byte),
ProfileValuesFuzz (profile files holding a window placement and preferences) and ResultFileFuzz
(the picture editor's result files). Deterministic;
run from anywhere."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def args(*words):
    return b''.join(w.encode('utf-8', 'surrogateescape') + b'\0' for w in words)


def placement(show, rect, length=44):
    record = struct.pack('<11i', 44, 0, show, -1, -1, -1, -1, *rect)
    return '@hex:' + record[:length].hex().upper()


def profile(*lines):
    return ('\n'.join(lines) + '\n').encode('utf-8')


def utf16(text, bom=True):
    return (b'\xff\xfe' if bom else b'') + text.encode('utf-16-le', 'surrogatepass')


CORPORA = {
    'CmdLineFuzz': {
        'design': args('/home/user/Documents/Back yard.swd'),
        'relative_design': args('designs/front.SWD'),
        'plant_model': args('C:\\Sodwick\\data\\plant\\oak.bfm'),
        'edit_round_trip': args('-editdesign', 'result.txt', 'Caller', 'edit.swd'),
        'import_round_trip': args('/importdesign', 'r.txt', 'Caller', '/tmp/import.swd', 'extra.swd'),
        'device_recovery': args('-DeviceRecovery', '/tmp/recovery.swd'),
        'author': args('-author=1280x720', '/AUTHOR=99,5000', '-author= -7x+300', '-author=99999999999x1'),
        'switches': args('-exportsamples', '-testmenu', '-autotest', '/unknown', '-', '/'),
        'long_path': args('x' * 300 + '.swd', 'y' * 255 + '.swd'),
        'bad_utf8': args('\udcff\udcfe.swd', 'caf\udce9.swd'),
    },
    'ProfileValuesFuzz': {
        'placement': profile('[Settings]', 'AppWindow=' + placement(1, (60, 40, 1340, 840)),
                             'PropDlgWidth=220', 'Metric=1'),
        'maximised': profile('[settings]', 'appwindow = ' + placement(3, (0, 0, 800, 600))),
        'show_zero': profile('[Settings]', 'AppWindow=' + placement(0, (100, 100, 50, 50))),
        'far_corners': profile('[Settings]', 'AppWindow=' + placement(1, (-2147483648, -2147483648, 2147483647, 2147483647))),
        'off_screen': profile('[Settings]', 'AppWindow=' + placement(1, (99999, 99999, 100000, 100000))),
        'short_record': profile('[Settings]', 'AppWindow=' + placement(1, (0, 0, 640, 480), 40)),
        'not_binary': profile('[Settings]', 'AppWindow=1234', 'CustomColors=@hex:0G'),
        'preferences': profile('[Settings]', 'PropDlgWidth=-5', 'PrintDimLineWidth=4294967295',
                               'NudgeDistance=-2147483648', 'RVViewTurnSpeed=4000000000', 'AutoDimFontName=\\n\\t',
                               'AutoBackupNumFiles=-1', 'Metric=+1', 'CustomColors=@hex:' + '00' * 64),
    },
    'ResultFileFuzz': {
        'saved_path': utf16('\\home\\ann\\Custom Data\\textures\\ground\\Custom\\grass.bmp'),
        'crlf_second_line': utf16('\\p\\b.bmp\r\nsecond'),
        'eight_bit': b'/tmp/a b/c.png\n',
        'bom_only': b'\xff\xfe',
        'odd_length': b'\xff\xfeA\x00B',
        'lone_surrogate': utf16('\ud800x'),
        'too_long': utf16('x' * 5000),
    },
}

for target, seeds in CORPORA.items():
    out = os.path.join(HERE, 'corpus', target)
    os.makedirs(out, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(out, name), 'wb') as f:
            f.write(data)

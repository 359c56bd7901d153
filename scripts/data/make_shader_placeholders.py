#!/usr/bin/env python3
"""Writes the shader sources of data/shader that the shader table names and that do not exist
yet: small shaders of the right interface (entries, vertex input, constant block) for the slots
whose effects are still to come. Existing files are never touched; run it after adding a row
to render/shaders/ShaderList.h.

Usage (from the repository root): scripts/data/make_shader_placeholders.py
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LIST = os.path.join(ROOT, 'render', 'shaders', 'ShaderList.h')
OUT = os.path.join(ROOT, 'data', 'shader')

ROW = re.compile(r'X\((\d+), (\w+), (\w+), (\w+), "([^"]*)", "([^"]*)", "([^"]*)", "([^"]*)", "([^"]*)", '
                 r'([\w|]+), (\d+), (\w+), (\w+), ([~\w]+), (-?\d+), (-?\d+)\)')

PLACEHOLDER = '''// {what}
#include "utils.h"
{includes}{defines}#include "{body}"
'''

COMPUTE = '''// {what}
RWTexture2D<float4> result : register(u0);

[numthreads(8, 8, 1)]
void CS(uint3 id : SV_DispatchThreadID)
{{
    result[id.xy] = float4(0, 0, 0, 0);
}}
'''

INCLUDE = '''// {what}
#ifndef {guard}
#define {guard}
#endif
'''


def write(name, text):
    path = os.path.join(OUT, name)
    if os.path.exists(path):
        return False
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)
    return True


def main():
    rows = ROW.findall(open(LIST, encoding='utf-8').read())
    if len(rows) != 166:
        print('expected 166 rows, found %d' % len(rows), file=sys.stderr)
        return 1
    made = 0
    for (slot, cls, kind, vin, source, compute, name, includes, defines, flags, size, ds, blend, mask,
         first, last) in rows:
        size = int(size)
        incs = [i for i in includes.split(';') if i]
        include_lines = ''.join('#include "%s"\n' % i for i in incs)
        what = 'Placeholder of %s (slot %s): the interface its effect will fill.' % (cls, slot)
        for inc in incs:
            guard = re.sub(r'\W', '_', inc).upper()
            made += write(inc, INCLUDE.format(what='Shared by %s and its family.' % cls, guard=guard))
        if compute:
            made += write(compute.split('\\')[-1], COMPUTE.format(what='Compute program of %s.' % cls))
        if not source or source.startswith('['):
            continue
        defines = ''
        if size:
            defines += '#define PLACEHOLDER_CONSTANTS %d\n' % (size // 16)
        if 'kSlotSecondPixel' in flags:
            defines += '#define PLACEHOLDER_SECOND_PIXEL\n'
        body = 'placeholdermesh.h' if vin == 'Mesh' else 'placeholderscreen.h'
        made += write(source.split('\\')[-1], PLACEHOLDER.format(what=what, includes=include_lines,
                                                                  defines=defines, body=body))
    print('%d files written' % made)
    return 0


sys.exit(main())

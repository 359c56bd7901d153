#!/usr/bin/env python3
"""Writes data/samples/*.swd and *.swh, the sample designs each design program copies into the
user's "Sample Landscapes" folder, with the program's own writer: runs the built
make-sample-designs and make-sample-photo-designs (the photo program's build of it; from the
build folder given, build-lean by default) off screen in a home of its own each. Run from the
repository root after building: python3 scripts/data/make_sample_designs.py [BUILD-FOLDER]"""
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SAMPLES = os.path.join(ROOT, 'data', 'samples')


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build-lean')
    os.makedirs(SAMPLES, exist_ok=True)
    for name in ('make-sample-designs', 'make-sample-photo-designs'):
        tool = os.path.join(build, 'bin', name)
        if not os.access(tool, os.X_OK):
            sys.exit('%s is not built in %s' % (name, build))
        write_samples(tool, build)


def write_samples(tool, build):
    with tempfile.TemporaryDirectory(prefix='sodwick-samples-') as home:
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, '.config'),
                   XDG_DATA_HOME=os.path.join(home, '.local', 'share'),
                   XDG_DOCUMENTS_DIR=os.path.join(home, 'Documents'), QT_QPA_PLATFORM='offscreen',
                   EGL_PLATFORM='surfaceless')
        # The tool finds the program's data beside itself, as the program does.
        subprocess.run([tool, SAMPLES], check=True, env=env, cwd=os.path.join(build, 'bin'))


if __name__ == '__main__':
    main()

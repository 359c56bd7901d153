#!/usr/bin/env bash
# Starts Sodwick Designer from the build tree, as a user starts it: the start-up windows first.
set -euo pipefail
cd "$(dirname "$0")/.."
program=build/bin/sodwick-designer
if [[ ! -x $program ]]; then
  echo "Sodwick Designer is not built: run 'make run' (or 'make build') first."
  exit 1
fi
# A platform chosen through QT_QPA_PLATFORM (offscreen, vnc, ...) needs no display of its own.
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]]; then
  echo "Sodwick Designer needs a display (DISPLAY or WAYLAND_DISPLAY is not set)."
  echo "Without one, run it on a virtual X server: xvfb-run -a $program"
  exit 1
fi
# The window's GL context and the off-screen device both use EGL.
export QT_XCB_GL_INTEGRATION=${QT_XCB_GL_INTEGRATION:-xcb_egl}
exec "$program" "$@"

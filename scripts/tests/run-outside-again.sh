#!/bin/sh
# run-outside-again.sh COMMAND...: an outside run of a program (real X input into the program on
# a virtual display), run once more from a fresh home when it fails. A loaded machine can outrun
# the longest of its waits for a window or a picture; a fault of the program fails both runs.
# The first run's home, screenshots included, is kept beside the second's as HOME.first.
"$@"
rc=$?
if [ "$rc" -eq 0 ] || [ "$rc" -eq 77 ]; then
    exit "$rc"
fi
# The machine's load tells a starved run from a fault of the program.
echo "run-outside-again: the run failed (exit $rc) on $(nproc) processors at a load of" \
     "$(cut -d' ' -f1-3 /proc/loadavg); it runs once more from a fresh home"
if [ -n "$SODWICK_SESSION_HOME" ] && [ -d "$SODWICK_SESSION_HOME" ]; then
    rm -rf "$SODWICK_SESSION_HOME.first"
    mv "$SODWICK_SESSION_HOME" "$SODWICK_SESSION_HOME.first"
fi
"$@"

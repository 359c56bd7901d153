#!/bin/sh
# Runs a test as a user without root rights: root ignores the modes of files and folders, so a
# case about folders the user may not write means nothing as root. Started as root, the command
# runs as nobody (setpriv); otherwise as it is. Exit code 77 (skipped) when the switch is not
# permitted here.
if [ "$(id -u)" != 0 ]; then
  exec "$@"
fi
if ! command -v setpriv >/dev/null 2>&1 || ! setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
  echo "SKIPPED: cannot run as an unprivileged user here (setpriv missing or not permitted)"
  exit 77
fi
# The user needs a folder of its own for its temporary files.
scratch=$(mktemp -d) || exit 2
chown 65534:65534 "$scratch"
trap 'rm -rf "$scratch"' EXIT
TMPDIR=$scratch setpriv --reuid=65534 --regid=65534 --clear-groups "$@"

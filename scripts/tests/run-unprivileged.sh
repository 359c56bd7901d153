#!/bin/sh
# Runs a test bound by the modes of files and folders as any user is: root ignores them (its
# capabilities CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER...), so a case about folders the
# user may not write means nothing as root. Started as root, the command runs with no capability
# at all (setpriv empties the bounding set, so its exec gains none): it keeps its user id, and so
# reads its own build wherever that lies, even below a folder only root may enter, while its
# read-only folders refuse it as they refuse any user. Otherwise it runs as it is. Exit code 77
# (skipped) when dropping the capabilities is not permitted here.
if [ "$(id -u)" != 0 ]; then
  exec "$@"
fi
drop="--inh-caps=-all --bounding-set=-all"
# shellcheck disable=SC2086
if ! command -v setpriv >/dev/null 2>&1 || ! setpriv $drop true 2>/dev/null; then
  echo "SKIPPED: cannot drop root's capabilities here (setpriv missing or not permitted)"
  exit 77
fi
# shellcheck disable=SC2086
exec setpriv $drop "$@"

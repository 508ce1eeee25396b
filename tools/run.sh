#!/usr/bin/env bash
# Sets up, builds and starts the course. Options are passed to wetterkurs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/build.sh" >/dev/null
# The console, and the program's version and usage, need no display.
headless=0
for a in "$@"; do
  case "$a" in --headless | --version | --help | -h) headless=1 ;; esac
done
if [ $headless -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "wetterkurs: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "Run it on a desktop, or use the headless console: tools/run.sh --headless" >&2
  exit 1
fi
exec "${BUILD_DIR:-$root/build}/wetterkurs" "$@"

#!/usr/bin/env bash
# Without any display the window command says so, points to --headless and
# starts nothing.
source "$(dirname "$0")/lib.bash"
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$WK" --storage "$TMP/store" >"$TMP/out" 2>"$TMP/err"
status=$?
set -e
[ "$status" -ne 0 ] || { echo "expected a failing exit status" >&2; exit 1; }
grep -qi "display" "$TMP/err" || { echo "the message does not mention the display:" >&2; cat "$TMP/err" >&2; exit 1; }
grep -q -- "--headless" "$TMP/err" || { echo "the message does not point to --headless:" >&2; cat "$TMP/err" >&2; exit 1; }
[ ! -e "$TMP/store" ] || { echo "the course started all the same" >&2; exit 1; }
echo "window without display: ok"

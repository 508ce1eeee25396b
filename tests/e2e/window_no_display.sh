#!/usr/bin/env bash
# Without any display, or with one that does not answer, the window command
# says so, points to --headless and starts nothing; it ends with an error
# status of its own, not with Qt's abort().
source "$(dirname "$0")/lib.bash"
# A display number that no server holds.
absent=":$(( 900 + RANDOM % 90 ))"
while [ -e "/tmp/.X11-unix/X${absent#:}" ]; do absent=":$(( 900 + RANDOM % 90 ))"; done
for display in "" "$absent"; do
  rm -rf "$TMP/store"
  set +e
  if [ -z "$display" ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$WK" --storage "$TMP/store" >"$TMP/out" 2>"$TMP/err"
  else
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$WK" --storage "$TMP/store" >"$TMP/out" 2>"$TMP/err"
  fi
  status=$?
  set -e
  what="display '${display}'"
  [ "$status" = 2 ] || { echo "$what: expected exit status 2, got $status" >&2; cat "$TMP/err" >&2; exit 1; }
  grep -qi "display" "$TMP/err" || { echo "$what: the message does not mention the display:" >&2; cat "$TMP/err" >&2; exit 1; }
  grep -q -- "--headless" "$TMP/err" || { echo "$what: the message does not point to --headless:" >&2; cat "$TMP/err" >&2; exit 1; }
  [ ! -e "$TMP/store" ] || { echo "$what: the course started all the same" >&2; exit 1; }
done
echo "window without display: ok"

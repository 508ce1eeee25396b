#!/usr/bin/env bash
# --frames N ends the window run after its N-th painted frame, on the
# offscreen platform; the storage folder is made where it was missing.
source "$(dirname "$0")/lib.bash"
store="$TMP/not/yet/there"
QT_QPA_PLATFORM=offscreen timeout 60 "$WK" --frames 5 --trace --storage "$store" --content "$SRC/course" \
  >"$TMP/out" 2>"$TMP/err" || { echo "the window run failed:" >&2; cat "$TMP/err" >&2; exit 1; }
grep -qx "page 1000" "$TMP/out" || { echo "page 1000 was not traced" >&2; cat "$TMP/out" >&2; exit 1; }
[ -s "$store/WorkState.dat" ] || { echo "no progress file in the new storage folder" >&2; exit 1; }
echo "window frames: ok"

#!/usr/bin/env bash
# A program whose media module is missing still opens and runs the course:
# it says once why there is no sound, and the narrations run on their
# silent clocks.
source "$(dirname "$0")/lib.bash"
mkdir -p "$TMP/bin"
cp "$WK" "$TMP/bin/wetterkurs"
status=0
QT_QPA_PLATFORM=offscreen timeout 4 "$TMP/bin/wetterkurs" --trace --storage "$TMP/store" --content "$SRC/course" \
  >"$TMP/out" 2>"$TMP/err" || status=$?
[ "$status" = 124 ] || { echo "the window run ended early with status $status:" >&2; cat "$TMP/err" >&2; exit 1; }
grep -qx "page 1000" "$TMP/out" || { echo "page 1000 was not traced" >&2; cat "$TMP/out" >&2; exit 1; }
lines=$(grep -c "libwk_media.so" "$TMP/err" || true)
[ "$lines" = 1 ] || { echo "expected one line naming the missing module, got $lines:" >&2; cat "$TMP/err" >&2; exit 1; }
grep -q "narrations run silently" "$TMP/err" || { echo "the silent clocks were not announced" >&2; exit 1; }
echo "window without media module: ok"

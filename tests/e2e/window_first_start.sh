#!/usr/bin/env bash
# The course in a real window under Xvfb: on empty storage it opens on page
# 1000; a key ends the narration, a click on NEXT's place leads on to the
# main menu, and --trace tells both pages.
source "$(dirname "$0")/lib.bash"
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "window test needs $tool (tools/setup.sh installs it)" >&2; exit 1; }
done
out="$TMP/trace.txt"

cat >"$TMP/drive.sh" <<'DRIVE'
set -euo pipefail
WK="$1"; SRC="$2"; store="$3"; out="$4"
unset QT_QPA_PLATFORM
"$WK" --trace --storage "$store" --content "$SRC/course" >"$out" 2>"$out.err" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

alive() { kill -0 "$pid" 2>/dev/null || { echo "wetterkurs ended early:" >&2; cat "$out.err" >&2; exit 1; }; }
traced() { grep -qx "page $1" "$out"; }
wait_for_page() {
  for _ in $(seq 1 200); do
    traced "$1" && return 0
    alive
    sleep 0.1
  done
  echo "page $1 was not traced; trace:" >&2
  cat "$out" >&2
  exit 1
}

wait_for_page 1000
wid="$(xdotool search --sync --onlyvisible --name '^Wetterkurs$' | head -n 1)"
xdotool windowfocus "$wid" 2>/dev/null || true
xdotool mousemove --window "$wid" 500 400
sleep 0.5
xdotool key space
# NEXT shows once the page is free; until then a click there meets the
# footer and does nothing, so try again for a while.
for _ in $(seq 1 30); do
  sleep 0.5
  xdotool mousemove --window "$wid" 981 744 click 1
  traced 0500 && break
  alive
done
wait_for_page 0500
DRIVE

xvfb-run -a -s "-screen 0 1280x1024x24" bash "$TMP/drive.sh" "$WK" "$SRC" "$TMP/store" "$out"
[ "$(head -n 1 "$out")" = "page 1000" ] || { echo "the first page traced was not 1000" >&2; cat "$out" >&2; exit 1; }
[ -s "$TMP/store/WorkState.dat" ] || { echo "no progress file was written" >&2; exit 1; }
echo "window first start: ok"

#!/usr/bin/env bash
# A window and a headless copy of the course on one storage folder: the
# window opens on page 1000, the console then shows three lesson pages, and
# the window's next page change must keep them. A fresh start shows the
# pages of both.
source "$(dirname "$0")/lib.bash"
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "window test needs $tool (tools/setup.sh installs it)" >&2; exit 1; }
done
store="$TMP/store"
mkdir -p "$store"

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
# The other copy's page changes, while the window stays on page 1000.
printf 'jump 2100\njump 2110\njump 3100\nstate\n' |
  "$WK" --headless --storage "$store" --content "$SRC/course" >"$out.console" 2>"$out.console.err"
wid="$(xdotool search --sync --onlyvisible --name '^Wetterkurs$' | head -n 1)"
xdotool windowfocus "$wid" 2>/dev/null || true
xdotool mousemove --window "$wid" 500 400
sleep 0.5
xdotool key space
for _ in $(seq 1 30); do
  sleep 0.5
  xdotool mousemove --window "$wid" 981 744 click 1
  traced 0500 && break
  alive
done
wait_for_page 0500
sleep 0.5
DRIVE

out="$TMP/trace.txt"
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$TMP/drive.sh" "$WK" "$SRC" "$store" "$out"
! grep -q "cannot" "$out.err" "$out.console.err" || fail "a copy could not save" "$out.err" "$out.console.err"
echo state | run_console "$TMP/fresh.out" --storage "$store"
python3 - "$TMP/fresh.out" "$out.console" <<'PY' || fail "the window undid the console's progress" "$store/WorkState.dat"
import json, sys
lines = lambda path: [json.loads(l) for l in open(path) if l.startswith("{")]
fresh, console = lines(sys.argv[1])[-1], lines(sys.argv[2])[-1]
shown = [i for i, c in enumerate(console["statuses"]) if c == "9"]
assert all(fresh["statuses"][i] == "9" for i in shown), (console["statuses"], fresh["statuses"])
assert fresh["statuses"][fresh["currentIndex"]] == "9", "the window's main menu"
PY
echo "window shared storage: ok"

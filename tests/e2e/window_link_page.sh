#!/usr/bin/env bash
# A link page in the real window (Xvfb): a click on its link hands the
# document's address to the desktop's opener (here the stub from lib.bash,
# never a browser), once, and the course stays on the page.
source "$(dirname "$0")/lib.bash"
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "window link test needs $tool (tools/setup.sh installs it)" >&2; exit 1; }
done
# A learner who last stood on page 7210: the main menu offers to go on there.
"$WK" --headless --storage "$TMP/store" --content "$SRC/course" >/dev/null <<'CMD'
jump 0500
jump 7210
CMD

drive_script "$TMP/drive.sh" <<'DRIVE'
set -euo pipefail
WK="$1"; SRC="$2"; store="$3"; out="$4"; opened="$5"
unset QT_QPA_PLATFORM
"$WK" --trace --storage "$store" --content "$SRC/course" >"$out" 2>"$out.err" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
resume_window 7210 "$out"
# The link's centre (its bounds on the page: 300,600 420x60).
for _ in $(seq 1 20); do
  xdotool mousemove --window "$wid" 510 630 click 1
  sleep 0.3
  [ -s "$opened" ] && break
done
sleep 0.5
kill -0 "$pid" 2>/dev/null || { echo "wetterkurs ended after the click" >&2; cat "$out.err" >&2; exit 1; }
DRIVE

xvfb-run -a -s "-screen 0 1280x1024x24" bash "$TMP/drive.sh" "$WK" "$SRC" "$TMP/store" "$TMP/out" "$OPENED"
[ -s "$OPENED" ] || fail "the link opened nothing" "$TMP/out" "$TMP/out.err"
[ "$(cat "$OPENED")" = "https://media.wetterkurs.de/norsavi/Checkliste_Wetter.html" ] ||
  fail "the opener was not given the document's address once:" "$OPENED"
[ "$(tail -n 1 "$TMP/out")" = "page 7210" ] || fail "the course left page 7210:" "$TMP/out"
echo "window link page: ok"

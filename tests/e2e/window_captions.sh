#!/usr/bin/env bash
# Captions and line breaks in the real window (Xvfb): the key C shows the
# strip with the narration's text over the bar and takes it away again, the
# choice is kept over a restart of the window, and the window lays the page
# out line for line as the headless console's snapshot does.
source "$(dirname "$0")/lib.bash"
for tool in xvfb-run xdotool import convert compare; do
  command -v "$tool" >/dev/null || { echo "window captions test needs $tool" >&2; exit 1; }
done
# A learner who last stood on page 4120: the main menu offers to go on there.
"$WK" --headless --storage "$TMP/store" --content "$SRC/course" >/dev/null <<'CMD'
jump 0500
jump 4120
CMD
# The headless picture of 4120 between its first and second cue.
first="$("$(dirname "$WK")/wk_media_manifest" | awk '$1 == "Audios/4120.mp3" { print $3 }')"
"$WK" --headless --storage "$TMP/headless" --content "$SRC/course" >/dev/null <<CMD
jump 4120
advance $((first + 1500))
snap $TMP/headless.png
CMD

drive_script "$TMP/drive.sh" <<'DRIVE'
set -euo pipefail
WK="$1"; src="$2"; store="$3"; out="$4"; shots="$5"; first="$6"
unset QT_QPA_PLATFORM
# Opens the window, goes on to 4120 and waits for its first step.
open_4120() {
  "$WK" --trace --storage "$store" --content "$src/course" >"$out" 2>>"$out.err" &
  pid=$!
  resume_window 4120 "$out"
  sleep "$(awk -v ms="$first" 'BEGIN { print ms / 1000 + 1.2 }')"
  xdotool mousemove --window "$wid" 500 300
}
shut() { kill "$pid"; wait "$pid" 2>/dev/null || true; }
open_4120
import -window "$wid" "$shots/off.png"
xdotool key --window "$wid" c
sleep 0.4
import -window "$wid" "$shots/on.png"
shut
cp "$store/Settings.dat" "$shots/kept.txt"
# Started again, the captions are still on; C takes them away.
open_4120
import -window "$wid" "$shots/kept.png"
xdotool key --window "$wid" c
sleep 0.4
import -window "$wid" "$shots/away.png"
shut
DRIVE

mkdir -p "$TMP/shots"
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$TMP/drive.sh" "$WK" "$SRC" "$TMP/store" "$TMP/out" "$TMP/shots" "$first" ||
  fail "the window could not be driven" "$TMP/out" "$TMP/out.err"
# The strip's band, a dark slate, under the middle of its text line.
dark() {
  local v
  v="$(convert "$TMP/shots/$1.png" -format "%[fx:int(255*p{512,712}.r)] %[fx:int(255*p{512,712}.g)]" info:)"
  [ "${v% *}" -lt 80 ] && [ "${v#* }" -lt 90 ]
}
dark off && fail "a caption strip although captions are off" "$TMP/out.err"
dark on || fail "no caption strip after the key C" "$TMP/out.err"
[ "$(cat "$TMP/shots/kept.txt")" = "captions on" ] || fail "the choice was not kept: $(cat "$TMP/shots/kept.txt")"
dark kept || fail "the captions were not on again after a restart" "$TMP/out.err"
dark away && fail "the strip stayed after the key C" "$TMP/out.err"
[ "$(cat "$TMP/store/Settings.dat")" = "captions off" ] || fail "switching off was not kept"

# The page's texts (title, code and the first step's paragraph) stand in
# the window where and as the headless console draws them.
region=440x140+30+60
convert "$TMP/shots/off.png" -crop "$region" +repage "$TMP/window_text.png"
convert "$TMP/headless.png" -crop "$region" +repage "$TMP/headless_text.png"
diff="$(compare -metric AE -fuzz 12% "$TMP/window_text.png" "$TMP/headless_text.png" null: 2>&1 || true)"
[ "${diff%% *}" -lt 200 ] 2>/dev/null ||
  fail "the window breaks the page's lines otherwise than the headless console: $diff pixels differ"
echo "window captions: ok"

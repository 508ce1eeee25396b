#!/usr/bin/env bash
# An introductory film in the real window (Xvfb): a 4:3 film, green in its
# first second and red in its second, stands centred at its own proportions
# with black bars beside it, no page title over it, and at its end the last
# (red) picture stays; nothing complains on standard error.
source "$(dirname "$0")/lib.bash"
for tool in xvfb-run xdotool ffmpeg import convert; do
  command -v "$tool" >/dev/null || { echo "window film test needs $tool" >&2; exit 1; }
done
content="$TMP/content"
mkdir -p "$content/Videos"
ln -s "$SRC/course/Audios" "$content/Audios"
for f in "$SRC"/course/Videos/*.flv; do
  [ "$(basename "$f")" = 2000.flv ] || ln -s "$f" "$content/Videos/"
done
ffmpeg -nostdin -hide_banner -loglevel error -f lavfi -i color=c=green:s=160x120:r=25:d=1 \
  -f lavfi -i color=c=red:s=160x120:r=25:d=1 -filter_complex "[0][1]concat=n=2:v=1" -c:v flv -q:v 2 \
  "$content/Videos/2000.flv"
# A learner who last stood on page 2000: the main menu offers to go on there.
"$WK" --headless --storage "$TMP/store" --content "$content" >/dev/null <<'CMD'
jump 0500
jump 2000
CMD

drive_script "$TMP/drive.sh" <<'DRIVE'
set -euo pipefail
WK="$1"; content="$2"; store="$3"; out="$4"; shot="$5"
unset QT_QPA_PLATFORM
"$WK" --trace --storage "$store" --content "$content" >"$out" 2>"$out.err" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
resume_window 2000 "$out"
# Two seconds of film, and time to load it.
sleep 4
xdotool mousemove --window "$wid" 500 740
import -window "$wid" "$shot"
DRIVE

xvfb-run -a -s "-screen 0 1280x1024x24" bash "$TMP/drive.sh" "$WK" "$content" "$TMP/store" "$TMP/out" "$TMP/shot.png"
pixel() { convert "$TMP/shot.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:; }
fail() { echo "$1" >&2; cat "$TMP/out.err" >&2; exit 1; }
near() { # near R,G,B R,G,B
  python3 - "$1" "$2" <<'PY'
import sys
a, b = ([int(v) for v in x.split(",")] for x in sys.argv[1:3])
sys.exit(0 if all(abs(p - q) <= 40 for p, q in zip(a, b)) else 1)
PY
}
# The film's area: x 64 … 960 (896 × 672 at 4:3) below the 50-pixel header.
near "$(pixel 512 400)" 255,0,0 || fail "the film's last picture is not shown at its end: $(pixel 512 400)"
near "$(pixel 70 700)" 255,0,0 || fail "the film does not reach its left edge at x 64: $(pixel 70 700)"
near "$(pixel 30 400)" 0,0,0 || fail "no black bar beside the film: $(pixel 30 400)"
near "$(pixel 1000 400)" 0,0,0 || fail "no black bar beside the film: $(pixel 1000 400)"
# Where a page shows its title and "Seite …": the film alone.
least=$(convert "$TMP/shot.png" -crop 300x50+70+60 -format "%[fx:int(255*minima.r)]" info:)
[ "$least" -gt 180 ] || fail "something is painted over the film where the page title stands (red down to $least)"
if grep -q "CRITICAL" "$TMP/out.err"; then fail "standard error has a critical message"; fi
echo "window film page: ok"

#!/usr/bin/env bash
# The introductory films: only HALT while the film runs, its end frees the
# page and the last picture stays; HALT pauses where the film is; a page left
# mid-film closes the stream, whose end then frees nothing. Without its file
# the page is freed at once, with one line on standard error.
source "$(dirname "$0")/lib.bash"
run_console "$TMP/a.out" --storage "$TMP/a" <<'CMD'
jump 0500
jump 2000
state
press MENU
state
advance 10100
state
jump 3000
advance 4000
press HALT
state
advance 3000
state
jump 2000
advance 3000
jump 4530
advance 12000
state
CMD
check "$TMP/a.out" 1 's["buttons"] == ["navHALT"] and len(s["films"]) == 1'
check "$TMP/a.out" 1 's["films"][0]["file"] == "Videos/2000.flv" and s["films"][0]["volume"] == 1 and s["films"][0]["visible"]'
check "$TMP/a.out" 2 's["clipPage"] == "2000" and s["buttons"] == ["navHALT"]'
check "$TMP/a.out" 3 's["buttons"] == ["navINFO", "navMENU", "navPREV", "navREDO", "navNEXT"]'
check "$TMP/a.out" 3 's["films"][0]["position"] == 10000 and s["films"][0]["visible"] and not s["films"][0]["playing"]'
check "$TMP/a.out" 4 'len(s["films"]) == 1 and s["films"][0]["file"] == "Videos/3000.flv"'
check "$TMP/a.out" 4 'abs(s["films"][0]["position"] - 4000) < 50 and not s["films"][0]["playing"]'
check "$TMP/a.out" 4 's["buttons"] == ["navINFO", "navMENU", "navPREV", "navREDO", "navNEXT"]'
python3 - "$TMP/a.out" <<'PY'
import json, sys
s = [json.loads(l) for l in open(sys.argv[1]) if l.startswith('{')]
assert s[3]["films"][0]["position"] == s[4]["films"][0]["position"], "a halted film moved on"
PY
check "$TMP/a.out" 6 's["clipPage"] == "4530" and s["films"] == [] and s["buttons"] == ["navHALT"]'

# The same course without the film of chapter 3.
content="$TMP/content"
mkdir -p "$content/Videos"
ln -s "$SRC/course/Audios" "$content/Audios"
for f in "$SRC"/course/Videos/*.flv; do
  [ "$(basename "$f")" = 3000.flv ] || ln -s "$f" "$content/Videos/"
done
"$WK" --headless --content "$content" --storage "$TMP/b" >"$TMP/b.out" 2>"$TMP/b.err" <<'CMD'
jump 0500
jump 3000
advance 100
state
jump 0500
jump 3000
advance 100
state
CMD
check "$TMP/b.out" 1 's["clipPage"] == "3000" and s["buttons"] == ["navINFO", "navMENU", "navPREV", "navREDO", "navNEXT"]'
check "$TMP/b.out" 2 's["buttons"] == ["navINFO", "navMENU", "navPREV", "navREDO", "navNEXT"]'
lines=$(grep -c . "$TMP/b.err" || true)
named=$(grep -c '3000\.flv' "$TMP/b.err" || true)
if [ "$lines" != 1 ] || [ "$named" != 1 ]; then
  echo "expected one line naming 3000.flv on standard error, got:" >&2
  cat "$TMP/b.err" >&2
  exit 1
fi
echo "lesson film page: ok"

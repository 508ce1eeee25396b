#!/usr/bin/env bash
# The two gap texts through the headless console, each once wrong then right
# and once right at the first try: the marks, every box's text, the narration,
# NEXT and the page's work state.
source "$(dirname "$0")/lib.bash"

cmds="$TMP/cmds"
: >"$cmds"
line=0
emit() {
  echo "$1" >>"$cmds"
  case "$1" in state | find*) line=$((line + 1)) ;; esac
}
choose() { # GAP LINE
  emit "click movie/action/field$1Box/btn"
  emit "click movie/action/combo/items/$2"
}
# A state line, then the six boxes' texts, then the six marks; the variable
# named $1 keeps the number of the state line.
snapshot() {
  emit state
  printf -v "$1" '%s' "$line"
  for g in 1 2 3 4 5 6; do emit "find movie/action/field${g}Box/txt"; done
  for g in 1 2 3 4 5 6; do emit "find movie/action/signEval$g"; done
}

# 6520: gap 1 wrong, mended with the keys, then right at once on a new visit.
emit "jump 6520"
emit "advance 100"
choose 1 1
for pair in "2 3" "3 5" "4 4" "5 1" "6 6"; do choose $pair; done
snapshot a1
emit "press NEXT"
snapshot a2
emit settle
emit "click movie/action/field1Box/btn"
emit "key 40"
emit "tap 995 580"
snapshot a3
emit "find movie/action/combo"
a3list=$line
emit "press NEXT"
snapshot a4
emit settle
emit state
a5=$line
emit "find movie/action"
a5clip=$line
emit "jump 0500"
emit "jump 6520"
emit "advance 100"
snapshot b0
for pair in "1 2" "2 3" "3 5" "4 4" "5 1" "6 6"; do choose $pair; done
emit "press NEXT"
snapshot b1
emit settle
emit state
b2=$line

# 7300: gap 5 wrong, mended by typing its first letter, then right at once.
emit "jump 7300"
emit "advance 100"
for pair in "1 3" "2 2" "3 5" "4 2" "5 1" "6 2"; do choose $pair; done
snapshot c1
emit "press NEXT"
snapshot c2
emit settle
emit "click movie/action/field5Box/btn"
emit "key 104"
emit "key 13"
snapshot c3
emit "press NEXT"
snapshot c4
emit settle
emit state
c5=$line
emit "find movie/action"
c5clip=$line
emit "jump 0500"
emit "jump 7300"
emit "advance 100"
snapshot d0
for pair in "1 3" "2 2" "3 5" "4 2" "5 4" "6 2"; do choose $pair; done
emit "press NEXT"
snapshot d1
emit settle
emit state
d2=$line
emit quit

if ! run_console "$TMP/out" --storage "$TMP/store" <"$cmds" || [ -s "$TMP/out.err" ]; then
  cat "$TMP/out.err" >&2
  exit 1
fi

# The checks are gathered and run in one go: LINE and a python expression
# on `s`, the JSON object on that line, as lib.bash's check takes them.
expect() { printf '%s\t%s\n' "$1" "$2" >>"$TMP/checks"; }
run_checks() {
  python3 - "$TMP/out" "$TMP/checks" <<'PY'
import json, sys
objs = [json.loads(l) for l in open(sys.argv[1], encoding="utf-8") if l.startswith("{")]
failed = 0
for entry in open(sys.argv[2], encoding="utf-8"):
    line, expr = entry.rstrip("\n").split("\t", 1)
    s = objs[int(line) - 1]
    if not eval(expr):
        failed += 1
        print(f"FAILED on JSON line {line}: {expr}\n{json.dumps(s, ensure_ascii=False)}", file=sys.stderr)
sys.exit(1 if failed else 0)
PY
}

# texts AT "a" "b" ...: the six boxes after the state line AT show these.
texts() {
  local at=$1
  shift
  local g=1
  for t in "$@"; do
    expect $((at + g)) "s['text'] == '$t'"
    g=$((g + 1))
  done
}
# marks AT "OK" "NOK" "" ...: the six marks after the state line AT.
marks() {
  local at=$1
  shift
  local g=1
  for m in "$@"; do
    expect $((at + 6 + g)) "s['exists'] and s['label'] == '$m'"
    g=$((g + 1))
  done
}
next_on='"navNEXT" in s["buttons"]'
next_off='"navNEXT" not in s["buttons"]'
row() { echo "s['statuses'][s['currentIndex']] == '$1'"; }

W6520=(Westlage Azorenhoch Islandtief Ostlage Föhn Hochdrucklage)
ALL_OK=(OK OK OK OK OK OK)
NONE=("" "" "" "" "" "")

expect "$a1" 's["clipPage"] == "6520" and s["narration"]["id"] == "6520" and s["narration"]["playing"]'
expect "$a1" "$next_on and $(row 1)"
texts "$a1" Föhn Azorenhoch Islandtief Ostlage Föhn Hochdrucklage
marks "$a1" "${NONE[@]}"
expect "$a2" "s['narration']['id'] == 'retry' and $next_off and $(row 1)"
marks "$a2" NOK OK OK OK OK OK
texts "$a2" Föhn Azorenhoch Islandtief Ostlage Föhn Hochdrucklage
expect "$a3" "$next_on"
texts "$a3" "${W6520[@]}"
marks "$a3" "${NONE[@]}"
expect "$a3list" 'not s["exists"]'
expect "$a4" "s['narration']['id'] == 'correct' and $next_off and $(row 9)"
marks "$a4" "${ALL_OK[@]}"
texts "$a4" "${W6520[@]}"
expect "$a5" "$next_on and $(row 9)"
expect "$a5clip" 's["frame"] == 5'
texts "$b0" "?" "?" "?" "?" "?" "?"
marks "$b0" "${NONE[@]}"
expect "$b0" "$next_off and $(row 9) and s['narration']['id'] == '6520'"
expect "$b1" "s['narration']['id'] == 'correct' and $(row 9)"
marks "$b1" "${ALL_OK[@]}"
texts "$b1" "${W6520[@]}"
expect "$b2" "$next_on"

W7300=(Kaltfront Warmfront Okklusion Isobaren Hoch stark)
expect "$c1" 's["clipPage"] == "7300" and s["narration"]["id"] == "7300"'
expect "$c1" "$next_on and $(row 1)"
texts "$c1" Kaltfront Warmfront Okklusion Isobaren Tief stark
expect "$c2" "s['narration']['id'] == 'retry' and $next_off and $(row 1)"
marks "$c2" OK OK OK OK NOK OK
expect "$c3" "$next_on"
texts "$c3" "${W7300[@]}"
marks "$c3" "${NONE[@]}"
expect "$c4" "s['narration']['id'] == 'correct' and $next_off and $(row 9)"
marks "$c4" "${ALL_OK[@]}"
texts "$c4" "${W7300[@]}"
expect "$c5" "$next_on"
expect "$c5clip" 's["frame"] == 2'
texts "$d0" "?" "?" "?" "?" "?" "?"
expect "$d0" "$(row 9)"
expect "$d1" "s['narration']['id'] == 'correct'"
marks "$d1" "${ALL_OK[@]}"
texts "$d1" "${W7300[@]}"
expect "$d2" "$next_on and $(row 9)"
run_checks
echo "pulldown: ok"

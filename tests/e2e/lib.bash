# Shared helpers for the end-to-end scripts: run the headless console on a
# script and check fields of its JSON lines.
set -euo pipefail
WK="$1"
SRC="$2"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
# A link that the window opens goes to this stub, never to a browser: the
# desktop's opener (xdg-open, or $BROWSER where there is none) notes the
# address in $OPENED.
OPENED="$TMP/opened.txt"
mkdir -p "$TMP/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$OPENED" >"$TMP/bin/xdg-open"
chmod +x "$TMP/bin/xdg-open"
export PATH="$TMP/bin:$PATH" BROWSER="$TMP/bin/xdg-open" DEFAULT_BROWSER="$TMP/bin/xdg-open"

# fail MESSAGE [FILE...]: ends the script with MESSAGE and the files that
# show why.
fail() {
  echo "$1" >&2
  shift
  local f
  for f in "$@"; do
    if [ -n "$f" ]; then cat "$f" >&2; fi
  done
  exit 1
}

# run_console OUTFILE [options...] < script
run_console() {
  local out="$1"
  shift
  "$WK" --headless --content "$SRC/course" "$@" >"$out" 2>"$out.err"
}

# check OUTFILE LINE_NO PYTHON_EXPR — evaluates EXPR with `s` bound to the
# JSON object on line LINE_NO (1-based) of the output's JSON lines.
check() {
  python3 - "$1" "$2" "$3" <<'PY'
import json, sys
path, line, expr = sys.argv[1], int(sys.argv[2]), sys.argv[3]
objs = [json.loads(l) for l in open(path) if l.startswith('{')]
s = objs[line - 1]
if not eval(expr):
    print(f"FAILED on JSON line {line}: {expr}\n{json.dumps(s)}", file=sys.stderr)
    sys.exit(1)
PY
}

# resume_window CODE OUT: with the window started on progress whose last
# page is CODE, its --trace output in OUT, waits for the main menu, taps
# the resume offer until CODE shows, and sets `wid` to the window.
resume_window() {
  local code="$1" out="$2"
  for _ in $(seq 1 100); do grep -qx "page 0500" "$out" && break; sleep 0.1; done
  wid="$(xdotool search --sync --onlyvisible --name '^Wetterkurs$' | head -n 1)"
  sleep 0.5
  for _ in $(seq 1 20); do
    xdotool mousemove --window "$wid" 320 686 click 1
    sleep 0.3
    grep -qx "page $code" "$out" && break
  done
  grep -qx "page $code" "$out" || fail "the resume offer did not lead to page $code" "$out"
}

# drive_script FILE < SCRIPT: writes SCRIPT, to be run in a shell of its
# own under xvfb-run, with fail and resume_window defined before it.
drive_script() {
  { declare -f fail resume_window; cat; } >"$1"
}

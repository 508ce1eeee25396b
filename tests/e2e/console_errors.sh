#!/usr/bin/env bash
# A line the console cannot run stops the script with "error: line N: …"
# and exit status 1, promptly: a mistyped figure must not keep it busy.
source "$(dirname "$0")/lib.bash"
while IFS='|' read -r script expected; do
  status=0
  printf "$script" | timeout 20 "$WK" --headless --storage "$TMP/store" --content "$SRC/course" \
    >"$TMP/out" 2>"$TMP/err" || status=$?
  [ "$status" = 1 ] || { echo "'$script': exit status $status, expected 1" >&2; cat "$TMP/err" >&2; exit 1; }
  grep -qxF "$expected" "$TMP/err" || { echo "'$script': expected '$expected', got:" >&2; cat "$TMP/err" >&2; exit 1; }
done <<'CASES'
frobnicate\n|error: line 1: unknown command 'frobnicate'
state\nadvance abc\n|error: line 2: usage: advance MS (at most a day)
advance -5\n|error: line 1: usage: advance MS (at most a day)
advance 1e12\n|error: line 1: usage: advance MS (at most a day)
settle 86400001\n|error: line 1: usage: settle [MAX_MS] (at most a day)
jump\n|error: line 1: usage: jump CODE
CASES
echo "console errors: ok"

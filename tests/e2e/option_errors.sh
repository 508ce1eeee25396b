#!/usr/bin/env bash
# A program option whose figure does not read whole and strictly is a usage
# error with exit status 2, before anything starts: never a silent default.
# So is a script that cannot be read, on standard input as well: a folder
# there would otherwise run no commands silently.
source "$(dirname "$0")/lib.bash"
frames='wetterkurs: --frames takes a whole number from 1 to 1000000000, such as 60'
window='wetterkurs: --window takes WIDTHxHEIGHT, such as 1024x768'
mkdir "$TMP/folder"
# OPTION|VALUE|EXPECTED[|STANDARD INPUT]; no option: none given, and standard
# input is /dev/null unless named.
while IFS='|' read -r option value expected input; do
  status=0
  args=()
  [ -z "$option" ] || args=("$option" "$value")
  # --headless: a figure that slipped through must not open a window.
  timeout 20 "$WK" --headless --storage "$TMP/store" "${args[@]}" <"${input:-/dev/null}" >"$TMP/out" 2>"$TMP/err" ||
    status=$?
  what="${option:+$option '$value'}${input:+ < $input}"
  [ "$status" = 2 ] || { echo "$what: exit status $status, expected 2" >&2; cat "$TMP/err" >&2; exit 1; }
  grep -qxF "$expected" "$TMP/err" ||
    { echo "$what: expected '$expected', got:" >&2; cat "$TMP/err" >&2; exit 1; }
done <<CASES
--frames|abc|$frames
--frames|-5|$frames
--frames|0|$frames
--frames||$frames
--frames|0x10|$frames
--frames|10abc|$frames
--frames|1e3|$frames
--frames|+5|$frames
--frames| 5|$frames
--frames|1000000001|$frames
--frames|99999999999999999999999|$frames
--window|0x768|$window
--window|1024x0|$window
--window|16385x768|$window
--window|1e3x768|$window
--window|0x10x768|$window
--window|1024x768abc|$window
--window|-1024x768|$window
--window| 1024x768|$window
--window|1024|$window
--window||$window
--script|$TMP/folder|wetterkurs: cannot read script $TMP/folder: it is a folder
--script|$TMP/none|wetterkurs: cannot read script $TMP/none
||wetterkurs: standard input is a folder, not a script|$TMP/folder
CASES

# The edges that are still taken.
echo quit | "$WK" --headless --storage "$TMP/store" --window 16384x1 --frames 1000000000
echo "option errors: ok"

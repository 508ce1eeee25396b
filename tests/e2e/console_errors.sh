#!/usr/bin/env bash
# A line the console cannot run stops the script with "error: line N: …"
# and exit status 1, promptly: a mistyped figure must not keep it busy.
source "$(dirname "$0")/lib.bash"
monkey='usage: monkey N [SEED] (N from 0 to 100000000, SEED from 0 to 2^64 - 1)'
resize='usage: resize W H (whole pixels, 0 to 16384 each)'
while IFS='|' read -r script expected; do
  status=0
  printf "$script" | timeout 20 "$WK" --headless --storage "$TMP/store" --content "$SRC/course" \
    >"$TMP/out" 2>"$TMP/err" || status=$?
  [ "$status" = 1 ] || { echo "'$script': exit status $status, expected 1" >&2; cat "$TMP/err" >&2; exit 1; }
  grep -qxF "$expected" "$TMP/err" && [ "$(wc -l <"$TMP/err")" = 1 ] ||
    { echo "'$script': expected just '$expected', got:" >&2; cat "$TMP/err" >&2; exit 1; }
done <<CASES
frobnicate\n|error: line 1: unknown command 'frobnicate'
state\nadvance abc\n|error: line 2: usage: advance MS (at most a day)
advance -5\n|error: line 1: usage: advance MS (at most a day)
advance 1e12\n|error: line 1: usage: advance MS (at most a day)
advance 1e3\n|error: line 1: usage: advance MS (at most a day)
advance 0x10\n|error: line 1: usage: advance MS (at most a day)
advance 10abc\n|error: line 1: usage: advance MS (at most a day)
advance inf\n|error: line 1: usage: advance MS (at most a day)
advance 5.\n|error: line 1: usage: advance MS (at most a day)
settle 86400001\n|error: line 1: usage: settle [MAX_MS] (at most a day)
settle +5\n|error: line 1: usage: settle [MAX_MS] (at most a day)
tap 1e2 5\n|error: line 1: usage: tap X Y [ctrl] [shift]
swipe 500 400 -3e2\n|error: line 1: usage: swipe X Y DX
key 65.5\n|error: line 1: usage: key CODE (0 to 65535)
key 65536\n|error: line 1: usage: key CODE (0 to 65535)
key -1\n|error: line 1: usage: key CODE (0 to 65535)
jump\n|error: line 1: usage: jump CODE
jump zzz\n|error: line 1: no page 'zzz' in the course
jump -1\n|error: line 1: no page '-1' in the course
jump 2\n|error: line 1: no page '2' in the course
walk 2100 zzz\n|error: line 1: no page 'zzz' in the course
fit 2100 zzz\n|error: line 1: no page 'zzz' in the course
fit 2 2100\n|error: line 1: no page '2' in the course
fit 2100 2110 2115\n|error: line 1: usage: fit [FROM [TO]]
resize 100000 100000\n|error: line 1: $resize
resize 16385 768\n|error: line 1: $resize
resize 1024 -1\n|error: line 1: $resize
resize 1024.5 768\n|error: line 1: $resize
monkey 99999999999999999999999\n|error: line 1: $monkey
monkey 100000001\n|error: line 1: $monkey
monkey 1e3\n|error: line 1: $monkey
monkey 10 18446744073709551616\n|error: line 1: $monkey
monkey 10 -1\n|error: line 1: $monkey
monkey 10 0x10\n|error: line 1: $monkey
state\njump 0500\\0junk\nstate\n|error: line 2: holds a NUL byte
CASES

# The edges still taken; a seed of 64 bits comes back whole.
printf 'resize 16384 1\nresize 0 0\nresize 1024 768\nadvance 16.5\ntap -20 5.5\nkey 65535\njump 2110\nmonkey 0 18446744073709551615\n' |
  run_console "$TMP/edges.out" --storage "$TMP/edges" ||
  { echo "edge values refused:" >&2; cat "$TMP/edges.out.err" >&2; exit 1; }
grep -q '^{"monkey":18446744073709551615,' "$TMP/edges.out" || { cat "$TMP/edges.out" >&2; exit 1; }

# A NUL byte is no separator: the line around it never runs.
printf 'jump 2110\0\nstate\n' | run_console "$TMP/nul.out" --storage "$TMP/nul" || true
check "$TMP/nul.out" 1 "s['clipPage'] != '2110'"

# Lines are bounded at 64 KiB: a longer one ends the run at once, named;
# one of exactly 64 KiB is read. Endless input without a line end (a device,
# a pipe) must not fill the memory.
long() { python3 -c "import sys; sys.stdout.write('#' + 'x' * ($1 - 1))"; }
{ echo state; long 65536; echo; echo state; } | run_console "$TMP/max.out" --storage "$TMP/long" ||
  { echo "a line of 65536 bytes was refused:" >&2; cat "$TMP/max.out.err" >&2; exit 1; }
too_long='error: line 2: longer than 65536 bytes; the rest is not read'
endless() {
  local what="$1"
  shift
  status=0
  timeout 20 "$@" >"$TMP/out" 2>"$TMP/err" || status=$?
  [ "$status" = 1 ] && grep -qxF "${expected_error:-$too_long}" "$TMP/err" ||
    { echo "$what: exit status $status" >&2; head -c 2000 "$TMP/err" >&2; exit 1; }
}
{ echo state; long 65537; echo; echo state; } >"$TMP/long.txt"
endless "a line of 65537 bytes" "$WK" --headless --storage "$TMP/long" --script "$TMP/long.txt"
[ "$(grep -c '^{' "$TMP/out")" = 1 ] || { echo "lines after the long one were run" >&2; exit 1; }
expected_error='error: line 1: longer than 65536 bytes; the rest is not read'
endless "--script /dev/zero" "$WK" --headless --storage "$TMP/long" --script /dev/zero
endless "endless standard input" bash -c 'yes "" | tr "\n" x | "$0" --headless --storage "$1"' "$WK" "$TMP/long"
echo "console errors: ok"

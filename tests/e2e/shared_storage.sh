#!/usr/bin/env bash
# Two copies of the course on one storage folder, their page changes
# interleaved: neither undoes the other's progress. At the end every row
# either copy completed is completed in the file, a fresh start shows them
# all, and neither copy told of a failed save.
source "$(dirname "$0")/lib.bash"
store="$TMP/shared"
mkdir -p "$store"

# feed PAGES...: one jump every 0.15 s, each followed by the copy's state.
feed() {
  local p
  for p in "$@"; do
    printf 'jump %s\nstate\n' "$p"
    sleep 0.15
  done
}
feed 2100 2110 2115 2120 2125 2200 2300 |
  "$WK" --headless --content "$SRC/course" --storage "$store" >"$TMP/a.out" 2>"$TMP/a.out.err" &
a=$!
sleep 0.07
feed 3100 3110 3200 3210 3215 3300 3000 |
  "$WK" --headless --content "$SRC/course" --storage "$store" >"$TMP/b.out" 2>"$TMP/b.out.err" &
b=$!
wait "$a" || fail "the first copy failed" "$TMP/a.out.err"
wait "$b" || fail "the second copy failed" "$TMP/b.out.err"
for copy in a b; do
  ! grep -q "cannot" "$TMP/$copy.out.err" || fail "copy $copy could not save" "$TMP/$copy.out.err"
done

echo state | run_console "$TMP/fresh.out" --storage "$store"
python3 - "$TMP/fresh.out" "$store/WorkState.dat" "$TMP/a.out" "$TMP/b.out" <<'PY' || fail "progress was lost"
import json, sys
lines = lambda path: [json.loads(l) for l in open(path) if l.startswith("{")]
fresh, stored = lines(sys.argv[1])[-1], open(sys.argv[2]).read()
assert fresh["statuses"] == stored, "a fresh start shows what the file holds"
for copy in sys.argv[3:]:
    states = lines(copy)
    assert len(states) == 7, f"{copy}: {len(states)} page changes"
    # Every row this copy completed, the pages it showed among them.
    done = {i for s in states for i, c in enumerate(s["statuses"]) if c == "9"}
    done |= {s["currentIndex"] for s in states}
    lost = sorted(i for i in done if stored[i] != "9")
    assert not lost, f"rows {lost} completed in {copy} are not completed in the file: {stored}"
PY
echo "shared storage: ok"

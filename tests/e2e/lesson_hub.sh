#!/usr/bin/env bash
# The hub of the weather situations: the six visited in a scrambled order,
# back each time with NEXT, without the hub's narration again; one more
# mark on every return; after the sixth
# NEXT comes on, the hub and its theme are completed and NEXT leads on to the
# exercises. A restart on the same storage finds the hub completed at once.
source "$(dirname "$0")/lib.bash"
store="$TMP/store"
marks() {
  for code in 6305 6310 6315 6320 6325 6330; do echo "find movie/animation/action/state_$code"; done
}
{
  echo "jump 0500"
  echo "jump 6300"
  echo "settle"
  echo "state"
  marks
  for code in 6320 6305 6330 6310 6325 6315; do
    echo "click movie/animation/action/_$code"
    echo "state"
    echo "settle"
    echo "press NEXT"
    echo "settle"
    echo "state"
    marks
  done
  echo "press NEXT"
  echo "state"
} | run_console "$TMP/a.out" --storage "$store"
python3 - "$TMP/a.out" <<'PY'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1]) if l.startswith('{')]
def block(at):
    return lines[at], [m["frame"] for m in lines[at + 1:at + 7]]
state, marks = block(0)
hub = state["currentIndex"]
assert state["clipPage"] == "6300" and marks == [1] * 6, (state["clipPage"], marks)
assert "navNEXT" not in state["buttons"], state["buttons"]
assert state["statuses"][hub] != "9"
at = 7
order = ["6320", "6305", "6330", "6310", "6325", "6315"]
codes = ["6305", "6310", "6315", "6320", "6325", "6330"]
for n, code in enumerate(order, 1):
    assert lines[at]["clipPage"] == code, (code, lines[at]["clipPage"])
    state, marks = block(at + 1)
    assert state["clipPage"] == "6300", (code, state["clipPage"])
    # The hub's own narration is not heard again on the way back.
    assert state["narration"]["id"] == "silence", (code, state["narration"])
    seen = {c for c in order[:n]}
    assert marks == [2 if c in seen else 1 for c in codes], (code, marks)
    done = n == 6
    assert ("navNEXT" in state["buttons"]) == done, (code, state["buttons"])
    assert (state["statuses"][hub] == "9") == done and (state["statuses"][hub - 1] == "9") == done, code
    at += 8
assert lines[at]["clipPage"] == "6500", lines[at]["clipPage"]
PY
run_console "$TMP/b.out" --storage "$store" <<'CMD'
jump 6300
state
find movie/animation/action/state_6305
find movie/animation/action/state_6330
CMD
check "$TMP/b.out" 1 's["clipPage"] == "6300" and "navNEXT" in s["buttons"] and s["statuses"][s["currentIndex"]] == "9"'
check "$TMP/b.out" 2 's["frame"] == 2'
check "$TMP/b.out" 3 's["frame"] == 2'
echo "lesson hub: ok"

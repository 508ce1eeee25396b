#!/usr/bin/env bash
# The random learner: long runs on fixed seeds must find nothing wrong, and
# each fault it once found stays fixed (its seed and action count below).
source "$(dirname "$0")/lib.bash"

# monkey_run NAME ACTIONS SEED [console options...]
monkey_run() {
  local name="$1" actions="$2" seed="$3"
  shift 3
  local status=0
  echo "monkey $actions $seed" | run_console "$TMP/$name.out" --storage "$TMP/$name.store" "$@" || status=$?
  python3 - "$TMP/$name.out" "$actions" "$name" "$status" <<'PY'
import json, sys
path, actions, name, status = sys.argv[1], int(sys.argv[2]), sys.argv[3], int(sys.argv[4])
objs = [json.loads(l) for l in open(path) if l.startswith("{")]
errors = open(path + ".err").read().strip()
bad = [o for o in objs if "violation" in o]
end = objs[-1] if objs else {}
if errors and not bad:
    sys.exit(f"{name}: console errors:\n{errors}")
if status != (1 if bad else 0):
    sys.exit(f"{name}: exit status {status} with {len(bad)} violations")
if bad or end.get("actions") != actions or end.get("violations") != 0:
    sys.exit(f"{name}: " + "\n".join(json.dumps(o) for o in (bad[:20] or [end])))
if end["realMs"] > 30000:
    sys.exit(f"{name}: {actions} actions took {end['realMs']} ms")
print(f"{name}: {json.dumps(end)}")
PY
}

# Three long runs, one of them touch-only (no keys, no progress saving).
monkey_run seed1 10000 1
monkey_run seed2 10000 2
monkey_run seed3ios 10000 3 --ios

# Faults found and fixed, each as the seed and the count that showed it.
# The OK label in the imprint dialog swallowed the tap meant for the button.
monkey_run imprint_ok 40 3
monkey_run imprint_ok_ios 40 3 --ios

# The same seed gives the same run.
echo "monkey 800 9" | run_console "$TMP/again1.out" --storage "$TMP/again1.store"
echo "monkey 800 9" | run_console "$TMP/again2.out" --storage "$TMP/again2.store"
python3 - "$TMP/again1.out" "$TMP/again2.out" <<'PY'
import json, sys
a, b = ([json.loads(l) for l in open(p) if l.startswith("{")] for p in sys.argv[1:])
for o in a + b:
    for measured in ("realMs", "residentKBFirstQuarter", "residentKBLastQuarter"):
        o.pop(measured, None)
if a != b:
    sys.exit(f"two runs of one seed differ:\n{a[-1]}\n{b[-1]}")
PY
echo "monkey: ok"

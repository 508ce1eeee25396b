#!/usr/bin/env bash
# All 17 exercise pages solved through the headless console: each page once
# wrong then right (one-try pages: wrong, REDO, right) and once right at
# once. After every NEXT the narration heard, the marks, NEXT and the
# page's work state are checked; a restart finds every page completed.
source "$(dirname "$0")/lib.bash"
store="$TMP/store"

# First pass: where the targets and pieces lie, and each page's row.
python3 - "$TMP/probe.cmd" <<'PY'
import sys
pages = ["2400", "2410", "3400", "3410", "3420", "4135", "4200", "4600", "4640",
         "5215", "5230", "5400", "5420", "6500", "6510", "7310", "7315"]
drops = {"4135": 3, "4200": 6, "4640": 10, "5215": 8, "5230": 4, "6500": 5, "7310": 1, "7315": 1}
with open(sys.argv[1], "w") as f:
    for p in pages:
        f.write(f"jump {p}\nstate\n")
        for k in range(1, drops.get(p, 0) + 1):
            f.write(f"find movie/action/drops/drop{k}\n")
    f.write("quit\n")
PY
run_console "$TMP/probe.out" --storage "$TMP/probe" < "$TMP/probe.cmd"

# Second pass: the learner's answers, generated with their expectations.
python3 - "$TMP/probe.out" "$TMP/run.cmd" "$TMP/run.expect" <<'PY'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
drops = {"4135": 3, "4200": 6, "4640": 10, "5215": 8, "5230": 4, "6500": 5, "7310": 1, "7315": 1}
row, corner, it = {}, {}, iter(lines)
for p in ["2400", "2410", "3400", "3410", "3420", "4135", "4200", "4600", "4640",
          "5215", "5230", "5400", "5420", "6500", "6510", "7310", "7315"]:
    row[p] = next(it)["currentIndex"]
    for k in range(1, drops.get(p, 0) + 1):
        b = next(it)["bounds"]
        corner[(p, k)] = (b[0] + 3, b[1] + 3)

def click(*names): return [f"click movie/action/{n}" for n in names]
def drag(p, pairs): return [f"drag movie/action/dd{d} {corner[(p, t)][0]:g} {corner[(p, t)][1]:g}" for d, t in pairs]
def ordered(p, n, order=None):
    order = order or list(range(1, n + 1))
    return drag(p, [(order[k - 1], k) for k in range(1, n + 1)])
def marks(n): return [f"signEval{k}" for k in range(1, n + 1)]

# code: (tries, right steps, wrong steps, marks to read, does NEXT evaluate)
P = {
    "2400": (2, click("sc4"), click("sc1"), marks(4), True),
    "2410": (2, click("mc13", "mc22"), click("mc11", "mc21"), marks(2), True),
    "3400": (2, click("mc12", "mc22"), click("mc11", "mc23"), marks(2), True),
    "3410": (2, click("mc12", "mc22"), click("mc13", "mc21"), marks(2), True),
    "3420": (0, click("sc1"), click("sc2"), marks(2), False),
    "4135": (2, ordered("4135", 2), ordered("4135", 2, [2, 1]), ["signEval"], True),
    "4200": (2, ordered("4200", 6), ordered("4200", 6, [1, 2, 5, 4, 3, 6]), marks(6), True),
    "4600": (1, click("sc1"), click("sc2"), marks(2), True),
    "4640": (2, ordered("4640", 10), ordered("4640", 10, [2, 1, 3, 4, 5, 6, 7, 8, 9, 10]), marks(10), True),
    # Every piece fits only where its key allows: wrong means NEXT while a
    # piece is held off its place.
    "5215": (2, ordered("5215", 8),
             ordered("5215", 8) + ["hold movie/action/dd1", "move 700 620", "press2 navNEXT", "release"],
             marks(8), True),
    "5230": (2, ordered("5230", 4), ordered("5230", 4, [2, 1, 3, 4]), marks(4), True),
    "5400": (1, click("sc1"), click("sc2"), marks(2), True),
    "5420": (2, ["tap 700 450"], ["tap 300 450"], ["signEval"], True),
    "6500": (2, ordered("6500", 5, [4, 2, 3, 5, 1]), ordered("6500", 5, [1, 2, 3, 5, 4]), marks(5), True),
    "6510": (2, click("sc2"), click("sc1"), marks(3), True),
    "7310": (2, drag("7310", [(1, 1)]), drag("7310", [(2, 1)]), ["signEval"], True),
    "7315": (2, drag("7315", [(6, 1)]), drag("7315", [(3, 1)]), ["signEval"], True),
}

cmds, expect = [], []
def out(cmd, check=None, what=""):
    cmds.append(cmd)
    if check is not None:
        expect.append((check, what))

def status(p, ch): return f's["statuses"][{row[p]}] == "{ch}"'

def answer(p, steps, evaluates, heard, marks_, right, final):
    for s in steps:
        out(s)
    if evaluates and not any(s.startswith("press2") for s in steps):
        out("state", '"navNEXT" in s["buttons"]', f"{p}: NEXT once answered")
        out("press navNEXT")
    out("state", f's["narration"]["id"] == "{heard}"', f"{p}: heard {heard}")
    # The marks are read as one group: one expectation for their lines.
    for m in marks_:
        cmds.append(f"find movie/action/{m}")
    expect.append((["marks", "OK" if right else "NOK", len(marks_)], f"{p}: marks after {heard}"))
    out("settle")
    if final:
        out("state", '"navNEXT" in s["buttons"] and ' + status(p, "9"), f"{p}: done")
    else:
        out("state", '"navNEXT" not in s["buttons"] and ' + status(p, "1"), f"{p}: retry over")

for p, (tries, right, wrong, marks_, evaluates) in P.items():
    out(f"jump {p}")
    out("settle")
    out("state", '"navNEXT" not in s["buttons"] and ' + status(p, "1") + f' and s["clipPage"] == "{p}"',
        f"{p}: answering")
    if tries == 1:
        answer(p, wrong, evaluates, "show", marks_, False, True)
        out("press navREDO")
        out("state", f's["narration"]["id"] == "{p}" and ' + status(p, "9"), f"{p}: REDO")
        out("settle")
        answer(p, right, evaluates, "correct", marks_, True, True)
    else:
        answer(p, wrong, evaluates, "retry", marks_, False, False)
        answer(p, right, evaluates, "correct", marks_, True, True)
    # Once more, right at once, in a fresh exercise.
    out("jump 0500")
    out(f"jump {p}")
    out("settle")
    answer(p, right, evaluates, "correct", marks_, True, True)
    out("press navNEXT")
    out("state", f's["clipPage"] != "{p}"', f"{p}: NEXT goes on")
out("quit")
open(sys.argv[2], "w").write("\n".join(cmds) + "\n")
json.dump({"expect": expect, "rows": row}, open(sys.argv[3], "w"))
PY
run_console "$TMP/run.out" --storage "$store" < "$TMP/run.cmd"

python3 - "$TMP/run.out" "$TMP/run.expect" "$TMP/run.out.err" <<'PY'
import json, sys
objs = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
wanted = json.load(open(sys.argv[2]))["expect"]
errors = open(sys.argv[3]).read().strip()
if errors:
    sys.exit("console errors:\n" + errors)
i = 0
for check, what in wanted:
    if isinstance(check, list):
        _, want, n = check
        labels = [o["label"] for o in objs[i:i + n]]
        # Right: no wrong mark and at least one right one. Wrong: a wrong one.
        ok = ("NOK" not in labels and "OK" in labels) if want == "OK" else "NOK" in labels
        if len(labels) != n or not ok:
            sys.exit(f"FAILED {what}: marks {labels}")
        i += n
        continue
    if i >= len(objs):
        sys.exit(f"FAILED {what}: output ended early")
    s = objs[i]
    if not eval(check):
        sys.exit(f"FAILED {what}: {check}\n{json.dumps(s)[:600]}")
    i += 1
if i != len(objs):
    sys.exit(f"{len(objs) - i} JSON lines more than expected")
PY

# A restart finds every exercise page completed.
echo state | run_console "$TMP/restart.out" --storage "$store"
python3 - "$TMP/restart.out" "$TMP/run.expect" <<'PY'
import json, sys
s = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")][0]
rows = json.load(open(sys.argv[2]))["rows"]
bad = [p for p, r in rows.items() if s["statuses"][r] != "9"]
if bad:
    sys.exit(f"not completed after restart: {bad}")
PY
echo "exercises: ok"

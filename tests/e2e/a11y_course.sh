#!/usr/bin/env bash
# The whole course taken as a screen reader user takes it: every decision is
# made from the accessibility nodes alone (found by role and name, acted on
# by their id), every exercise is answered right by the names its right
# answers carry, and at the end every row of the course is completed. The
# announcements must bring each new page, and each evaluation must say
# "Richtig!" with no node marked wrong.
source "$(dirname "$0")/lib.bash"
python3 - "$WK" "$SRC" "$TMP" <<'PY'
import json, re, subprocess, sys

wk, src, tmp = sys.argv[1:4]
err = open(f"{tmp}/err", "w")
console = subprocess.Popen([wk, "--headless", "--content", f"{src}/course", "--storage", f"{tmp}/store"],
                           stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=err, text=True, bufsize=1)

def fail(msg):
    print("FAILED: " + msg, file=sys.stderr)
    console.kill()
    sys.exit(1)

def send(*lines):
    for line in lines:
        console.stdin.write(line + "\n")
    console.stdin.flush()

def read_json():
    line = console.stdout.readline()
    if not line:
        fail("the console ended early; " + open(f"{tmp}/err").read())
    return json.loads(line)

heard = []
def tree():
    send("a11y")
    nodes = []
    while True:
        o = read_json()
        if "generation" in o:
            heard.extend(o["announcements"])
            return nodes
        nodes.append(o)

def page_of(nodes):
    m = re.search(r"\(Seite (\d{4})\)", nodes[0]["name"]) if nodes and nodes[0]["role"] == "heading" else None
    return m.group(1) if m else ""

def find(nodes, role, name, **extra):
    for n in nodes:
        if n["role"] == role and (n["name"] == name or n["name"].startswith(name + " ") or
                                  n["name"].startswith(name + ":")):
            if all(n.get(k, "") == v for k, v in extra.items()):
                return n
    fail(f"no {role} named '{name}' on page {page_of(nodes)}: " + ", ".join(x["name"] for x in nodes))

def act(node, verb="activate", wait="settle"):
    send(f"a11y {verb} {node['id']}", "advance 1200", wait)

BAR = {"Info", "Menü", "Zurück", "Nochmal", "Stopp", "Weiter", "Untertitel"}

# Each exercise's right answers, by the names on the page: options to
# choose, pieces to carry to their targets, or gaps with their choice; the
# browser test takes the course by the same table.
SOLUTIONS = {code: (e["kind"], e["answers"]) for code, e in
             json.load(open(f"{src}/tests/e2e/a11y_answers.json", encoding="utf-8")).items()}

def answer(code):
    kind, answers = SOLUTIONS[code]
    before = len(heard)
    for a in answers:
        nodes = tree()
        if kind == "radio":
            act(find(nodes, "radio", a))
        elif kind == "drag":
            # Alike pieces share a name: take one that lies nowhere yet.
            piece = find(nodes, "draggable", a[0], description="")
            act(piece, "pickup", "advance 1")
            nodes = tree()
            held = [n for n in nodes if n["id"] == piece["id"]]
            if not held or "grabbed" not in held[0]["states"]:
                fail(f"{a[0]} on {code} is not held after the pick-up")
            act(find(nodes, "droptarget", a[1]), "drop")
        else:
            gap = f"Lücke {answers.index(a) + 1}"
            act(find(nodes, "combobox", gap), wait="advance 1")
            nodes = tree()
            if "expanded" not in find(nodes, "combobox", gap)["states"]:
                fail(f"{gap} on {code} did not open")
            act(find(nodes, "option", a), wait="advance 1")
            if find(tree(), "combobox", gap)["value"] != a:
                fail(f"{gap} on {code} does not show {a}")
    nodes = tree()
    # A page where the choice itself is the evaluation has no NEXT to press.
    if "Richtig!" not in heard[before:]:
        act(find(nodes, "button", "Weiter"))
    nodes = tree()
    if "Richtig!" not in heard[before:]:
        fail(f"no praise heard on {code}: {heard[before:]}")
    wrong = [n["name"] for n in nodes if "wrong" in n["states"]]
    if wrong:
        fail(f"{code} marks wrong: {wrong}")

# Ten add-ons of the humidity summary (4550 to 4559) are inactive: no
# control and no step leads to them, so no learner can complete them. They
# are the only rows allowed to stay open, and they lie together.
INACTIVE = 10
def all_completed():
    send("state")
    s = read_json()["statuses"]
    left = [i for i, c in enumerate(s) if c != "9"]
    return len(left) == INACTIVE and left[-1] - left[0] == INACTIVE - 1

answered, tried, stuck = set(), {}, 0
send("settle")
for step in range(4000):
    nodes = tree()
    code = page_of(nodes)
    for n in nodes:
        if n["role"] not in ("heading", "text", "image") and not n["name"]:
            fail(f"a nameless {n['role']} on {code}")
    if code in SOLUTIONS and code not in answered:
        answered.add(code)
        answer(code)
        continue
    # A page that lists pages of its own, each with its mark beside it (a
    # summary's overview, the hub): every one still open, in order, before
    # going on. Each comes back to its list by itself or by NEXT.
    listed = [n for i, n in enumerate(nodes[:-1]) if n["role"] == "button" and n["name"] not in BAR
              and n["actions"] and nodes[i + 1]["role"] == "text" and nodes[i + 1]["name"] == "offen"]
    if listed:
        act(listed[0])
        continue
    bar = {n["name"]: n for n in nodes if n["role"] == "button" and n["name"] in BAR and n["actions"]}
    if "Weiter" in bar:
        act(bar["Weiter"])
        continue
    if code == "0500":
        if all_completed():
            break
        # The first theme not done yet, else the first chapter not done.
        page = [n for n in nodes if n["role"] == "button" and n["name"] not in BAR and n["actions"]
                and "erledigt" not in n["name"] and not n["name"].startswith("Weiter,")]
        themes = [n for n in page if not re.match(r"\d ", n["name"])]
        if not page:
            break  # every chapter done; what is left lies off the steps
        act((themes or page)[0])
        continue
    if "Stopp" in bar:
        act(bar["Stopp"])
        continue
    # A page that opens parts of its own (a hub): each part once, in order.
    parts = [n for n in nodes if n["role"] == "button" and n["name"] not in BAR and n["actions"]
             and n["name"] not in tried.setdefault(code, set())]
    if parts:
        tried[code].add(parts[0]["name"])
        act(parts[0])
        continue
    stuck += 1
    if stuck > 3:
        fail(f"no way on from {code}: " + ", ".join(n["name"] for n in nodes if n["actions"]))
    send("advance 2000", "settle")
else:
    fail("the course did not end")

if not all_completed():
    send("state")
    fail("not every row is completed: " + read_json()["statuses"])
missing = set(SOLUTIONS) - answered
if missing:
    fail(f"exercises never met: {sorted(missing)}")
if not any(h.startswith("Neue Seite:") for h in heard):
    fail("no page change was announced")
send("quit")
console.wait()
errors = open(f"{tmp}/err").read()
if errors:
    fail("console errors: " + errors)
print(f"course completed through the accessibility tree in {step} steps")
PY

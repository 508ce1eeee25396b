#!/usr/bin/env bash
# The summaries' overview pages as sub-menus: every add-on page the course
# offers is opened by a button of its overview, and comes back to the
# overview by itself once its narration has ended (the one that carries an
# explorer of its own, 6423, comes back with NEXT), without the overview's
# narration again; each return shows one more "seen" mark. The add-ons the
# course leaves out (4550 to 4559) have no button.
source "$(dirname "$0")/lib.bash"
python3 - "$WK" "$SRC" "$TMP" <<'PY'
import json, subprocess, sys

wk, src, tmp = sys.argv[1:4]
ADDONS = {
    "2300": ["2312", "2314", "2316", "2318", "2320"],
    "3300": ["3310", "3312", "3314", "3316", "3318", "3320"],
    "4500": ["4512", "4514", "4516", "4522", "4524", "4530", "4540", "4541", "4542", "4543", "4544", "4545"],
    "5300": ["5310", "5320", "5322", "5323", "5324", "5326", "5328"],
    "6400": ["6412", "6414", "6416", "6418", "6422", "6423", "6424", "6430", "6431", "6432", "6433", "6434",
             "6435", "6436"],
}
LEFT_OUT = [str(c) for c in range(4550, 4560)]
BY_NEXT = {"6423"}

script, expect = [], []
def cmd(line, check=None):
    script.append(line)
    if check:
        expect.append((line, check))

def marks(overview):
    for code in ADDONS[overview]:
        cmd(f"find movie/subMenu/state_{code}", ("mark", code))

for overview, addons in ADDONS.items():
    cmd("jump 0500")
    cmd(f"jump {overview}")
    cmd("settle")
    cmd("a11y", ("tree", overview))
    marks(overview)
    if overview == "4500":
        for code in LEFT_OUT:
            cmd(f"find movie/subMenu/_{code}", ("absent", code))
    for n, code in enumerate(addons):
        cmd(f"click movie/subMenu/_{code}")
        cmd("state", ("opened", code))
        cmd("settle")
        if code in BY_NEXT:
            cmd("press NEXT")
            cmd("settle")
        cmd("state", ("back", overview))
        marks(overview)
cmd("quit")

out = subprocess.run([wk, "--headless", "--content", f"{src}/course", "--storage", f"{tmp}/store"],
                     input="\n".join(script) + "\n", capture_output=True, text=True)
if out.returncode != 0 or out.stderr:
    sys.exit(f"console failed: {out.stderr}")
lines = out.stdout.splitlines()
at = 0
def take():
    global at
    line = lines[at]
    at += 1
    return json.loads(line)

def fail(msg):
    sys.exit(f"FAILED: {msg}")

seen = set()
overview_index = {}
for line, (kind, arg) in expect:
    if kind == "tree":
        nodes = []
        while True:
            o = take()
            if "generation" in o:
                break
            nodes.append(o)
        # Each add-on is a live button, followed by its mark.
        buttons = [i for i, n in enumerate(nodes) if n["role"] == "button" and n["actions"]
                   and n["name"] not in ("Info", "Menü", "Zurück", "Nochmal", "Weiter", "Untertitel")]
        if len(buttons) != len(ADDONS[arg]):
            fail(f"{arg} offers {len(buttons)} buttons for {len(ADDONS[arg])} add-ons: "
                 + ", ".join(nodes[i]["name"] for i in buttons))
        for i in buttons:
            if nodes[i + 1]["name"] != "offen":
                fail(f"{nodes[i]['name']} on {arg} has no mark after it")
    elif kind == "mark":
        s = take()
        want = 2 if arg in seen else 1
        if s["frame"] != want:
            fail(f"the mark of {arg} shows frame {s['frame']}, not {want} (seen: {sorted(seen)})")
    elif kind == "absent":
        if take()["exists"]:
            fail(f"{arg} is left out of the course but has a button")
    elif kind == "opened":
        s = take()
        if s["clipPage"] != arg:
            fail(f"the button of {arg} opened {s['clipPage']}")
        seen.add(arg)
    elif kind == "back":
        s = take()
        if s["clipPage"] != arg:
            fail(f"after {sorted(seen)[-1]} the course stays on {s['clipPage']}, not back on {arg}")
        if s["narration"]["id"] != "silence":
            fail(f"coming back to {arg} plays {s['narration']['id']}")
        overview_index[arg] = (s["currentIndex"], s["statuses"])
for overview, (index, statuses) in overview_index.items():
    done = statuses[index + 1:index + 1 + len(ADDONS[overview])]
    if done != "9" * len(ADDONS[overview]):
        fail(f"the add-ons of {overview} are not all completed: {done}")
print("summary sub-menus: ok")
PY

#!/usr/bin/env python3
"""Takes the pictures the golden-image test compares: a handful of pages in a
known state, each from a fresh start in a 1024x768 window.

    golden_snaps.py WETTERKURS SOURCE_DIR OUT_DIR [NAME...]

Writes OUT_DIR/NAME.png for every scene of tests/golden/scenes.json (or
the named ones), the list the browser's golden tests read too. Before each
picture the console's state is checked, so that a scene whose steps no
longer lead where they should fails here instead of yielding a wrong
golden. Exit status 3: the build has no painter.
"""
import json
import os
import re
import sys
import tempfile

# No bytecode caches in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wk_console  # noqa: E402


DROP = re.compile(r"\{drop(\d+)\}")
# What each end state adds to a scene's steps, and how the state shows it.
END_STEPS = {
    "heard out": [],
    "retry heard out": ["press navNEXT", "settle"],
    "index panel out": ["advance 600"],
}


def load_scenes(source):
    with open(os.path.join(source, "tests", "golden", "scenes.json"), encoding="utf-8") as f:
        scenes = json.load(f)["scenes"]
    for scene in scenes:
        if scene["end"] not in END_STEPS:
            raise wk_console.ConsoleError(f"scene {scene['name']}: unknown end '{scene['end']}'")
    return scenes


def reached(scene, s):
    """Whether the state `s` is the one the scene pictures."""
    if s["clipPage"] != scene.get("page", "0500"):
        return False
    end = scene["end"]
    if end == "heard out":
        return not s["narration"]["playing"] and ("page" not in scene or "navMENU" in s["buttons"])
    if end == "retry heard out":
        return (s["narration"]["id"] == "retry" and not s["narration"]["playing"]
                and "navNEXT" not in s["buttons"])
    return s["indexPanel"]["visible"] and not s["indexPanel"]["sliding"]


def drop_targets(scenes):
    """page code: the numbers of the drop targets its steps name."""
    wanted = {}
    for scene in scenes:
        for step in scene.get("steps", []):
            for n in DROP.findall(step):
                wanted.setdefault(scene["page"], set()).add(int(n))
    return wanted


def drop_corners(wetterkurs, source, work, wanted):
    """Where the pieces go: a point just inside each target's corner."""
    cmds = []
    for code, numbers in wanted.items():
        cmds.append(f"jump {code}")
        cmds += [f"find movie/action/drops/drop{k}" for k in sorted(numbers)]
    found = iter(wk_console.run(wetterkurs, source, cmds, work, "drops")) if cmds else iter(())
    corners = {}
    for code, numbers in wanted.items():
        corners[code] = {}
        for k in sorted(numbers):
            o = next(found)
            if not o["exists"]:
                raise wk_console.ConsoleError(f"page {code} has no drop target {k}")
            corners[code][k] = f"{o['bounds'][0] + 3:g} {o['bounds'][1] + 3:g}"
    return corners


def steps_of(scene, corners):
    """The console lines after the main menu has come up."""
    steps = [f"jump {scene['page']}", "settle"] if "page" in scene else []
    for step in scene.get("steps", []):
        steps.append(DROP.sub(lambda m: corners[scene["page"]][int(m.group(1))], step))
    return steps + END_STEPS[scene["end"]]


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    wetterkurs, source, out = sys.argv[1:4]
    wanted = sys.argv[4:]
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="wk-golden-") as work:
        try:
            if not wk_console.has_painter(wetterkurs, source, work):
                print("this build of wetterkurs has no painter (built without Qt)", file=sys.stderr)
                return 3
            all_scenes = load_scenes(source)
            names = [scene["name"] for scene in all_scenes]
            unknown = [n for n in wanted if n not in names]
            if unknown:
                sys.exit(f"unknown scene(s): {' '.join(unknown)}; known: {' '.join(names)}")
            chosen = [scene for scene in all_scenes if not wanted or scene["name"] in wanted]
            corners = drop_corners(wetterkurs, source, work, drop_targets(chosen))
            for scene in chosen:
                name = scene["name"]
                picture = os.path.join(out, name + ".png")
                # Every scene starts as a learner does: the first start's
                # films run out into the main menu.
                objs = wk_console.run(wetterkurs, source,
                                      ["settle"] + steps_of(scene, corners) + ["state", "snap " + picture],
                                      work, name)
                if not objs or not reached(scene, objs[-1]):
                    state = objs[-1] if objs else {}
                    sys.exit(f"scene {name}: the steps did not lead to the expected state:\n"
                             f"  page {state.get('clipPage')}, narration {state.get('narration')}, "
                             f"buttons {state.get('buttons')}, index panel {state.get('indexPanel')}")
                print(name)
        except wk_console.ConsoleError as err:
            sys.exit(str(err))
    return 0


if __name__ == "__main__":
    sys.exit(main())

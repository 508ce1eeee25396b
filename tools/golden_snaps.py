#!/usr/bin/env python3
"""Takes the pictures the golden-image test compares: a handful of pages in a
known state, each from a fresh start in a 1024x768 window.

    golden_snaps.py WETTERKURS SOURCE_DIR OUT_DIR [NAME...]

Writes OUT_DIR/NAME.png for every scene (or the named ones). Before each
picture the console's state is checked, so that a scene whose steps no
longer lead where they should fails here instead of yielding a wrong
golden. Exit status 3: the build has no painter.
"""
import os
import sys
import tempfile

# No bytecode caches in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wk_console  # noqa: E402


def drag_to(piece, corner):
    return f"drag movie/action/dd{piece} {corner[0]:g} {corner[1]:g}"


def wrong_try(steps):
    """A first, wrong answer checked with NEXT; the retry prompt heard out."""
    return steps + ["press navNEXT", "settle"]


def after_wrong_try(s):
    return (s["narration"]["id"] == "retry" and not s["narration"]["playing"]
            and "navNEXT" not in s["buttons"])


def scenes(drops):
    """name: (steps after the main menu has come up, check of the state)."""
    def on(code, more=lambda s: True):
        return lambda s: s["clipPage"] == code and more(s)

    # Gap text: item 1 in gap 1 is wrong, the other gaps are right.
    gaps = []
    for gap, item in [(1, 1), (2, 3), (3, 5), (4, 4), (5, 1), (6, 6)]:
        gaps += [f"click movie/action/field{gap}Box/btn", f"click movie/action/combo/items/{item}"]
    return {
        "main_menu": ([], on("0500", lambda s: not s["narration"]["playing"])),
        "lesson_2100": (["jump 2100", "settle"],
                        on("2100", lambda s: not s["narration"]["playing"] and "navNEXT" in s["buttons"])),
        "single_choice_2400": (["jump 2400", "settle"] + wrong_try(["click movie/action/sc1"]),
                               on("2400", after_wrong_try)),
        "multiple_choice_2410": (["jump 2410", "settle"]
                                 + wrong_try(["click movie/action/mc11", "click movie/action/mc21"]),
                                 on("2410", after_wrong_try)),
        # A mid-level and a low cloud swapped, the rest in place.
        "drag_drop_4200": (["jump 4200", "settle"]
                           + wrong_try([drag_to(p, drops["4200"][t]) for p, t in
                                        [(1, 1), (2, 2), (5, 3), (4, 4), (3, 5), (6, 6)]]),
                           on("4200", after_wrong_try)),
        "picture_drop_7310": (["jump 7310", "settle"] + wrong_try([drag_to(2, drops["7310"][1])]),
                              on("7310", after_wrong_try)),
        "gap_text_6520": (["jump 6520", "settle"] + wrong_try(gaps), on("6520", after_wrong_try)),
        "index_panel": (["jump 2100", "settle", "press navMENU ctrl shift", "advance 600"],
                        on("2100", lambda s: s["indexPanel"]["visible"] and not s["indexPanel"]["sliding"])),
    }


DROP_COUNTS = {"4200": 6, "7310": 1}


def drop_corners(wetterkurs, source, work):
    """Where the pieces go: a point just inside each target's corner."""
    cmds = []
    for code, n in DROP_COUNTS.items():
        cmds.append(f"jump {code}")
        cmds += [f"find movie/action/drops/drop{k}" for k in range(1, n + 1)]
    found = iter(wk_console.run(wetterkurs, source, cmds, work, "drops"))
    corners = {}
    for code, n in DROP_COUNTS.items():
        corners[code] = {}
        for k in range(1, n + 1):
            o = next(found)
            if not o["exists"]:
                raise wk_console.ConsoleError(f"page {code} has no drop target {k}")
            corners[code][k] = (o["bounds"][0] + 3, o["bounds"][1] + 3)
    return corners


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
            all_scenes = scenes(drop_corners(wetterkurs, source, work))
            unknown = [n for n in wanted if n not in all_scenes]
            if unknown:
                sys.exit(f"unknown scene(s): {' '.join(unknown)}; known: {' '.join(all_scenes)}")
            for name, (steps, check) in all_scenes.items():
                if wanted and name not in wanted:
                    continue
                picture = os.path.join(out, name + ".png")
                # Every scene starts as a learner does: the first start's
                # films run out into the main menu.
                objs = wk_console.run(wetterkurs, source, ["settle"] + steps + ["state", "snap " + picture],
                                      work, name)
                if not objs or not check(objs[-1]):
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

#!/usr/bin/env python3
"""The screenshots of the AppStream data: pages of the course at their end
state in a 1024 x 768 window, painted by the same renderer as the contact
sheet.

    screenshots.py WETTERKURS SOURCE_DIR OUT_DIR

writes main_menu.png (the main menu) and lesson_page.png (a lesson page on
the weather map) into OUT_DIR. They are to be published at the addresses
the metainfo names (https://wetterkurs.de/screenshots/).
"""
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wk_console  # noqa: E402

SHOTS = [("main_menu.png", "0500"), ("lesson_page.png", "7120")]


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    wk, source, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="wk-shots-") as work:
        cmds = ["settle"]
        for name, code in SHOTS:
            cmds += [f"jump {code}", "settle", "state", f"snap {work}/{name}"]
        try:
            shown = wk_console.run(wk, source, cmds, work, "screenshots")
        except wk_console.ConsoleError as err:
            sys.exit(f"screenshots: {err}")
        for (name, code), state in zip(SHOTS, shown):
            if state["clipPage"] != code:
                sys.exit(f"screenshots: page {code} had left before its picture")
            shutil.copyfile(os.path.join(work, name), os.path.join(out, name))
            print(os.path.join(out, name))
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""A contact sheet of the course: every page of the course list at its end
state, as thumbnails in one labelled grid.

    contact_sheet.py WETTERKURS SOURCE_DIR OUT.png

The pages and their titles come from the table of contents in
src/course_index/menu_structure.cpp, their order from the course itself
(each page's row in its index list). A page is shown once its narration,
film or slide show has run out; a page that leaves by itself at its end (a
summary's add-on goes back to its overview, the film gallery on to the main
menu) is shown in the last tenth of a second before it leaves, with all its
content built up. Thumbnails are painted by the course itself in a window of
thumbnail size; one ImageMagick run lays them out with their labels.
"""
import math
import os
import re
import struct
import shutil
import subprocess
import sys
import tempfile
import time

# No bytecode caches in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wk_console  # noqa: E402

THUMB_W, THUMB_H = 256, 192
COLUMNS = 10
# Resolution of the search for the moment a self-leaving page goes.
STEP_MS = 100

# The sheet's layout, in pixels.
MARGIN = 20
GAP_X, GAP_Y = 14, 8
HEADER_H = 64
LABEL_H = 36
LABEL_PX = 12
CODE_W = 36  # a bold four-digit code and a little space
BACKGROUND, FRAME, INK, MUTED = "#e4e9ef", "#9aa7b4", "#1c2833", "#56606b"
ROBOTO_DIR = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF"

_ROW = re.compile(r'\{"([ciao])_(\w+)",\s*(?:true|false),\s*(?:true|false),\s*(?:true|false),\s*"([^"]*)"\}')
_DECL = re.compile(r"constexpr DeclaredRow (\w+)(?:\[\])?\s*=\s*(\{.*?\});", re.S)


def declared_rows(source):
    """Answers (kind, code, title) for every row the app's course list
    declares. Of the launch menus only the full course's belongs to it; the
    lessons-only and exercises-only menus are other launches."""
    text = open(os.path.join(source, "src/course_index/menu_structure.cpp"), encoding="utf-8").read()
    rows = []
    for name, body in _DECL.findall(text):
        if name.startswith("kMenu") and name != "kMenuFullCourse":
            continue
        rows += [(kind, code, title.strip()) for kind, code, title in _ROW.findall(body)]
    return rows


def probe(wk, source, work, pages):
    """For each page: its row in the index list, whether it leaves by itself
    once its end is reached, and if so how long after the jump it is still
    shown."""
    cmds = ["settle"]
    for code in pages:
        cmds += [f"jump {code}", "state", "settle", "state"]
    objs = wk_console.run(wk, source, cmds, work, "probe", f"{THUMB_W}x{THUMB_H}")
    info, statuses, missing = {}, None, []
    for k, code in enumerate(pages):
        arrived, ended = objs[2 * k], objs[2 * k + 1]
        statuses = arrived["statuses"]
        if arrived["clipPage"] != code:
            missing.append(code)
            continue
        info[code] = {"row": arrived["currentIndex"], "leaves": ended["clipPage"] != code,
                      "ends_within": ended["time"] - arrived["time"]}
    if missing:
        raise wk_console.ConsoleError("a jump does not reach these pages: " + " ".join(missing))

    leavers = [c for c in pages if info[c]["leaves"]]
    if leavers:
        cmds, steps = ["settle"], {}
        for code in leavers:
            steps[code] = math.ceil(info[code]["ends_within"] / STEP_MS) + 1
            cmds += [f"jump {code}", "find movie"]
            for _ in range(steps[code]):
                cmds += [f"advance {STEP_MS}", "find movie"]
        objs = iter(wk_console.run(wk, source, cmds, work, "probe-leaving", f"{THUMB_W}x{THUMB_H}"))
        for code in leavers:
            labels = [next(objs)["label"] for _ in range(steps[code] + 1)]
            shown = 0
            while shown + 1 < len(labels) and labels[shown + 1] == code:
                shown += 1
            if labels[0] != code or shown + 1 == len(labels):
                raise wk_console.ConsoleError(f"page {code}: cannot find when it leaves ({labels[:3]}…)")
            info[code]["show_at"] = shown * STEP_MS
    return info, statuses


def font_file(name):
    """A face of Roboto as the Debian package installs it."""
    path = os.path.join(ROBOTO_DIR, name)
    if not os.path.exists(path):
        sys.exit(f"contact_sheet: {path} is missing (Debian package fonts-roboto; tools/setup.sh)")
    return path


class Advances:
    """Advance widths from a TrueType font's own tables, to wrap the labels
    where the drawn text really ends."""

    def __init__(self, path):
        data = open(path, "rb").read()
        tables = {}
        (count,) = struct.unpack(">H", data[4:6])
        for k in range(count):
            tag, _, offset, _ = struct.unpack(">4sIII", data[12 + 16 * k:28 + 16 * k])
            tables[tag] = offset
        (self.units,) = struct.unpack(">H", data[tables[b"head"] + 18:tables[b"head"] + 20])
        (metrics,) = struct.unpack(">H", data[tables[b"hhea"] + 34:tables[b"hhea"] + 36])
        hmtx = tables[b"hmtx"]
        self.widths = [struct.unpack(">H", data[hmtx + 4 * g:hmtx + 4 * g + 2])[0] for g in range(metrics)]
        self.glyphs = self._unicode_map(data, tables[b"cmap"])

    @staticmethod
    def _unicode_map(data, cmap):
        (count,) = struct.unpack(">H", data[cmap + 2:cmap + 4])
        for k in range(count):
            platform, encoding, offset = struct.unpack(">HHI", data[cmap + 4 + 8 * k:cmap + 12 + 8 * k])
            at = cmap + offset
            if (platform, encoding) != (3, 1) or struct.unpack(">H", data[at:at + 2])[0] != 4:
                continue
            (segs,) = struct.unpack(">H", data[at + 6:at + 8])
            segs //= 2

            def array(n):
                start = at + 14 + n * 2 * segs + (2 if n else 0)
                return struct.unpack(f">{segs}H", data[start:start + 2 * segs])

            ends, starts, deltas, ranges = array(0), array(1), array(2), array(3)
            range_at = at + 16 + 6 * segs
            glyphs = {}
            for i in range(segs):
                for c in range(starts[i], ends[i] + 1):
                    if c == 0xFFFF:
                        continue
                    if ranges[i] == 0:
                        g = (c + deltas[i]) & 0xFFFF
                    else:
                        where = range_at + 2 * i + ranges[i] + 2 * (c - starts[i])
                        g = struct.unpack(">H", data[where:where + 2])[0]
                        g = (g + deltas[i]) & 0xFFFF if g else 0
                    glyphs[c] = g
            return glyphs
        raise ValueError("no Unicode map in the font")

    def width(self, text, px):
        units = 0
        for ch in text:
            g = self.glyphs.get(ord(ch), 0)
            units += self.widths[min(g, len(self.widths) - 1)]
        return units * px / self.units


def wrap(title, advances, width):
    """At most two lines that fit the width; a longer title ends in an
    ellipsis."""
    lines = [""]
    for word in title.split():
        trial = (lines[-1] + " " + word).strip()
        if advances.width(trial, LABEL_PX) <= width or not lines[-1]:
            lines[-1] = trial
        elif len(lines) < 2:
            lines.append(word)
        else:
            lines[-1] += " " + word
            break
    while advances.width(lines[-1], LABEL_PX) > width:
        lines[-1] = lines[-1][:-2].rstrip() + "…"
    return lines


def draw_sheet(work, pages, titles, out):
    """One ImageMagick run: a canvas, every thumbnail in its frame and its
    label."""
    regular, bold = font_file("Roboto-Regular.ttf"), font_file("Roboto-Bold.ttf")
    advances = Advances(regular)
    rows = math.ceil(len(pages) / COLUMNS)
    cell_w, cell_h = THUMB_W + 2 + GAP_X, THUMB_H + 2 + LABEL_H + GAP_Y
    width = 2 * MARGIN + COLUMNS * cell_w - GAP_X
    height = MARGIN + HEADER_H + rows * cell_h - GAP_Y + MARGIN
    args = ["convert", "-size", f"{width}x{height}", f"xc:{BACKGROUND}",
            "-font", bold, "-pointsize", "26", "-fill", INK,
            "-annotate", f"+{MARGIN}+{MARGIN + 26}", f"wetterkurs: all {len(pages)} pages at their end state",
            "-font", regular, "-pointsize", "15", "-fill", MUTED,
            "-annotate", f"+{MARGIN}+{MARGIN + 52}",
            "in the order of the course list; made by tools/contact_sheet.sh"]
    texts = []
    for k, code in enumerate(pages):
        x = MARGIN + (k % COLUMNS) * cell_w
        y = MARGIN + HEADER_H + (k // COLUMNS) * cell_h
        args += ["-fill", FRAME, "-draw", f"rectangle {x},{y} {x + THUMB_W + 1},{y + THUMB_H + 1}",
                 f"{work}/{code}.png", "-geometry", f"+{x + 1}+{y + 1}", "-composite"]
        base = y + THUMB_H + 2 + LABEL_PX + 3
        texts += ["-font", bold, "-annotate", f"+{x}+{base}", code, "-font", regular]
        for n, line in enumerate(wrap(titles[code], advances, THUMB_W + 2 - CODE_W)):
            # ImageMagick reads % and backslashes in drawn text as escapes.
            line = line.replace("\\", "\\\\").replace("%", "%%")
            texts += ["-annotate", f"+{x + CODE_W}+{base + n * (LABEL_PX + 3)}", line]
    args += ["-fill", INK, "-pointsize", str(LABEL_PX)] + texts
    # No dates or colour chunks: the same pages give the same file.
    args += ["-alpha", "off", "-depth", "8", "-strip", "-define", "png:exclude-chunks=date,time,bKGD,gAMA,cHRM",
             "-define", "png:compression-level=9", out]
    subprocess.run(args, check=True)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    wk, source, out = sys.argv[1:4]
    if not shutil.which("convert"):
        sys.exit("contact_sheet: ImageMagick's convert is missing (Debian package imagemagick; tools/setup.sh)")
    started = time.monotonic()
    rows = declared_rows(source)
    titles = {code: title for kind, code, title in rows if kind != "c"}
    with tempfile.TemporaryDirectory(prefix="wk-sheet-") as work:
        try:
            if not wk_console.has_painter(wk, source, work):
                sys.exit("contact_sheet: this build of wetterkurs has no painter; build it with Qt")
            info, statuses = probe(wk, source, work, list(titles))
            if len(rows) != len(statuses):
                print(f"contact_sheet: warning: the course list has {len(statuses)} rows, "
                      f"the table in menu_structure.cpp {len(rows)}", file=sys.stderr)
            pages = sorted(info, key=lambda c: info[c]["row"])
            cmds = ["settle"]
            for code in pages:
                cmds.append(f"jump {code}")
                cmds.append(f"advance {info[code]['show_at']}" if info[code]["leaves"] else "settle")
                cmds += ["state", f"snap {work}/{code}.png"]
            shown = wk_console.run(wk, source, cmds, work, "snaps", f"{THUMB_W}x{THUMB_H}")
            wrong = [c for c, s in zip(pages, shown) if s["clipPage"] != c]
            if wrong:
                sys.exit("contact_sheet: these pages had left before their picture: " + " ".join(wrong))
        except wk_console.ConsoleError as err:
            sys.exit(f"contact_sheet: {err}")
        snapped = time.monotonic()

        draw_sheet(work, pages, titles, out)
    leaving = [c for c in pages if info[c]["leaves"]]
    print(f"{out}: {len(pages)} pages ({len(leaving)} shown just before they leave by themselves); "
          f"console {snapped - started:.1f} s, drawing {time.monotonic() - snapped:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())

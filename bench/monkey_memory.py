#!/usr/bin/env python3
"""The headless console's memory over a long random run: resident memory in
the last quarter of the actions must stay within 10 % of the first quarter.

    bench/monkey_memory.py BUILD_DIR [ACTIONS [SEED]]

ACTIONS defaults to 2 000 000 (about five minutes); the progress is kept in
a fresh temporary folder, so the course restarts and saves as a learner's
would. Exits 1 when memory grew more than that."""
import json
import os
import subprocess
import sys
import tempfile

build = sys.argv[1] if len(sys.argv) > 1 else "build"
actions = int(sys.argv[2]) if len(sys.argv) > 2 else 2_000_000
seed = int(sys.argv[3]) if len(sys.argv) > 3 else 7
source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
with tempfile.TemporaryDirectory() as store:
    run = subprocess.run([os.path.join(build, "wetterkurs"), "--headless", "--content", os.path.join(source, "course"),
                          "--storage", store], input=f"monkey {actions} {seed}\n", capture_output=True, text=True)
lines = [json.loads(l) for l in run.stdout.splitlines() if l.startswith("{")]
end = lines[-1] if lines else {}
first, last = end.get("residentKBFirstQuarter", 0), end.get("residentKBLastQuarter", 0)
if not first:
    sys.exit(f"no memory figures: {run.stderr.strip()}")
growth = 100.0 * (last - first) / first
print(f"{actions} actions, {end.get('pageChanges')} page changes, {end.get('violations')} violations: "
      f"resident {first / 1024:.1f} MB in the first quarter, {last / 1024:.1f} MB in the last ({growth:+.1f} %)")
sys.exit(1 if growth > 10 or end.get("violations") else 0)

#!/usr/bin/env python3
"""Start-up of `wetterkurs --frames 1` against a bare Qt window program that
paints once and quits, both on the offscreen platform: medians of wall time
and peak resident memory, and their ratios.

usage: bench/startup.py BUILD_DIR [RUNS]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def measure(argv, env):
    start = time.perf_counter()
    proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv[0]} failed with status {status}")
    return elapsed, usage.ru_maxrss  # seconds, KiB


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    app = os.path.join(build, "wetterkurs")
    bare = os.path.join(build, "bench", "wk_bare_window")
    results = {"wetterkurs": [], "bare": []}
    for _ in range(runs):
        store = tempfile.mkdtemp(prefix="wk_startup_")
        try:
            results["wetterkurs"].append(measure(
                [app, "--frames", "1", "--storage", store, "--content", os.path.join(source, "course")], env))
        finally:
            shutil.rmtree(store, ignore_errors=True)
        results["bare"].append(measure([bare], env))
    med = {k: (statistics.median(t for t, _ in v), statistics.median(m for _, m in v)) for k, v in results.items()}
    for name, (t, m) in med.items():
        print(f"{name:11s} median {t * 1000:7.1f} ms  peak {m / 1024:6.1f} MiB  ({runs} runs)")
    time_ratio = med["wetterkurs"][0] / med["bare"][0]
    mem_ratio = med["wetterkurs"][1] / med["bare"][1]
    print(f"ratio       time {time_ratio:.2f}x (target 1.3x)  memory {mem_ratio:.2f}x (target 1.5x)")
    return 0 if time_ratio <= 1.3 and mem_ratio <= 1.5 else 1


if __name__ == "__main__":
    sys.exit(main())

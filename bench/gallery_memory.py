#!/usr/bin/env python3
"""Memory of the film gallery in the window, on the offscreen platform: a
fresh start plays page 1000 (its narration and six films) and goes on to the
main menu by itself. Prints the peak resident memory and thread count during
the gallery, the resident memory on the main menu after it, and that of the
main menu of a start that skips the gallery, with their ratio.

usage: bench/gallery_memory.py BUILD_DIR
"""
import os
import subprocess
import sys
import tempfile
import time


def status(pid):
    fields = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            fields[key] = value.split()[0] if value.split() else ""
    return int(fields["VmRSS"]), int(fields["Threads"])  # KiB, threads


def start(program, storage, trace):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    return subprocess.Popen([program, "--trace", "--storage", storage], env=env, stdout=open(trace, "w"),
                            stderr=subprocess.DEVNULL)


def wait_for_page(proc, trace, code, seconds, each=None):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if proc.poll() is not None:
            sys.exit("wetterkurs ended early")
        if each:
            each()
        with open(trace) as f:
            if f"page {code}\n" in f.read():
                return
        time.sleep(0.25)
    sys.exit(f"page {code} was not reached")


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    program = os.path.join(build, "wetterkurs")
    with tempfile.TemporaryDirectory() as tmp:
        storage, trace = os.path.join(tmp, "store"), os.path.join(tmp, "trace")
        proc = start(program, storage, trace)
        peak = [0, 0]

        def sample():
            rss, threads = status(proc.pid)
            peak[0], peak[1] = max(peak[0], rss), max(peak[1], threads)

        wait_for_page(proc, trace, "1000", 30)
        wait_for_page(proc, trace, "0500", 180, sample)
        time.sleep(3)
        after, after_threads = status(proc.pid)
        proc.kill()
        proc.wait()
        # The gallery is done: this start opens on the main menu.
        proc = start(program, storage, trace)
        wait_for_page(proc, trace, "0500", 30)
        time.sleep(3)
        fresh, fresh_threads = status(proc.pid)
        proc.kill()
        proc.wait()
    print(f"gallery peak:          {peak[0] / 1024:6.1f} MiB, {peak[1]} threads")
    print(f"main menu after it:    {after / 1024:6.1f} MiB, {after_threads} threads")
    print(f"main menu, fresh:      {fresh / 1024:6.1f} MiB, {fresh_threads} threads")
    print(f"after / fresh:         {after / fresh:6.2f}")


if __name__ == "__main__":
    main()

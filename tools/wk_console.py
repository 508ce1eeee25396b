"""Runs the headless console on a generated script, the same way every time,
for the tools that take pictures of the course."""
import json
import os
import subprocess
import tempfile

WINDOW = "1024x768"
NO_PAINTER = "needs the painter"


class ConsoleError(Exception):
    pass


class NoPainter(ConsoleError):
    pass


def environment(private_dir):
    env = dict(os.environ)
    # The offscreen platform paints the same with or without a display; no
    # scaling or DPI setting of the caller's session may reach the pictures.
    env["QT_QPA_PLATFORM"] = "offscreen"
    env["QT_ENABLE_HIGHDPI_SCALING"] = "0"
    for name in ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_AUTO_SCREEN_SCALE_FACTOR"):
        env.pop(name, None)
    env["LC_ALL"] = "C.UTF-8"
    # Only the system's fonts and font settings: a user's own fonts or
    # fontconfig rules would change the text in the pictures.
    for name in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"):
        env[name] = private_dir
    env.pop("FONTCONFIG_FILE", None)
    env.pop("FONTCONFIG_PATH", None)
    return env


def run(wetterkurs, source_dir, commands, work_dir, name, window=WINDOW):
    """Runs the commands on a fresh course (its own empty storage folder
    under work_dir) and answers the JSON objects the console printed. Any
    console error raises."""
    store = os.path.join(work_dir, "store-" + name)
    if os.path.exists(store):
        raise ConsoleError(f"storage folder {store} is not fresh")
    os.makedirs(store)
    script = os.path.join(work_dir, name + ".cmd")
    # The window size comes from the first command: the parsing of --window
    # reads a destroyed string, which stops the sanitizer build.
    width, height = window.split("x")
    with open(script, "w", encoding="utf-8") as f:
        f.write("\n".join([f"resize {width} {height}"] + commands + ["quit"]) + "\n")
    private_dir = tempfile.mkdtemp(dir=work_dir, prefix="home-")
    proc = subprocess.run(
        [wetterkurs, "--headless", "--storage", store,
         "--content", os.path.join(source_dir, "course"), "--script", script],
        capture_output=True, text=True, env=environment(private_dir))
    errors = [line for line in proc.stderr.splitlines() if line.startswith("error:")]
    if any(NO_PAINTER in line for line in errors):
        raise NoPainter("this build of wetterkurs has no painter (built without Qt)")
    if proc.returncode != 0 or errors:
        raise ConsoleError(f"console run '{name}' failed (status {proc.returncode}):\n{proc.stderr.strip()}")
    return [json.loads(line) for line in proc.stdout.splitlines() if line.startswith("{")]


def has_painter(wetterkurs, source_dir, work_dir):
    try:
        run(wetterkurs, source_dir, ["snap " + os.path.join(work_dir, "painter-probe.png")], work_dir, "painter-probe")
    except NoPainter:
        return False
    return True

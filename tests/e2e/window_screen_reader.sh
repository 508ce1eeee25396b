#!/usr/bin/env bash
# The real window as a screen reader on Linux meets it: under Xvfb with an
# accessibility bus, the course's window is read over AT-SPI (as Orca reads
# it) with its heading, texts, buttons and the notification child that
# carries the announcements, and a button pressed through AT-SPI's action
# interface works the page: HALT stops the films, NEXT leads to the main menu.
source "$(dirname "$0")/lib.bash"
for tool in xvfb-run dbus-run-session gdbus /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "this test needs $tool (tools/setup.sh installs it)" >&2; exit 1; }
done

cat >"$TMP/drive.py" <<'PY'
import os, re, subprocess, sys, time

wk, src, tmp = sys.argv[1:4]
def fail(msg):
    print("FAILED: " + msg, file=sys.stderr, flush=True)
    sys.exit(1)

# The launcher starts the bus daemon as its child: both go at the end.
launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], start_new_session=True)
def gdbus(*args, address=None):
    where = ["--address", address] if address else ["--session"]
    r = subprocess.run(["gdbus", "call", *where, *args], capture_output=True, text=True)
    return r.stdout.strip() if r.returncode == 0 else None

bus = None
for _ in range(50):
    out = gdbus("--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus", "--method", "org.a11y.Bus.GetAddress")
    if out:
        bus = re.match(r"\('(.*)',\)", out).group(1)
        break
    time.sleep(0.1)
if not bus:
    fail("no accessibility bus")

env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
env.pop("QT_QPA_PLATFORM", None)
app = subprocess.Popen([wk, "--storage", f"{tmp}/store", "--content", f"{src}/course"], env=env,
                       stdout=subprocess.DEVNULL, stderr=open(f"{tmp}/app.err", "w"))

def call(name, path, iface_method, *args):
    return gdbus("--dest", name, "--object-path", path, "--method", iface_method, *args, address=bus)
def prop(name, path, what):
    out = call(name, path, "org.freedesktop.DBus.Properties.Get", "org.a11y.atspi.Accessible", what) or ""
    m = re.match(r"\(<'?(.*?)'?>,\)$", out)
    return m.group(1) if m else ""
def children(name, path):
    return re.findall(r"'(/org/a11y/atspi/accessible/[^']+)'", call(name, path, "org.a11y.atspi.Accessible.GetChildren") or "")

def window():
    names = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames") or ""
    for name in re.findall(r"'(:[0-9.]+)'", names):
        if prop(name, "/org/a11y/atspi/accessible/root", "Name") == "wetterkurs":
            kids = children(name, "/org/a11y/atspi/accessible/root")
            if kids:
                return name, kids[0]
    return None, None

def nodes(name, win):
    out = []
    for p in children(name, win):
        role = (call(name, p, "org.a11y.atspi.Accessible.GetRoleName") or "").strip("(',)")
        out.append((role, prop(name, p, "Name"), p))
    return out

def wait_for(name, win, test, what):
    for _ in range(100):
        found = nodes(name, win)
        if test(found):
            return found
        time.sleep(0.2)
    fail(f"{what}; the window shows: {[(r, n) for r, n, _ in found]}")

try:
    name = win = None
    for _ in range(100):
        name, win = window()
        if win:
            break
        if app.poll() is not None:
            fail("wetterkurs ended early: " + open(f"{tmp}/app.err").read())
        time.sleep(0.2)
    if not win:
        fail("the course's window is not on the accessibility bus")
    found = wait_for(name, win, lambda f: any(r == "push button" and n == "Stopp" for r, n, _ in f),
                     "the film gallery with its HALT is not read")
    if not (found[0][0] == "heading" and "(Seite 1000)" in found[0][1]):
        fail(f"the first node is no heading of page 1000: {found[0]}")
    if not (found[-1][0] == "notification" and found[-1][1].startswith("Neue Seite: ")):
        fail(f"the last node announces no page: {found[-1]}")
    if not any(r == "label" and n == "Das Wetter in sechs Kurzfilmen" for r, n, _ in found):
        fail("the page's title is not read")
    stop = next(p for r, n, p in found if n == "Stopp")
    actions = call(name, stop, "org.a11y.atspi.Action.GetActions") or ""
    if "Press" not in actions:
        fail(f"HALT has no press action: {actions}")
    call(name, stop, "org.a11y.atspi.Action.DoAction", "0")
    found = wait_for(name, win, lambda f: any(n == "Weiter" for _, n, _ in f), "HALT did not stop the films")
    time.sleep(0.3)  # the bar takes no second press at once
    call(name, next(p for _, n, p in found if n == "Weiter"), "org.a11y.atspi.Action.DoAction", "0")
    wait_for(name, win, lambda f: f and "(Seite 0500)" in f[0][1] and any(n.startswith("2 Atmosph") for _, n, _ in f),
             "NEXT did not lead to the main menu")
finally:
    app.kill()
    os.killpg(launcher.pid, 9)
print("the window is read and worked over AT-SPI")
PY
xvfb-run -a dbus-run-session -- python3 "$TMP/drive.py" "$WK" "$SRC" "$TMP" 2> >(grep -v "dbus-daemon\|SpiRegistry" >&2)

#!/usr/bin/env bash
# The whole course walked headless on damaged copies of its media: one file
# at a time missing, empty or garbage, and once with every file missing.
# Every page must still free the buttons it frees with sound media, every
# exercise must still be solved (first answered wrong, so "retry" and
# "show" play too), and standard error must name each bad file once.
# A spread of files covering every kind of page runs by default; `--full`
# (a third argument) tries every file in every way.
source "$(dirname "$0")/lib.bash"
MODE="${3:-}"

python3 - "$WK" "$SRC/course" "$TMP" "$MODE" <<'PY'
import json, os, random, shutil, subprocess, sys

wk, course, tmp, mode = sys.argv[1:5]
media = sorted("Audios/" + f for f in os.listdir(os.path.join(course, "Audios")) if f.endswith(".mp3"))
media += sorted("Videos/" + f for f in os.listdir(os.path.join(course, "Videos")) if f.endswith(".flv"))

def walk(content, name):
    store = os.path.join(tmp, "store_" + name)
    shutil.rmtree(store, ignore_errors=True)
    run = subprocess.run([wk, "--headless", "--content", content, "--storage", store],
                         input="walk wrong\nquit\n", capture_output=True, text=True, timeout=300)
    pages = [json.loads(l) for l in run.stdout.splitlines() if l.startswith("{")]
    return pages, [l for l in run.stderr.splitlines() if l.strip()]

def differences(ref, got):
    out = []
    if len(ref) != len(got):
        return [f"{len(got)} lines for the reference's {len(ref)}"]
    for a, b in zip(ref, got):
        for key in ("page", "buttons", "exercise", "solved", "after", "status"):
            if a.get(key) != b.get(key):
                out.append(f"{a.get('walk')}: {key} {b.get(key)} instead of {a.get(key)}")
    return out

ref, errors = walk(course, "reference")
problems = [f"reference: {e}" for e in errors]
if not ref or ref[-1].get("walked", 0) < 100:
    sys.exit("the reference walk did not get through the course")
for p in ref[:-1]:
    if not p["buttons"]:
        problems.append(f"reference: page {p['walk']} frees no button")
    if p["exercise"] and not p.get("solved"):
        problems.append(f"reference: exercise {p['walk']} not solved")

# A copy of the course made of links; a damaged file is written anew, so
# the original stays as it is.
copy = os.path.join(tmp, "course")
shutil.copytree(course, copy, copy_function=os.link)

def damage(rel, how):
    path = os.path.join(copy, rel)
    os.remove(path)
    if how == "empty":
        open(path, "wb").close()
    elif how == "garbage":
        rnd = random.Random(rel)
        with open(path, "wb") as f:
            f.write(b"GARBAGE " + bytes(rnd.randrange(256) for _ in range(4096)))

def mend(rel):
    path = os.path.join(copy, rel)
    if os.path.exists(path):
        os.remove(path)
    os.link(os.path.join(course, rel), path)

if mode == "--full":
    spread = media
else:
    # A lesson page, exercise pages (a choice, a gap text), a summary and
    # one of its add-ons, the four feedback sounds, a gallery film and an
    # introductory film.
    spread = ["Audios/2100.mp3", "Audios/2400.mp3", "Audios/6520.mp3", "Audios/2300.mp3", "Audios/5322.mp3",
              "Audios/correct.mp3", "Audios/show.mp3", "Audios/retry.mp3", "Audios/silence.mp3",
              "Videos/1004.flv", "Videos/3000.flv"]
tried = 0
for rel in spread:
    for how in ("missing", "empty", "garbage"):
        damage(rel, how)
        got, errors = walk(copy, "fault")
        mend(rel)
        tried += 1
        label = f"{rel} {how}"
        problems += [f"{label}: {d}" for d in differences(ref, got)]
        if len(errors) != 1 or not errors[0].endswith(" " + rel):
            problems.append(f"{label}: standard error says {errors[:5]}")

# Every file missing at once: still the whole course, each file named once.
bare = os.path.join(tmp, "bare")
for folder in ("Audios", "Videos"):
    os.makedirs(os.path.join(bare, folder))
got, errors = walk(bare, "bare")
problems += [f"all missing: {d}" for d in differences(ref, got)]
named = sorted(e.rsplit(" ", 1)[-1] for e in errors)
if named != media:
    missing = sorted(set(media) - set(named))
    twice = sorted({n for n in named if named.count(n) > 1})
    problems.append(f"all missing: not named {missing[:10]}, named more than once {twice[:10]}")

if problems:
    sys.exit("\n".join(problems[:60]))
print(f"media faults: {tried} damaged files tried and all media missing; {len(ref) - 1} pages each, all fine")
PY

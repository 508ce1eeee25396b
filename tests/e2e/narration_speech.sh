#!/usr/bin/env bash
# Every narration says what the course's script gives it: each text is
# speech (its loudness rises and falls with the syllables, and its sound
# changes between voiced and hissing parts, unlike a hum or a tone), lies
# between its cue and the next with silence around it, and matches the
# synthesizer's own reading of that text at the rate the file names; the
# rates stay within the normal and the fastest; each file lasts its nominal
# length; the exercise feedbacks say their words.
source "$(dirname "$0")/lib.bash"

manifest="$(dirname "$WK")/wk_media_manifest"
[ -x "$manifest" ] || { echo "no wk_media_manifest beside $WK" >&2; exit 1; }
for tool in ffmpeg ffprobe espeak-ng; do
  command -v "$tool" >/dev/null || { echo "$tool is needed (tools/setup.sh installs it)" >&2; exit 1; }
done

"$manifest" | grep '^Audios/' >"$TMP/files"
"$manifest" --speech >"$TMP/speech"
for words in 'Audios/correct.mp3 [0-9]+ [0-9]+ Richtig!$' \
  'Audios/retry.mp3 [0-9]+ [0-9]+ Leider falsch\. Versuch es noch einmal\.$' \
  'Audios/show.mp3 [0-9]+ [0-9]+ Leider falsch\. .+'; do
  grep -Eq "^$words" "$TMP/speech" || fail "no feedback line matching: $words" "$TMP/speech"
done

python3 -W ignore::DeprecationWarning - "$SRC/course" "$TMP/files" "$TMP/speech" "$TMP" <<'PY'
import audioop, json, math, os, subprocess, sys
from multiprocessing import Pool

content, files_path, speech_path, tmp = sys.argv[1:5]
RATE = 16000
FRAME = RATE // 50  # 20 ms
SILENT_DB, LOUD_DB = -55.0, -38.0

speech = open(speech_path, encoding="utf-8").read().splitlines()
normal, fastest = map(int, speech[0].split()[1:3])
said = {}
for line in speech[1:]:
    path, start, until, text = line.split(" ", 3)
    said.setdefault(path, []).append((int(start), int(until), text))

def db(frame):
    r = audioop.rms(frame, 2)
    return 20 * math.log10(r / 32768) if r else -120.0

def frames(pcm):
    return [pcm[i:i + 2 * FRAME] for i in range(0, len(pcm) - 2 * FRAME + 1, 2 * FRAME)]

def decode(path):
    return subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-i", path, "-ac", "1", "-ar", str(RATE),
                           "-f", "s16le", "-"], check=True, capture_output=True).stdout

def say(text, wpm, out):
    subprocess.run(["espeak-ng", "-v", "de", "-s", str(wpm), "-w", out, "--", text], check=True)
    return decode(out)

def correlation(a, b):
    n = min(len(a), len(b))
    if n < 5:
        return 0.0
    a, b = a[:n], b[:n]
    ma, mb = sum(a) / n, sum(b) / n
    va = sum((x - ma) ** 2 for x in a)
    vb = sum((y - mb) ** 2 for y in b)
    if va == 0 or vb == 0:
        return 0.0
    return sum((x - ma) * (y - mb) for x, y in zip(a, b)) / math.sqrt(va * vb)

def check(line):
    path, nominal = line.split()[:2]
    nominal = int(nominal)
    name = os.path.basename(path)
    problems = []
    probe = json.loads(subprocess.run(["ffprobe", "-v", "error", "-show_entries",
                                       "format=duration:format_tags=comment:stream=channels,bit_rate",
                                       "-of", "json", os.path.join(content, path)],
                                      check=True, capture_output=True, text=True).stdout)
    stream = probe["streams"][0]
    if stream.get("channels") != 1:
        problems.append(f"{stream.get('channels')} channels, not mono")
    if int(stream.get("bit_rate", 0)) > 24000:
        problems.append(f"{stream.get('bit_rate')} bit/s, more than speech needs")
    length = float(probe["format"]["duration"]) * 1000
    if not nominal - 5 <= length <= nominal + 80:
        problems.append(f"lasts {length:.0f} ms, its nominal length is {nominal} ms")
    comment = probe["format"].get("tags", {}).get("comment", "")
    steps = said.get(path, [])
    rates = comment.rsplit("; rates ", 1)[-1].split(",") if "; rates " in comment else []
    if steps and len(rates) != len(steps):
        return name, problems + [f"the tag names {len(rates)} rates for {len(steps)} texts: {comment!r}"]
    pcm = decode(os.path.join(content, path))
    level = [db(f) for f in frames(pcm)]
    if len(level) * 20 > nominal:
        problems.append(f"decodes to {len(level) * 20} ms, beyond its nominal {nominal} ms")
    # Speech only where a text is said: 60 ms of slack for the decoder.
    speaking = [False] * len(level)
    for start, until, _ in steps:
        for i in range(max(0, (start - 60) // 20), min(len(level), (until + 60) // 20 + 1)):
            speaking[i] = True
    loud_outside = [i * 20 for i, v in enumerate(level) if not speaking[i] and v > SILENT_DB]
    if loud_outside:
        problems.append(f"sound outside its texts' times, first at {loud_outside[0]} ms")
    if name == "silence.mp3" and max(level, default=-120) > SILENT_DB:
        problems.append("silence is not silent")
    for (start, until, text), wpm in zip(steps, rates):
        wpm = int(wpm)
        if not normal <= wpm <= fastest:
            problems.append(f"\"{text[:40]}\" read at {wpm} words a minute, outside {normal} to {fastest}")
        part = frames(pcm[2 * (start * RATE // 1000):2 * (until * RATE // 1000)])
        part_db = [db(f) for f in part]
        active = [f for f, v in zip(part, part_db) if v > LOUD_DB]
        if len(active) < 5:
            problems.append(f"\"{text[:40]}\" from {start} ms is not heard")
            continue
        # Speech: words with gaps, and syllables the loudness follows.
        share = len(active) / len(part)
        onsets = sum(1 for a, b in zip(part_db, part_db[1:]) if a <= LOUD_DB < b)
        seconds = max((until - start) / 1000, 0.5)
        # Voiced sounds cross zero seldom, hissing ones often; a tone always alike.
        zcr = sorted(audioop.cross(f, 2) for f in active)
        low, high = zcr[len(zcr) // 10], zcr[(len(zcr) * 9) // 10]
        if share > 0.97 or onsets < 1 or high < 2.5 * max(low, 1):
            problems.append(f"\"{text[:40]}\" from {start} ms does not sound like speech "
                            f"(loud {share:.0%}, {onsets} onsets in {seconds:.1f} s, crossings {low}..{high})")
        # And it is this text: its loudness runs as the synthesizer's reading of it.
        own = [db(f) for f in frames(say(text, wpm, os.path.join(tmp, name + ".wav")))]
        r = correlation([max(v, -70) for v in part_db], [max(v, -70) for v in own])
        if r < 0.8:
            problems.append(f"\"{text[:40]}\" from {start} ms does not match its reading (correlation {r:.2f})")
    return name, problems

lines = open(files_path).read().splitlines()
with Pool(min(6, os.cpu_count() or 1)) as pool:
    results = pool.map(check, lines)
bad = [(n, p) for n, p in results if p]
for name, problems in bad:
    for p in problems:
        print(f"{name}: {p}", file=sys.stderr)
print(f"{len(lines)} narrations checked, {sum(len(s) for s in said.values())} texts, "
      f"{len(bad)} with problems")
sys.exit(1 if bad else 0)
PY

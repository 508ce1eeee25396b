#!/usr/bin/env bash
# Every film the course asks for is there as the pages expect it: 640 x 480
# at 25 frames a second for its whole nominal length, one H.264 picture
# stream and one AAC sound stream in FLV, remuxable to mp4 as it is, and its
# sound never louder than the narrations (their median RMS and peak).
source "$(dirname "$0")/lib.bash"

manifest="$(dirname "$WK")/wk_media_manifest"
[ -x "$manifest" ] || { echo "no wk_media_manifest beside $WK" >&2; exit 1; }
command -v ffprobe >/dev/null && command -v ffmpeg >/dev/null || {
  echo "ffprobe and ffmpeg are needed (tools/setup.sh installs them)" >&2
  exit 1
}

"$manifest" | grep '^Videos/' >"$TMP/films"
[ -s "$TMP/films" ] || { echo "the manifest lists no films" >&2; exit 1; }

# "RMS PEAK" in dB of a file's whole sound.
levels() {
  ffmpeg -nostdin -i "$1" -vn -af astats -f null - 2>&1 |
    awk '/Overall/ { o = 1 } o && /RMS level dB/ { r = $NF } o && /Peak level dB/ { p = $NF } END { print r, p }'
}
export -f levels
ls "$SRC"/course/Audios/[0-9]*.mp3 | xargs -P 4 -I{} bash -c 'levels "$1"' _ {} >"$TMP/narrations"
[ -s "$TMP/narrations" ] || { echo "no narrations to compare the films with" >&2; exit 1; }
median() { cut -d' ' -f"$1" "$TMP/narrations" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
narration_rms="$(median 1)"
narration_peak="$(median 2)"

while read -r path ms; do
  film="$SRC/course/$path"
  [ -f "$film" ] || { echo "missing: $path" >&2; exit 1; }
  ffprobe -v error -count_packets -show_entries \
    format=format_name,duration:stream=codec_type,codec_name,width,height,r_frame_rate,nb_read_packets,sample_rate \
    -of json "$film" >"$TMP/probe.json"
  python3 - "$path" "$ms" "$TMP/probe.json" <<'PY'
import json, sys
path, ms, probe = sys.argv[1], int(sys.argv[2]), json.load(open(sys.argv[3]))
problems = []
fmt, streams = probe["format"], probe["streams"]
if fmt["format_name"] != "flv":
    problems.append(f"container {fmt['format_name']}, not flv")
video = [s for s in streams if s["codec_type"] == "video"]
audio = [s for s in streams if s["codec_type"] == "audio"]
if len(video) != 1 or len(audio) != 1 or len(streams) != 2:
    problems.append(f"{len(video)} picture and {len(audio)} sound streams of {len(streams)}, not one of each")
if video:
    v = video[0]
    if v["codec_name"] != "h264":
        problems.append(f"picture in {v['codec_name']}, not h264")
    if (v.get("width"), v.get("height")) != (640, 480):
        problems.append(f"{v.get('width')} x {v.get('height')}, not 640 x 480")
    if v.get("r_frame_rate") != "25/1":
        problems.append(f"{v.get('r_frame_rate')} frames a second, not 25")
    frames = int(v.get("nb_read_packets", 0))
    if frames != ms * 25 // 1000:
        problems.append(f"{frames} pictures, not {ms * 25 // 1000}")
if audio and audio[0]["codec_name"] != "aac":
    problems.append(f"sound in {audio[0]['codec_name']}, not aac")
length = float(fmt.get("duration", 0))
if abs(length - ms / 1000) > 0.15:
    problems.append(f"lasts {length:.3f} s, not {ms / 1000:.1f} s")
for p in problems:
    print(f"{path}: {p}", file=sys.stderr)
sys.exit(1 if problems else 0)
PY
  ffmpeg -nostdin -v error -i "$film" -c copy -f mp4 -y "$TMP/remux.mp4" ||
    { echo "$path: cannot be remuxed to mp4 without encoding" >&2; exit 1; }
  read -r rms peak < <(levels "$film")
  awk -v r="$rms" -v p="$peak" -v nr="$narration_rms" -v np="$narration_peak" 'BEGIN { exit !(r < nr && p < np) }' || {
    echo "$path: sound at $rms dB RMS, peak $peak dB: louder than the narrations ($narration_rms dB RMS, peak $narration_peak dB)" >&2
    exit 1
  }
done <"$TMP/films"
echo "films: $(wc -l <"$TMP/films") checked"

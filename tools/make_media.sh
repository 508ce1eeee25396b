#!/usr/bin/env bash
# Makes the placeholder narrations and films in course/ from the list that
# wk_media_manifest prints, with ffmpeg.
#
#   tools/make_media.sh [BUILD_DIR]      (default: build/ of this checkout)
#
# A narration is a soft hum of its nominal length with a short 1 kHz tick at
# every cue time, so that one hears the page step along; the exercise
# feedbacks are short tunes. The films are drawn by tools/make_films.sh,
# which this script runs last. Every file carries its manifest line as a
# comment tag: a file whose tag matches is left alone, so running the script
# again changes nothing, and files no longer listed are removed.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
content="$root/course"
manifest="$build/wk_media_manifest"
# Part of every tag: bump it when the way files are made changes.
recipe="wetterkurs placeholder 2"

rate=22050
bitrate=24k

for tool in ffmpeg ffprobe; do
  if ! command -v "$tool" >/dev/null; then
    echo "make_media: $tool is missing; install it with: sudo apt-get install -y ffmpeg" >&2
    exit 1
  fi
done
if [ ! -x "$manifest" ] && [ -f "$build/CMakeCache.txt" ]; then
  cmake --build "$build" --target wk_media_manifest >/dev/null
fi
if [ ! -x "$manifest" ]; then
  echo "make_media: $manifest not found; build the target wk_media_manifest into $build first" >&2
  exit 1
fi

listing="$("$manifest")"
mapfile -t lines <<<"$listing"

# Seconds with three decimals from milliseconds, for ffmpeg expressions.
seconds() { printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); }

# A tone of F Hz from S s for D s with a smooth rise and fall (no clicks).
tone() { echo "between(t,$2,$2+$3)*sin(PI*(t-$2)/$3)*sin(2*PI*$1*t)"; }

# The sound of a narration without a recording of its own: the feedbacks get
# a tune each, the rest a hum with a tick at every cue.
signal() {
  local name="$1"
  shift
  case "$name" in
    silence) echo "0" ;;
    correct) echo "0.4*($(tone 523.25 0.05 0.16)+$(tone 659.25 0.21 0.16)+$(tone 783.99 0.37 0.16)+$(tone 1046.5 0.53 0.40))" ;;
    show) echo "0.4*($(tone 587.33 0.05 0.22)+$(tone 587.33 0.30 0.22)+$(tone 880.00 0.55 0.45))" ;;
    retry) echo "0.4*($(tone 392.00 0.05 0.30)+$(tone 329.63 0.38 0.45))" ;;
    *)
      local expr="0.012*sin(2*PI*110*t)" cue
      for cue in "$@"; do
        expr+="+0.5*$(tone 1000 "$(seconds "$cue")" 0.04)"
      done
      echo "$expr"
      ;;
  esac
}

make_audio() {
  local out="$1" ms="$2" name
  shift 2
  name="$(basename "$out" .mp3)"
  # At this rate an mp3 frame holds 576 samples and the encoder adds 1152
  # samples of delay and padding, so the decoded sound is always at least
  # 52 ms shorter than the length ffprobe and players report. Cut the sound
  # so that the two lie on either side of the nominal length.
  local samples=$(((ms * rate + 500) / 1000))
  local frames=$(((samples + 288) / 576 + 1))
  local keep=$((frames * 576 - 1152))
  ffmpeg -nostdin -hide_banner -loglevel error -y \
    -f lavfi -i "aevalsrc=exprs='$(signal "$name" "$@")':s=$rate:d=$(((ms + 1000) / 1000 + 1)),atrim=end_sample=$keep" \
    -ac 1 -c:a libmp3lame -b:a "$bitrate" \
    -fflags +bitexact -flags:a +bitexact -map_metadata -1 -metadata comment="$tag" \
    -f mp3 "$out.tmp"
  mv "$out.tmp" "$out"
}

mkdir -p "$content/Audios" "$content/Videos"
failures="$(mktemp -d)"
trap 'rm -rf "$failures"' EXIT
jobs_max="$(nproc)"
declare -A listed=()
made=0
kept=0

for line in "${lines[@]}"; do
  [ -n "$line" ] || continue
  read -r path ms cues <<<"$line"
  case "$path" in
    Audios/*.mp3 | Videos/*.flv) ;;
    *)
      echo "make_media: unexpected manifest line: $line" >&2
      exit 1
      ;;
  esac
  listed["$path"]=1
  # The films are drawn, and tagged, by make_films.sh.
  [[ "$path" == *.flv ]] && continue
  out="$content/$path"
  tag="$recipe: $line"
  if [ -f "$out" ] && [ "$(ffprobe -v error -show_entries format_tags=comment -of default=nw=1:nk=1 "$out" 2>/dev/null)" = "$tag" ]; then
    kept=$((kept + 1))
    continue
  fi
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || true; done
  # shellcheck disable=SC2086  # the cue times are one word each
  case "$path" in
    *.mp3) (make_audio "$out" "$ms" $cues || touch "$failures/$(basename "$path")") & ;;
  esac
  made=$((made + 1))
done
wait

failed="$(find "$failures" -type f -printf '%f ')"
if [ -n "$failed" ]; then
  echo "make_media: failed to make: $failed" >&2
  exit 1
fi

removed=0
for out in "$content"/Audios/*.mp3 "$content"/Videos/*.flv; do
  [ -e "$out" ] || continue
  path="${out#"$content"/}"
  if [ -z "${listed[$path]+x}" ]; then
    rm -f "$out"
    removed=$((removed + 1))
  fi
done

"$root/tools/make_films.sh" "$build"

size="$(du -cb "$content"/Audios/*.mp3 "$content"/Videos/*.flv | tail -1 | cut -f1)"
echo "make_media: ${#listed[@]} files in $content ($made made, $kept up to date, $removed removed), $((size / 1024)) KiB"

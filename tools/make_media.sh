#!/usr/bin/env bash
# Makes the placeholder narrations and films in course/ from the lists that
# wk_media_manifest prints, with espeak-ng, sox and ffmpeg.
#
#   tools/make_media.sh [--narrations] [BUILD_DIR]   (default: build/ of this checkout)
#
# --narrations makes the narrations only and leaves the films as they are.
#
# A narration says the page's texts with espeak-ng's German voice, each text
# from its step's cue and ended before the next one (the manifest's --speech
# listing gives the times), silence between; a text is read at the normal
# rate, and faster where its time is short, never beyond the fastest rate
# the listing names. The exercise feedbacks say their words. The films are
# drawn by tools/make_films.sh, which this script runs last. Every file
# carries its manifest line, a checksum of what it says and the rates used
# as a comment tag: a file whose tag matches is left alone, so running the
# script again changes nothing, and files no longer listed are removed.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
films=1
if [ "${1:-}" = "--narrations" ]; then
  films=0
  shift
fi
build="${1:-$root/build}"
content="$root/course"
manifest="$build/wk_media_manifest"
# Part of every tag: bump it when the way files are made changes.
recipe="wetterkurs speech 1"

# espeak-ng speaks at this rate; speech needs no more than 16 kbit/s mono.
rate=22050
bitrate=16k

for tool in ffmpeg:ffmpeg ffprobe:ffmpeg espeak-ng:espeak-ng sox:sox soxi:sox; do
  if ! command -v "${tool%%:*}" >/dev/null; then
    echo "make_media: ${tool%%:*} is missing; install it with: sudo apt-get install -y ${tool#*:}" >&2
    exit 1
  fi
done
if ! espeak-ng --voices=de | grep -q ' de '; then
  echo "make_media: espeak-ng has no German voice; install it with: sudo apt-get install -y espeak-ng-data" >&2
  exit 1
fi
if [ ! -x "$manifest" ] && [ -f "$build/CMakeCache.txt" ]; then
  cmake --build "$build" --target wk_media_manifest >/dev/null
fi
if [ ! -x "$manifest" ]; then
  echo "make_media: $manifest not found; build the target wk_media_manifest into $build first" >&2
  exit 1
fi

listing="$("$manifest")"
mapfile -t lines <<<"$listing"
speech="$("$manifest" --speech)"
read -r _ normal_wpm fastest_wpm <<<"$(head -1 <<<"$speech")"

# The --speech lines of one file: "FROM UNTIL TEXT".
said() { awk -v file="$1" '$1 == file { sub(/^[^ ]+ /, ""); print }' <<<"$speech"; }

# Milliseconds to samples at the narration rate, rounded.
samples() { echo $((($1 * rate + 500) / 1000)); }

# Says TEXT into OUT.wav at RATE words a minute; prints its length in samples.
say() {
  espeak-ng -v de -s "$2" -w "$3" -- "$1"
  soxi -s "$3"
}

# S samples of silence into OUT.wav.
silence() { sox -D -r "$rate" -c 1 -n -b 16 "$2" trim 0 "$1s"; }

make_audio() {
  local out="$1" ms="$2" work from until text room length wpm at=0 part=0 parts=() used=""
  work="$(mktemp -d)"
  # Every text in its time: at the normal rate, else as much faster as its
  # time asks, within the fastest rate.
  while read -r from until text; do
    [ -n "$from" ] || continue
    room=$(($(samples "$until") - $(samples "$from")))
    wpm="$normal_wpm"
    length="$(say "$text" "$wpm" "$work/say.wav")"
    while [ "$length" -gt "$room" ] && [ "$wpm" -lt "$fastest_wpm" ]; do
      wpm=$(((wpm * length + room - 1) / room + 2))
      [ "$wpm" -le "$fastest_wpm" ] || wpm="$fastest_wpm"
      length="$(say "$text" "$wpm" "$work/say.wav")"
    done
    if [ "$length" -gt "$room" ]; then
      echo "make_media: $(basename "$out"): \"$text\" takes $((length * 1000 / rate)) ms at $wpm words a minute; it has $((until - from)) ms" >&2
      rm -rf "$work"
      return 1
    fi
    part=$((part + 1))
    silence $(($(samples "$from") - at)) "$work/$part-a.wav"
    mv "$work/say.wav" "$work/$part-b.wav"
    parts+=("$work/$part-a.wav" "$work/$part-b.wav")
    at=$(($(samples "$from") + length))
    used+="${used:+,}$wpm"
  done <<<"$(said "Audios/$(basename "$out")")"
  # At this rate an mp3 frame holds 576 samples and the encoder adds 1152
  # samples of delay and padding, so the decoded sound is always at least
  # 52 ms shorter than the length ffprobe and players report. Cut the sound
  # so that the two lie on either side of the nominal length.
  local total frames keep
  total="$(samples "$ms")"
  frames=$(((total + 288) / 576 + 1))
  keep=$((frames * 576 - 1152))
  silence $((keep > at ? keep - at : 0)) "$work/end.wav"
  parts+=("$work/end.wav")
  sox -D "${parts[@]}" "$work/all.wav" trim 0 "${keep}s"
  ffmpeg -nostdin -hide_banner -loglevel error -y -i "$work/all.wav" \
    -ac 1 -c:a libmp3lame -b:a "$bitrate" \
    -fflags +bitexact -flags:a +bitexact -map_metadata -1 -metadata comment="$tag; rates ${used:-none}" \
    -f mp3 "$out.tmp"
  mv "$out.tmp" "$out"
  rm -rf "$work"
}

mkdir -p "$content/Audios" "$content/Videos"
failures="$(mktemp -d)"
trap 'rm -rf "$failures"' EXIT
jobs_max="${WK_JOBS:-$(nproc)}"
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
  tag="$recipe: $line; says $(said "$path" | cksum | cut -d' ' -f1)"
  old_tag="$(ffprobe -v error -show_entries format_tags=comment -of default=nw=1:nk=1 "$out" 2>/dev/null || true)"
  if [ -f "$out" ] && [ "${old_tag%; rates *}" = "$tag" ]; then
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

[ "$films" = 0 ] || "$root/tools/make_films.sh" "$build"

size="$(du -cb "$content"/Audios/*.mp3 "$content"/Videos/*.flv | tail -1 | cut -f1)"
echo "make_media: ${#listed[@]} files in $content ($made made, $kept up to date, $removed removed), $((size / 1024)) KiB"

#!/usr/bin/env bash
# Makes the course's placeholder films in course/Videos/: each a title card
# and a short drawn scene that fits its subject, painted frame by frame by
# wk_film_frames with the window's own painter, with a quiet soundtrack made
# with sox, encoded as H.264 and AAC in FLV (so that `ffmpeg -c copy` makes
# an mp4 of it without encoding again).
#
#   tools/make_films.sh [BUILD_DIR]      (default: build/ of this checkout)
#
# Needs a Qt build (the target wk_film_frames), ffmpeg and sox
# (apt-get install -y ffmpeg sox). The soundtrack is kept below the level
# of the narrations in course/Audios/, measured with sox, so a film is never
# louder than the lessons around it. Every film carries a tag made of its
# name, the drawing's sources and that level: a film whose tag matches is
# left alone, so running the script again changes nothing; and a film made
# again comes out the same (sox in its repeatable mode, x264 deterministic).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
videos="$root/course/Videos"
audios="$root/course/Audios"
frames="$build/wk_film_frames"
# The sound runs at 44.1 kHz because FLV cannot start before zero: the
# muxer delays the picture by the AAC encoder's 1024-sample lead-in, 23 ms
# here.
rate=44100
# Under the narrations by this much.
headroom_db=3

for tool in ffmpeg ffprobe sox; do
  if ! command -v "$tool" >/dev/null; then
    echo "make_films: $tool is missing; install it with: sudo apt-get install -y ffmpeg sox" >&2
    exit 1
  fi
done
if [ -f "$build/CMakeCache.txt" ]; then
  cmake --build "$build" --target wk_film_frames ${WK_JOBS:+-j "$WK_JOBS"} >/dev/null
fi
if [ ! -x "$frames" ]; then
  echo "make_films: $frames not found; make a Qt build into $build first (tools/build.sh)" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# sox stats of a sound file of any kind: one value by its name.
stat_of() {
  ffmpeg -nostdin -v error -i "$1" -ac 1 -f wav - | sox -t wav - -n stats 2>&1 | awk -v key="$2" '
    index($0, key) == 1 { print $NF; found = 1 } END { if (!found) exit 1 }'
}

# The narrations' level, from the page narrations (the exercise feedbacks
# are short tunes, not speech), each the median over the files: the RMS,
# the loudest moment (sox's RMS over 50 ms windows) and the peak.
level_file="$work/levels"
for mp3 in "$audios"/[0-9]*.mp3; do
  [ -e "$mp3" ] || continue
  echo "$(stat_of "$mp3" "RMS lev dB") $(stat_of "$mp3" "RMS Pk dB") $(stat_of "$mp3" "Pk lev dB")"
done >"$level_file"
if [ ! -s "$level_file" ]; then
  echo "make_films: no narrations in $audios to measure; make them first (tools/make_media.sh)" >&2
  exit 1
fi
median() { cut -d' ' -f"$1" "$level_file" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
narration_rms="$(median 1)"
narration_loudest="$(median 2)"
narration_peak="$(median 3)"
target_rms="$(awk -v r="$narration_rms" -v h="$headroom_db" 'BEGIN { printf "%.1f", r - h }')"
target_loudest="$(awk -v r="$narration_loudest" -v h="$headroom_db" 'BEGIN { printf "%.1f", r - h }')"
target_peak="$(awk -v p="$narration_peak" -v h="$headroom_db" 'BEGIN { printf "%.1f", p - h }')"

sources_hash="$(cat "$root"/tools/films/*.h "$root"/tools/films/*.cpp "$0" | sha1sum | cut -c1-12)"

# part OUT LEVEL LENGTH START EFFECTS...: a sound of LENGTH s from START s
# on (silent before and after, the film's length in all), at LEVEL dB RMS
# while it sounds, so that the parts of a mix keep their weights.
part() {
  local out="$1" level="$2" len="$3" start="$4"
  shift 4
  sox -R -q -n -r "$rate" -c 1 "$out.raw.wav" synth "$len" "$@"
  local rms
  rms="$(stat_of "$out.raw.wav" "RMS lev dB")"
  local after
  after="$(awk -v s="$seconds" -v a="$start" -v l="$len" 'BEGIN { r = s - a - l; printf "%.3f", (r > 0 ? r : 0) }')"
  sox -R -q "$out.raw.wav" "$out" gain -l "$(awk -v w="$level" -v r="$rms" 'BEGIN { printf "%.2f", w - r }')" \
    pad "$start" "$after" trim 0 "$seconds"
  rm -f "$out.raw.wav"
}

# The parts of each soundtrack, by the recipe the film list names.
soundtrack() {
  local recipe="$1" dir="$2"
  # A soft fifth under the title card.
  part "$dir/title-low.wav" -26 1.7 0 sine 261.63 fade h 0.25 1.7 0.9
  part "$dir/title-high.wav" -29 1.7 0 sine 392.00 fade h 0.25 1.7 0.9
  local parts=("$dir/title-low.wav" "$dir/title-high.wav")
  case "$recipe" in
    air)
      # Thin wind high up, and a tone that climbs with the probe.
      part "$dir/wind.wav" -21 9 1.0 pinknoise band 900 700 tremolo 0.15 60 fade q 1.2 9 1.5
      part "$dir/climb.wav" -30 6.7 1.5 sine 180-360 fade h 1 6.7 1.5
      parts+=("$dir/wind.wav" "$dir/climb.wav")
      ;;
    warmth)
      # A gentle breeze and a warm hum as the ground heats.
      part "$dir/breeze.wav" -21 9 1.0 pinknoise lowpass 500 tremolo 0.12 45 fade q 1.5 9 1.5
      part "$dir/hum.wav" -30 8 1.8 sine 196 fade h 3 8 2
      parts+=("$dir/breeze.wav" "$dir/hum.wav")
      ;;
    storm)
      # Wind rising with the cloud, rain from its base, a distant thunder
      # roll after the first flash.
      part "$dir/wind.wav" -21 9 1.0 brownnoise band 300 250 tremolo 0.3 60 fade q 3 9 1
      part "$dir/rain.wav" -22 4.7 5.3 whitenoise gain -6 highpass 1500 lowpass 7000 fade q 0.8 4.7 0.5
      part "$dir/thunder.wav" -16 2.7 7.3 brownnoise gain -6 lowpass 140 tremolo 4 50 fade q 0.08 2.7 2.2
      parts+=("$dir/wind.wav" "$dir/rain.wav" "$dir/thunder.wav")
      ;;
    water)
      # Waves on the shore, then rain.
      part "$dir/sea.wav" -20 9 1.0 pinknoise lowpass 700 tremolo 0.18 80 fade q 1 9 1
      part "$dir/rain.wav" -22 4.7 5.3 whitenoise gain -6 highpass 1500 lowpass 7000 fade q 0.8 4.7 0.5
      parts+=("$dir/sea.wav" "$dir/rain.wav")
      ;;
    wind)
      # Wind in gusts.
      part "$dir/wind.wav" -19 9 1.0 brownnoise band 350 300 tremolo 0.35 70 fade q 1 9 1
      part "$dir/whistle.wav" -27 9 1.0 pinknoise band 1200 300 tremolo 0.22 80 fade q 2 9 1.5
      parts+=("$dir/wind.wav" "$dir/whistle.wav")
      ;;
    fronts)
      # Wind, and rain while the fronts pass.
      part "$dir/wind.wav" -20 9 1.0 brownnoise band 350 300 tremolo 0.25 60 fade q 1 9 1
      part "$dir/rain.wav" -23 6 3.0 whitenoise gain -6 highpass 1500 lowpass 6000 tremolo 0.2 50 fade q 1.5 6 2
      parts+=("$dir/wind.wav" "$dir/rain.wav")
      ;;
    map)
      # A quiet hum, and the pen on the paper while the isobars are drawn.
      part "$dir/hum.wav" -28 8.8 1.2 sine 130.81 fade h 1.5 8.8 1.5
      part "$dir/pen.wav" -25 4.2 3.6 whitenoise gain -6 bandpass 3500 1200 tremolo 5 90 fade q 0.3 4.2 0.6
      parts+=("$dir/hum.wav" "$dir/pen.wav")
      ;;
    *)
      echo "make_films: no soundtrack recipe '$recipe'" >&2
      return 1
      ;;
  esac
  # Summed as they are, then brought to the target level, or lower where
  # its loudest moment or its peak would pass the narrations'.
  local inputs=()
  for p in "${parts[@]}"; do inputs+=(-v 1 "$p"); done
  sox -R -q -m "${inputs[@]}" "$dir/mix.wav" trim 0 "$seconds" fade t 0 "$seconds" 0.4
  local rms loudest peak gain
  rms="$(stat_of "$dir/mix.wav" "RMS lev dB")"
  loudest="$(stat_of "$dir/mix.wav" "RMS Pk dB")"
  peak="$(stat_of "$dir/mix.wav" "Pk lev dB")"
  gain="$(awk -v r="$rms" -v l="$loudest" -v p="$peak" -v tr="$target_rms" -v tl="$target_loudest" -v tp="$target_peak" \
    'BEGIN { g = tr - r; if (l + g > tl) g = tl - l; if (p + g > tp) g = tp - p; printf "%.2f", g }')"
  sox -R -q "$dir/mix.wav" "$dir/sound.wav" gain "$gain"
}

made=0
kept=0
while read -r name recipe ms title; do
  seconds="$(awk -v ms="$ms" 'BEGIN { printf "%.3f", ms / 1000 }')"
  out="$videos/$name.flv"
  tag="wetterkurs drawn film: $name $recipe $sources_hash $target_rms $target_loudest $target_peak"
  if [ -f "$out" ] && [ "$(ffprobe -v error -show_entries format_tags=comment -of default=nw=1:nk=1 "$out" 2>/dev/null)" = "$tag" ]; then
    kept=$((kept + 1))
    continue
  fi
  dir="$work/$name"
  mkdir -p "$dir"
  soundtrack "$recipe" "$dir"
  "$frames" "$name" | ffmpeg -nostdin -hide_banner -loglevel error -y \
    -f rawvideo -pix_fmt rgb24 -s 640x480 -r 25 -i - -i "$dir/sound.wav" \
    -map 0:v -map 1:a -t "$seconds" \
    -c:v libx264 -preset slow -tune animation -crf 27 -profile:v main -pix_fmt yuv420p -g 50 \
    -c:a aac -b:a 48k -ac 1 -ar "$rate" \
    -fflags +bitexact -flags +bitexact -map_metadata -1 -metadata title="$title" -metadata comment="$tag" \
    -f flv "$out.tmp"
  mv "$out.tmp" "$out"
  echo "make_films: $name ($title): $(($(stat -c %s "$out") / 1024)) KiB"
  made=$((made + 1))
done < <("$frames" --list)

size="$(du -cb "$videos"/*.flv | tail -1 | cut -f1)"
echo "make_films: $((made + kept)) films ($made made, $kept up to date), $((size / 1024)) KiB;" \
  "sound at most $target_rms dB RMS, $target_loudest dB at its loudest, peaks under $target_peak dB" \
  "(narrations: $narration_rms dB RMS, $narration_loudest dB at their loudest, peaks at $narration_peak dB)"

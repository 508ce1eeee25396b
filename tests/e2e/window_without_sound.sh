#!/usr/bin/env bash
# No audio output at all (no PulseAudio server, no ALSA device): the course
# says so in one line of its own, once, and the sound systems' own errors
# stay off the learner's terminal while narrations and films are opened.
source "$(dirname "$0")/lib.bash"
: >"$TMP/asound.conf"  # an ALSA without any device
status=0
env -u GST_PLUGIN_FEATURE_RANK QT_QPA_PLATFORM=offscreen PULSE_SERVER="unix:$TMP/no-pulse" ALSA_CONFIG_PATH="$TMP/asound.conf" \
  timeout 8 "$WK" --trace --storage "$TMP/store" --content "$SRC/course" >"$TMP/out" 2>"$TMP/err" || status=$?
[ "$status" = 124 ] || { echo "the window run ended early with status $status:" >&2; cat "$TMP/err" >&2; exit 1; }
# Page 1000 opens its narration and its six films at once.
grep -qx "page 1000" "$TMP/out" || { echo "page 1000 was not traced" >&2; cat "$TMP/out" >&2; exit 1; }
notices=$(grep -c "no audio output works here" "$TMP/err" || true)
others=$(grep -vc "no audio output works here" "$TMP/err" || true)
if [ "$notices" != 1 ] || [ "$others" != 0 ]; then
  echo "expected the one notice and nothing else on standard error, got:" >&2
  cat "$TMP/err" >&2
  exit 1
fi
echo "window without sound: ok"

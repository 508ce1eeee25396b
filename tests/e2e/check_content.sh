#!/usr/bin/env bash
# --check-content decodes the course's media with the real backend: the
# shipped course is clean, and a damaged copy shows every kind of problem.
source "$(dirname "$0")/lib.bash"

# run_check OUT DIR [CWD]: the exit status lands in $status.
run_check() {
  set +e
  (cd "${3:-.}" && "$WK" --check-content "$2") >"$1" 2>"$1.err"
  status=$?
  set -e
}

fail() {
  echo "$1" >&2
  echo "--- output:" >&2
  cat "$2" "$2.err" >&2
  exit 1
}

run_check "$TMP/clean" "$SRC/course"
if [ "$status" -eq 2 ] && grep -q "no Qt" "$TMP/clean.err"; then
  echo "skipped: this wetterkurs is built without Qt, and the check needs its media backend"
  exit 0
fi
[ "$status" -eq 0 ] || fail "the shipped course is not clean (status $status)" "$TMP/clean"
[ "$(wc -l <"$TMP/clean")" -eq 1 ] || fail "problems reported on the shipped course" "$TMP/clean"
grep -Eq '^[0-9]+ files checked, no problems$' "$TMP/clean" || fail "no summary line" "$TMP/clean"

cp -r "$SRC/course" "$TMP/damaged"
cd "$TMP/damaged"
rm Audios/2110.mp3
: >Audios/2125.mp3
# Garbage, and a film whose header is right but nothing after it.
garbage() { python3 -c "import random, sys; r = random.Random(7); sys.stdout.buffer.write(b'$1' + r.randbytes(20000))"; }
garbage '' >Audios/2200.mp3
garbage 'FLV\x01\x05\x00\x00\x00\x09' >Videos/3000.flv
# 4530's last cue is at 182.3 s.
if command -v ffmpeg >/dev/null; then
  ffmpeg -v error -y -i "$SRC/course/Audios/4530.mp3" -t 120 -c copy Audios/4530.mp3
else
  cp "$SRC/course/Audios/5324.mp3" Audios/4530.mp3
fi
# Cut by bytes, 2100 still claims its whole length in its header; only
# decoding shows that it ends after a third, before its last cue.
head -c "$(($(stat -c %s "$SRC/course/Audios/2100.mp3") / 3))" "$SRC/course/Audios/2100.mp3" >Audios/2100.mp3
cp "$SRC/course/Videos/1002.flv" Videos/extra.flv
ln -sf 2120.mp3 Audios/2120.mp3
cd - >/dev/null

manifest="$(dirname "$WK")/wk_media_manifest"
last_2100="$("$manifest" | awk '$1 == "Audios/2100.mp3" { printf "%.1f", $NF / 1000 }')"

# A folder given relative to the working directory.
started=$(date +%s)
run_check "$TMP/damaged.out" damaged "$TMP"
elapsed=$(($(date +%s) - started))
out="$TMP/damaged.out"
[ "$status" -eq 1 ] || fail "expected exit status 1, got $status" "$out"
for pattern in \
  '^missing: Audios/2110\.mp3$' \
  '^cannot decode: Audios/2125\.mp3 \(the file is empty\)$' \
  '^cannot decode: Audios/2200\.mp3 \(.+\)$' \
  '^cannot decode: Videos/3000\.flv \(.+\)$' \
  '^too short: Audios/4530\.mp3 lasts [0-9]+\.[0-9] s, its last cue is at 182\.3 s$' \
  "^too short: Audios/2100\\.mp3 lasts [0-9]+\\.[0-9] s, its last cue is at ${last_2100//./\\.} s\$" \
  '^cannot read: Audios/2120\.mp3 \(a loop of symbolic links\)$' \
  '^not used: Videos/extra\.flv$' \
  '^[0-9]+ files checked, 8 problems$'; do
  grep -Eq "$pattern" "$out" || fail "no line matching $pattern" "$out"
done
[ "$(wc -l <"$out")" -eq 9 ] || fail "expected 8 problem lines and the summary" "$out"

# A file given for the folder is named as such.
run_check "$TMP/file.out" "$SRC/course/Audios/2100.mp3"
[ "$status" -eq 1 ] && [ "$(cat "$TMP/file.out")" = "not a folder: $SRC/course/Audios/2100.mp3
0 files checked, 1 problem" ] || fail "a file given for the folder (status $status)" "$TMP/file.out"
echo "content check: ok (damaged copy checked in ${elapsed} s)"

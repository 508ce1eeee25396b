#!/usr/bin/env bash
# Storage and media files that are not what they should be, headless: a
# full disk keeps the old progress file, a FIFO in the place of a storage or
# narration file holds nothing up, a link is written through only to a
# regular file, our own stale temporaries go at start-up, and every fault
# is told once on standard error and, while saving fails, on the main menu.
source "$(dirname "$0")/lib.bash"
old="0999$(printf '0%.0s' $(seq 185))"

# lines_naming FILE ERRFILE: how many lines of standard error name FILE.
lines_naming() { grep -c -F "$1:" "$2" || true; }
# Runs the console without waiting for ever; a hang fails the script.
run_bounded() {
  local out="$1"
  shift
  timeout 60 "$WK" --headless --content "$SRC/course" "$@" >"$out" 2>"$out.err" ||
    fail "the console failed or hung ($?): $*" "$out.err"
}

# A full disk: writes are refused beyond a file size of 0 (SIGXFSZ ignored,
# so the write fails with EFBIG). Output goes through pipes, which the
# limit does not touch.
store="$TMP/full"
mkdir -p "$store"
printf '%s' "$old" >"$store/WorkState.dat"
bash -c 'ulimit -f 0; trap "" XFSZ; exec "$@" 2>&1' limited "$WK" --headless --content "$SRC/course" --storage "$store" \
  <<'CMD' | cat >"$TMP/full.out"
jump 2100
settle
jump 2110
jump 0500
find movie/savingNote
quit
CMD
cp "$TMP/full.out" "$TMP/full.out.err"
[ "$(cat "$store/WorkState.dat")" = "$old" ] || fail "a full disk changed the progress file"
# The lock files stay: copies of the course take turns by them.
[ "$(LC_ALL=C ls "$store" | grep -v '\.lock$')" = "WorkState.dat" ] || fail "a full disk left files behind: $(ls "$store")"
[ "$(lines_naming "$store/WorkState.dat" "$TMP/full.out.err")" = 1 ] ||
  fail "the failing progress file was not named exactly once" "$TMP/full.out.err"
grep -q "^wetterkurs: cannot save $store/WorkState.dat: cannot write its temporary file $store/WorkState.dat.tmp.[0-9]*.[0-9]*: File too large\$" \
  "$TMP/full.out.err" || fail "no reason given, or not the path that failed" "$TMP/full.out.err"
check "$TMP/full.out" 1 's["exists"] and s["visible"]'

# Then with room again, in the same folder: saved, and no note.
run_bounded "$TMP/room.out" --storage "$store" <<'CMD'
jump 2100
jump 0500
find movie/savingNote
state
CMD
check "$TMP/room.out" 1 'not s["visible"]'
check "$TMP/room.out" 2 'open("'"$store"'/WorkState.dat").read() == s["statuses"]'

# A FIFO as the progress file: read as unreadable at once, left alone,
# saving off, the main menu first and its note shown.
store="$TMP/fifo"
mkdir -p "$store"
mkfifo "$store/WorkState.dat"
run_bounded "$TMP/fifo.out" --storage "$store" <<'CMD'
state
jump 2100
jump 0500
find movie/savingNote
quit
CMD
check "$TMP/fifo.out" 1 's["clipPage"] == "0500"'
check "$TMP/fifo.out" 2 's["visible"]'
[ -p "$store/WorkState.dat" ] || fail "the FIFO was replaced"
[ "$(lines_naming "$store/WorkState.dat" "$TMP/fifo.out.err")" = 1 ] || fail "the FIFO was not named once" "$TMP/fifo.out.err"

# A FIFO as the last page's file: the course starts and saves the progress.
store="$TMP/lastpage"
mkdir -p "$store"
printf '%s' "$old" >"$store/WorkState.dat"
mkfifo "$store/LastPage.dat"
run_bounded "$TMP/lastpage.out" --storage "$store" <<'CMD'
jump 2100
state
CMD
check "$TMP/lastpage.out" 1 'open("'"$store"'/WorkState.dat").read() == s["statuses"]'
[ -p "$store/LastPage.dat" ] || fail "the last page's FIFO was replaced"

# A FIFO in the place of a narration or a film: those pages go on without.
content="$TMP/content"
cp -rs "$(cd "$SRC/course" && pwd)/." "$content"
for f in Audios/2100.mp3 Videos/2000.flv; do
  rm "$content/$f"
  mkfifo "$content/$f"
done
timeout 60 "$WK" --headless --content "$content" --storage "$TMP/media" >"$TMP/media.out" 2>"$TMP/media.out.err" <<'CMD' ||
jump 2100
settle
state
jump 2000
advance 2000
state
quit
CMD
  fail "a FIFO as a narration or film hung the console" "$TMP/media.out.err"
check "$TMP/media.out" 1 's["clipPage"] == "2100" and "navNEXT" in s["buttons"]'
check "$TMP/media.out" 2 's["clipPage"] == "2000" and "navNEXT" in s["buttons"]'
grep -q -F "cannot play narration Audios/2100.mp3" "$TMP/media.out.err" || fail "the narration was not named" "$TMP/media.out.err"
grep -q -F "cannot play film Videos/2000.flv" "$TMP/media.out.err" || fail "the film was not named" "$TMP/media.out.err"

# Links: to a regular file it is written through; dangling, it is left and
# said once, however many pages change.
store="$TMP/links"
mkdir -p "$store" "$TMP/synced"
printf '%s' "$old" >"$TMP/synced/progress"
ln -s "$TMP/synced/progress" "$store/WorkState.dat"
ln -s "$TMP/nowhere/page" "$store/LastPage.dat"
run_bounded "$TMP/links.out" --storage "$store" <<'CMD'
jump 2100
jump 2110
jump 2120
state
CMD
check "$TMP/links.out" 1 'open("'"$TMP"'/synced/progress").read() == s["statuses"]'
[ -L "$store/WorkState.dat" ] && [ -L "$store/LastPage.dat" ] && [ ! -e "$TMP/nowhere" ] || fail "a link was replaced"
[ "$(lines_naming "$store/LastPage.dat" "$TMP/links.out.err")" = 1 ] || fail "the dangling link was not named once" "$TMP/links.out.err"
grep -q -F "$store/LastPage.dat: it is a link that leads nowhere" "$TMP/links.out.err" || fail "no reason given" "$TMP/links.out.err"

# Links to someone's own notes, made by the learner: neither is read as
# progress or overwritten, each is named once with why, the course opens at
# the main menu and its note shows.
store="$TMP/foreign"
mkdir -p "$store" "$TMP/home"
printf 'Einkaufen: Milch, Brot\n' >"$TMP/home/notes.txt"
printf 'PIN 4711' >"$TMP/home/pin.txt"
ln -s "$TMP/home/notes.txt" "$store/WorkState.dat"
ln -s "$TMP/home/pin.txt" "$store/LastPage.dat"
run_bounded "$TMP/foreign.out" --storage "$store" <<'CMD'
state
jump 2100
jump 0500
find movie/savingNote
CMD
[ "$(cat "$TMP/home/notes.txt")" = "Einkaufen: Milch, Brot" ] && [ "$(cat "$TMP/home/pin.txt")" = "PIN 4711" ] ||
  fail "a foreign file was overwritten"
check "$TMP/foreign.out" 1 's["clipPage"] == "0500" and set(s["statuses"]) <= {"0", "9"}'
check "$TMP/foreign.out" 2 's["exists"] and s["visible"]'
grep -q -F "cannot read $store/WorkState.dat: it is a link to a file that holds something else" "$TMP/foreign.out.err" ||
  fail "the progress file's link was not named with why" "$TMP/foreign.out.err"
for f in WorkState.dat LastPage.dat; do
  [ "$(lines_naming "$store/$f" "$TMP/foreign.out.err")" = 1 ] || fail "$f not named once" "$TMP/foreign.out.err"
done
[ "$(ls "$TMP/home" | tr '\n' ' ')" = "notes.txt pin.txt " ] || fail "files were left beside the notes: $(ls "$TMP/home")"

# Our own temporaries left by a kill go at start-up; nothing else does.
store="$TMP/stale"
mkdir -p "$store"
printf '%s' "$old" >"$store/WorkState.dat"
for f in WorkState.dat.tmp LastPage.dat.tmp WorkState.dat.AbXdCd WorkState.dat.tmp.99.1 WorkState.dat.Backup \
  WorkState.dat.bak notes.tmp; do
  echo x >"$store/$f"
  touch -d '2 minutes ago' "$store/$f"
done
# Written just now: another copy's write under way.
echo x >"$store/LastPage.dat.tmp.98.1"
run_bounded "$TMP/stale.out" --storage "$store" <<'CMD'
state
quit
CMD
[ "$(LC_ALL=C ls "$store" | grep -v '\.lock$' | tr '\n' ' ')" = \
  "LastPage.dat.tmp.98.1 WorkState.dat WorkState.dat.Backup WorkState.dat.bak notes.tmp " ] ||
  fail "start-up left or took: $(ls "$store")"
check "$TMP/stale.out" 1 's["clipPage"] == "0500" and open("'"$store"'/WorkState.dat").read() == s["statuses"]'
echo "storage faults: ok"

#!/usr/bin/env bash
# The window keeps the storage rules of the headless run: a FIFO as a
# storage file holds up no start, a full disk keeps the old progress file
# and says so once, progress that is there but cannot be read opens the
# main menu and is left alone, and stale temporaries go.
source "$(dirname "$0")/lib.bash"
old="0999$(printf '0%.0s' $(seq 185))"
# window STORE OUT: a short window run that must end by itself.
window() {
  QT_QPA_PLATFORM=offscreen timeout 60 "$WK" --frames 5 --trace --storage "$1" --content "$SRC/course" >"$2" 2>"$2.err" ||
    fail "the window run failed or hung ($?)" "$2.err"
}

store="$TMP/fifos"
mkdir -p "$store"
mkfifo "$store/WorkState.dat" "$store/LastPage.dat"
window "$store" "$TMP/fifos.out"
[ "$(head -n 1 "$TMP/fifos.out")" = "page 0500" ] || fail "unreadable progress opened another page" "$TMP/fifos.out"
[ -p "$store/WorkState.dat" ] && [ -p "$store/LastPage.dat" ] || fail "a FIFO was replaced"
[ "$(grep -c -F "$store/WorkState.dat:" "$TMP/fifos.out.err")" = 1 ] || fail "the FIFO was not named once" "$TMP/fifos.out.err"

# A full disk: the first page's write fails; the old file stays whole.
store="$TMP/full"
mkdir -p "$store"
printf '%s' "$old" >"$store/WorkState.dat"
echo x >"$store/WorkState.dat.XyQeZw"
touch -d '2 minutes ago' "$store/WorkState.dat.XyQeZw"
bash -c 'ulimit -f 0; trap "" XFSZ; exec "$@" 2>&1' limited env QT_QPA_PLATFORM=offscreen timeout 60 \
  "$WK" --frames 5 --trace --storage "$store" --content "$SRC/course" | cat >"$TMP/full.out"
[ "$(cat "$store/WorkState.dat")" = "$old" ] || fail "a full disk changed the progress file"
[ "$(ls "$store" | grep -v '\.lock$')" = "WorkState.dat" ] || fail "files left in storage: $(ls "$store")"
grep -qx "page 0500" "$TMP/full.out" || fail "the window did not open the main menu" "$TMP/full.out"
[ "$(grep -c "cannot save $store/WorkState.dat: cannot write its temporary file .*: File too large" "$TMP/full.out")" = 1 ] ||
  fail "the failing write was not told once" "$TMP/full.out"
echo "window storage faults: ok"

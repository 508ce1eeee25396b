#!/usr/bin/env bash
# Where the program finds its course content: the folder given with
# --content, else the one installed beside it (../share/wetterkurs/course),
# else, only for the program in the build folder, the checkout's course/.
# Where none is found it says so in one line and runs all the same.
source "$(dirname "$0")/lib.bash"
installed="$(dirname "$WK")/installed/wetterkurs"
[ -x "$installed" ] || { echo "no installable program at $installed" >&2; exit 1; }

# tree DIR PROGRAM with|without: the program in DIR/bin; "with" adds a copy
# of the course in DIR/share/wetterkurs/course that lacks narration 2110,
# so that a run shows whose content it plays.
tree() {
  mkdir -p "$1/bin"
  cp "$2" "$1/bin/wetterkurs"
  if [ "$3" = with ]; then
    mkdir -p "$1/share/wetterkurs"
    cp -r "$SRC/course" "$1/share/wetterkurs/course"
    rm "$1/share/wetterkurs/course/Audios/2110.mp3"
  fi
}

# play DIR OUT [options...]: page 2110 on the headless course, from a
# folder outside the checkout; output in OUT.out, OUT.err.
play() {
  local dir="$1" out="$2"
  shift 2
  (cd "$TMP" && printf 'jump 2110\nadvance 100\nquit\n' |
    "$dir/bin/wetterkurs" --headless --storage "$out.store" "$@" >"$out.out" 2>"$out.err")
}

fail() {
  echo "$1" >&2
  cat "$2.err" >&2
  exit 1
}

mkdir -p "$TMP/empty"
tree "$TMP/build-with" "$WK" with
tree "$TMP/build-without" "$WK" without
tree "$TMP/inst-with" "$installed" with
tree "$TMP/inst-without" "$installed" without

# tree | options | whose narration 2110 plays: "none" (the tree's own
# content, which lacks it) or "checkout" | the no-content line
cases="build-with||none|0
build-with|--content $SRC/course|checkout|0
build-without||checkout|0
inst-with||none|0
inst-with|--content $SRC/course|checkout|0
inst-without||none|1
inst-without|--content $TMP/empty|none|1"
n=0
while IFS='|' read -r name options plays told; do
  n=$((n + 1))
  out="$TMP/case$n"
  # shellcheck disable=SC2086
  play "$TMP/$name" "$out" $options || fail "$name $options: the run failed" "$out"
  missing=$(grep -c "cannot play narration Audios/2110.mp3" "$out.err" || true)
  if [ "$plays" = checkout ]; then want=0; else want=1; fi
  [ "$missing" = "$want" ] || fail "$name $options: expected narration 2110 from the $plays content" "$out"
  lines=$(grep -c "no course content" "$out.err" || true)
  [ "$lines" = "$told" ] || fail "$name $options: expected $told lines saying there is no content, got $lines" "$out"
done <<<"$cases"

# The line names where the program looked: the folder installed beside it,
# never the checkout; a folder given is named as given.
grep -qF "in $TMP/inst-without/share/wetterkurs/course;" "$TMP/case6.err" ||
  fail "the line does not name the installed folder" "$TMP/case6"
! grep -qF "$SRC" "$TMP/case6.err" || fail "the installable program looked into the checkout" "$TMP/case6"
grep -qF "in $TMP/empty;" "$TMP/case7.err" || fail "the line does not name the folder given" "$TMP/case7"

# Moved as a whole, a tree keeps playing its own content.
mv "$TMP/inst-with" "$TMP/moved"
play "$TMP/moved" "$TMP/moved" || fail "the moved tree failed" "$TMP/moved"
grep -q "cannot play narration Audios/2110.mp3" "$TMP/moved.err" || fail "the moved tree plays other content" "$TMP/moved"
! grep -q "no course content" "$TMP/moved.err" || fail "the moved tree lost its content" "$TMP/moved"

# Without any content the window opens all the same.
status=0
(cd "$TMP" && QT_QPA_PLATFORM=offscreen timeout 60 "$TMP/inst-without/bin/wetterkurs" --frames 1 \
  --storage "$TMP/window.store" >"$TMP/window.out" 2>"$TMP/window.err") || status=$?
[ "$status" = 0 ] || fail "the window without content ended with status $status" "$TMP/window"
[ "$(grep -c "no course content" "$TMP/window.err" || true)" = 1 ] || fail "the window did not say once that there is no content" "$TMP/window"
echo "content lookup: ok"

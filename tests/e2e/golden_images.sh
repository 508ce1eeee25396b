#!/usr/bin/env bash
# Pictures of representative pages (main menu, a lesson page, every kind of
# exercise after a wrong try, the index panel) painted afresh and compared
# with the golden images in tests/golden/, so that a change in drawing shows
# and is accepted on purpose with tools/update_goldens.sh. On a mismatch the
# fresh picture and a diff picture go to the build's Testing/golden/ (or
# $WK_GOLDEN_OUT).
source "$(dirname "$0")/lib.bash"
shopt -s nullglob
golden="$SRC/tests/golden"
out="${WK_GOLDEN_OUT:-$(cd "$(dirname "$WK")" && pwd)/Testing/golden}"

set +e
python3 "$SRC/tools/golden_snaps.py" "$WK" "$SRC" "$TMP/fresh" >"$TMP/snaps.out" 2>"$TMP/snaps.err"
status=$?
set -e
if [ "$status" -eq 3 ]; then
  echo "golden images: SKIPPED, $(cat "$TMP/snaps.err")"
  exit 0
fi
if [ "$status" -ne 0 ]; then
  echo "golden images: the pictures could not be made:" >&2
  cat "$TMP/snaps.err" >&2
  exit 1
fi

# A comparer that always agrees would make every check below pass.
if python3 "$SRC/tools/png_compare.py" "$TMP/fresh/main_menu.png" "$TMP/fresh/index_panel.png" "$TMP/self.png" >/dev/null; then
  echo "golden images: the comparer finds no difference between two different pages" >&2
  exit 1
fi

failed=0
for fresh in "$TMP/fresh"/*.png; do
  name="$(basename "$fresh" .png)"
  # Pictures of an earlier failed run would look like this run's.
  rm -f "$out/$name.png" "$out/$name.diff.png"
  if [ ! -e "$golden/$name.png" ]; then
    echo "$name: no golden image; make it with tools/update_goldens.sh" >&2
    failed=1
    continue
  fi
  if verdict="$(python3 "$SRC/tools/png_compare.py" "$golden/$name.png" "$fresh" "$TMP/$name.diff.png")"; then
    echo "$name: $verdict"
  else
    mkdir -p "$out"
    cp "$fresh" "$out/$name.png"
    [ -e "$TMP/$name.diff.png" ] && cp "$TMP/$name.diff.png" "$out/$name.diff.png"
    echo "$name: $verdict" >&2
    echo "  fresh picture: $out/$name.png" >&2
    [ -e "$out/$name.diff.png" ] && echo "  differences (red): $out/$name.diff.png" >&2
    failed=1
  fi
done
for old in "$golden"/*.png; do
  [ -e "$TMP/fresh/$(basename "$old")" ] || { echo "$(basename "$old"): a golden image without a scene" >&2; failed=1; }
done
if [ "$failed" -ne 0 ]; then
  echo "golden images: FAILED; if the change is meant, run tools/update_goldens.sh and review the images" >&2
  exit 1
fi
echo "golden images: ok"

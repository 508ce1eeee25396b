#!/usr/bin/env bash
# Rewrites the golden images in tests/golden/ from the current drawing, for
# when a change of the pictures is meant: review the new images (git diff
# shows which changed) before committing them.
#
#   tools/update_goldens.sh [BUILD_DIR]
#
# BUILD_DIR holds a Qt build of wetterkurs (default build/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
wk="$build/wetterkurs"
golden="$root/tests/golden"
[ -x "$wk" ] || { echo "update_goldens: no wetterkurs in $build; build it first (tools/build.sh)" >&2; exit 2; }
fresh="$(mktemp -d)"
trap 'rm -rf "$fresh"' EXIT

# All scenes first, so that a failing one leaves the goldens as they were.
python3 "$root/tools/golden_snaps.py" "$wk" "$root" "$fresh" >/dev/null

mkdir -p "$golden"
for old in "$golden"/*.png; do
  [ -e "$old" ] || continue
  [ -e "$fresh/$(basename "$old")" ] || { rm -f "$old"; echo "removed $(basename "$old") (no such scene any more)"; }
done
for new in "$fresh"/*.png; do
  name="$(basename "$new")"
  if [ ! -e "$golden/$name" ]; then
    echo "new      $name"
  elif cmp -s "$new" "$golden/$name"; then
    echo "same     $name"
  else
    echo "changed  $name: $(python3 "$root/tools/png_compare.py" "$golden/$name" "$new" "$fresh/diff.png" --pixels 0 || true)"
  fi
  cp "$new" "$golden/$name"
done

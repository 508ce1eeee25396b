#!/usr/bin/env bash
# A picture of every page: runs the headless console over the whole course
# list and writes one PNG grid of all pages at their end state, each
# thumbnail labelled with its code and title.
#
#   tools/contact_sheet.sh [BUILD_DIR] [OUT.png]
#
# BUILD_DIR holds a Qt build of wetterkurs (default build/); OUT.png
# defaults to docs/contact_sheet.png. Needs python3 and ImageMagick.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
out="${2:-$root/docs/contact_sheet.png}"
wk="$build/wetterkurs"
[ -x "$wk" ] || { echo "contact_sheet: no wetterkurs in $build; build it first (tools/build.sh)" >&2; exit 2; }
mkdir -p "$(dirname "$out")"
exec python3 "$root/tools/contact_sheet.py" "$wk" "$root" "$out"

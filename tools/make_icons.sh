#!/usr/bin/env bash
# Renders the program's icon, data/icons/hicolor/scalable/apps/ID.svg, as
# PNG in the hicolor sizes beside it. Run it after changing the SVG; the
# PNGs are kept in the repository, so building needs no SVG renderer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
id=de.wetterkurs.Wetterkurs
hicolor="$root/data/icons/hicolor"
command -v rsvg-convert >/dev/null || {
  echo "make_icons: rsvg-convert is missing; install it with: sudo apt-get install -y librsvg2-bin" >&2
  exit 2
}
for size in 16 22 24 32 48 64 128 256 512; do
  mkdir -p "$hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "$hicolor/scalable/apps/$id.svg" -o "$hicolor/${size}x${size}/apps/$id.png"
done
echo "make_icons: $(ls "$hicolor"/*/apps/$id.png | wc -l) PNGs in $hicolor"

#!/usr/bin/env bash
# Builds the course for web browsers into a static folder, build-web/site/
# (BUILD_WEB_DIR overrides build-web/): the page, the WebAssembly module,
# the fonts, the narration and the films as .mp4, a web app manifest and
# icon. Any web server can serve the folder; tools/serve_web.sh does so
# locally. Builds again only what changed.
#
#   WK_CONTENT   the course folder with Audios/ and Videos/ (default course/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_WEB_DIR:-$root/build-web}"
content="${WK_CONTENT:-$root/course}"
"$root/tools/setup.sh"

# Debian's emscripten finds its JavaScript tools (acorn) here.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  # -Os: at -O2 the module is a quarter larger and no faster here.
  emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DWK_TESTS=ON -DWK_WERROR=ON \
    -DWK_CONTENT_DIR="$content" >/dev/null
fi
cmake --build "$build" -j "${WK_JOBS:-$(nproc)}"

site="$build/site"
mkdir -p "$site/fonts" "$site/Audios" "$site/Videos"
web="$root/src/host_web"
cp -u "$web/web_page.css" "$web/web_page.js" "$web/a11y_mirror.js" "$web/manifest.webmanifest" "$web/icon.png" "$site/"
cp -u "$build/web/wetterkurs.js" "$build/web/wetterkurs.wasm" "$site/"
fonts=(
  /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf
  /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf
  /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf
  /usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
)
# Only the characters a German course can show (Latin, punctuation,
# arrows, mathematical signs, shapes, dingbats), with every glyph's advance,
# kerning and line metrics as they are: a quarter of the bytes to wait for.
for font in "${fonts[@]}"; do
  out="$site/fonts/$(basename "$font")"
  if [ ! -e "$out" ] || [ "$font" -nt "$out" ] || [ "$0" -nt "$out" ]; then
    pyftsubset "$font" --output-file="$out.tmp" --layout-features='*' --notdef-outline --name-IDs='*' \
      --unicodes="U+0020-007E,U+00A0-017F,U+2000-206F,U+20AC,U+2100-215F,U+2190-21FF,U+2200-23FF,U+25A0-27BF,U+FB01-FB02" \
      2> >(grep -v 'NOT subset' >&2)
    mv "$out.tmp" "$out"
  fi
done

# Narration as it is; films from their FLV container into MP4, which
# browsers play, without re-encoding (the streams are H.264 and AAC), with
# the index in front so that playback starts before the whole file is in.
shopt -s nullglob
for mp3 in "$content"/Audios/*.mp3; do cp -u "$mp3" "$site/Audios/"; done
for mp3 in "$site"/Audios/*; do
  [ -e "$content/Audios/$(basename "$mp3")" ] || rm -f "$mp3"
done
for flv in "$content"/Videos/*.flv; do
  mp4="$site/Videos/$(basename "${flv%.*}").mp4"
  if [ ! -e "$mp4" ] || [ "$flv" -nt "$mp4" ]; then
    ffmpeg -loglevel error -y -i "$flv" -c copy -movflags +faststart "$mp4.tmp.mp4"
    mv "$mp4.tmp.mp4" "$mp4"
  fi
done
for mp4 in "$site"/Videos/*.mp4; do
  [ -e "$content/Videos/$(basename "${mp4%.*}").flv" ] || rm -f "$mp4"
done
# The start screen's bar counts the bytes that the first page waits for:
# the module (fetched by the page's script, not preloaded), its script and
# what the page preloads.
first_bytes=0
for f in wetterkurs.wasm $(grep -o '<link rel="preload" href="[^"]*"' "$web/index.html" | sed 's/.*href="//; s/"$//' | sort -u); do
  [ -f "$site/$f" ] && first_bytes=$((first_bytes + $(stat -c %s "$site/$f")))
done
sed "s/data-bytes=\"\"/data-bytes=\"$first_bytes\"/" "$web/index.html" >"$site/index.html.tmp"
mv "$site/index.html.tmp" "$site/index.html"
echo "$site"

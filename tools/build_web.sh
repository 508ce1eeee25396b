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
cp -u "$web/web_page.css" "$web/web_page.js" "$web/offline.js" "$web/a11y_mirror.js" "$web/manifest.webmanifest" "$web/icon.png" "$site/"
cp -u "$build/web/wetterkurs.js" "$build/web/wetterkurs.wasm" "$site/"
mkdir -p "$site/icons" "$site/screenshots"
cp -u "$web"/icons/*.png "$site/icons/"
cp -u "$root/data/screenshots/main_menu.png" "$root/data/screenshots/lesson_page.png" "$site/screenshots/"
# The fonts as WOFF2, cut to what the course can show: Latin-1 and the
# other characters its texts use (found in the sources, as written or as
# \u escapes), with every glyph's advance, kerning and line metrics as they
# are. DejaVu Sans Bold draws only the "i" of the info buttons.
chars="$(python3 - "$root/src" <<'PY'
import pathlib, re, sys
found = set()
for f in pathlib.Path(sys.argv[1]).rglob("*"):
    if f.suffix not in (".cpp", ".h") or any(p.startswith("host_") for p in f.parts):
        continue
    s = f.read_text(encoding="utf-8")
    found |= {ord(c) for c in s if ord(c) > 0xFF}
    for short, long in re.findall(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})", s):
        found.add(int(short or long, 16))
print(",".join(["U+0020-007E", "U+00A0-00FF"] + ["U+%04X" % c for c in sorted(found) if c > 0xFF]))
PY
)"
fonts=(
  "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf $chars"
  "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf $chars"
  "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf $chars"
  "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf $chars"
  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf $chars"
  "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf U+0020,U+0069"
)
rm -f "$site"/fonts/*.ttf "$site"/fonts/*.chars
mkdir -p "$build/font-chars"
for entry in "${fonts[@]}"; do
  font="${entry% *}"
  out="$site/fonts/$(basename "${font%.ttf}").woff2"
  stamp="$build/font-chars/$(basename "$out")"
  if [ ! -e "$out" ] || [ "$font" -nt "$out" ] || [ "$0" -nt "$out" ] || [ "$(cat "$stamp" 2>/dev/null)" != "${entry##* }" ]; then
    pyftsubset "$font" --output-file="$out.tmp" --flavor=woff2 --layout-features='*' --notdef-outline --name-IDs='*' \
      --unicodes="${entry##* }" 2> >(grep -v 'NOT subset' >&2)
    mv "$out.tmp" "$out"
    echo "${entry##* }" >"$stamp"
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
# The narrations and films with their sizes: what the info screen's
# "store for offline" control fetches.
python3 - "$site" >"$site/media.json.tmp" <<'PY'
import json, os, sys
site = sys.argv[1]
files = [f"{d}/{n}" for d in ("Audios", "Videos") for n in sorted(os.listdir(os.path.join(site, d)))
         if n.endswith((".mp3", ".mp4"))]
print(json.dumps({"files": [{"url": f, "bytes": os.path.getsize(os.path.join(site, f))} for f in files]}, indent=0))
PY
mv "$site/media.json.tmp" "$site/media.json"

# The service worker, made with Workbox from the npm modules pinned for the
# browser tests (installed here when missing).
tests_web="$root/tests/web"
lock_sum="$(sha256sum "$tests_web/package-lock.json" | cut -d' ' -f1)"
if [ "$(cat "$tests_web/node_modules/.wk-lock-sum" 2>/dev/null)" != "$lock_sum" ]; then
  (cd "$tests_web" && npm ci --no-audit --no-fund --loglevel=error)
  echo "$lock_sum" >"$tests_web/node_modules/.wk-lock-sum"
fi
node "$root/tools/make_service_worker.js" "$site" >/dev/null

# Every text file and the module also as .br and .gz beside it, for a
# server that sends the packed form to a browser that takes it.
while IFS= read -r -d '' f; do
  for packed in "$f.br" "$f.gz"; do
    if [ ! -e "$packed" ] || [ "$f" -nt "$packed" ]; then
      case "$packed" in
        *.br) brotli --best --force --output="$packed.tmp" "$f" ;;
        *.gz) gzip -9 --no-name --stdout "$f" >"$packed.tmp" ;;
      esac
      mv "$packed.tmp" "$packed"
    fi
  done
done < <(find "$site" -type f \( -name '*.html' -o -name '*.js' -o -name '*.wasm' -o -name '*.webmanifest' \
  -o -name '*.css' -o -name '*.json' -o -name '*.svg' \) -print0)
find "$site" -type f \( -name '*.br' -o -name '*.gz' \) -print0 | while IFS= read -r -d '' packed; do
  [ -e "${packed%.*}" ] || rm -f "$packed"
done
echo "$site"

#!/usr/bin/env bash
# Runs the browser tests against a built site (default build-web/site/):
# installs the pinned npm modules when missing, serves the site on a free
# port, and runs every *.test.js here in Chromium, independent files in
# parallel, and beside them the engine files (engines.test.js and
# engines_*.test.js) in Firefox and in WebKit, each engine a run of its own
# whose lines start with its name, its files one after the other.
#   WK_JOBS     how many Chromium test files run at once (default 4)
#   WK_ENGINES  the engines to run (default "chromium firefox webkit")
#   WK_ENGINE_SECONDS  the bound on each of the Firefox and WebKit runs (default 1200)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
site="$(cd "${1:-$root/build-web/site}" && pwd)"
cd "$here"
# The modules are installed anew whenever the lockfile differs from the one
# they were installed from: a date comparison misses a merged lockfile.
lock_sum="$(sha256sum package-lock.json | cut -d' ' -f1)"
if [ "$(cat node_modules/.wk-lock-sum 2>/dev/null)" != "$lock_sum" ]; then
  npm ci --no-audit --no-fund --loglevel=error
  echo "$lock_sum" >node_modules/.wk-lock-sum
fi
log="$(mktemp)"
python3 "$root/tools/serve_web.py" "$site" >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 100); do
  grep -q '^http' "$log" && break
  kill -0 "$server" 2>/dev/null || { cat "$log" >&2; exit 1; }
  sleep 0.1
done
export WK_SITE_URL="$(head -1 "$log")"
export WK_SITE_DIR="$site"
export WK_SOURCE_DIR="$root"
export WK_WEB_OUT="${WK_WEB_OUT:-$(dirname "$site")/Testing/web}"
status_dir="$(mktemp -d)"
trap 'kill "$server" 2>/dev/null || true; rm -rf "$log" "$status_dir"' EXIT
runs=()
for engine in ${WK_ENGINES:-chromium firefox webkit}; do
  case "$engine" in
    chromium)
      (rc=0
       node --test --test-concurrency="${WK_JOBS:-4}" $(ls "$here"/*.test.js | grep -Ev '/engines(_\w+)?\.test\.js$') || rc=$?
       echo "$rc" >"$status_dir/$engine") &
      runs+=($!)
      ;;
    firefox|webkit)
      (set -o pipefail
       rc=0
       # Bounded as a whole: a browser that stops answering outside a test's
       # own time fails this engine's run instead of holding up the others.
       WK_ENGINE="$engine" timeout --kill-after=30 "${WK_ENGINE_SECONDS:-1200}" \
         node --test --test-concurrency=1 "$here"/engines.test.js "$here"/engines_*.test.js 2>&1 |
         sed -u "s/^/[$engine] /" || rc=$?
       echo "$rc" >"$status_dir/$engine") &
      runs+=($!)
      ;;
    *) echo "run.sh: WK_ENGINES: no engine '$engine' (chromium, firefox, webkit)" >&2; exit 2 ;;
  esac
done
# The runs only: the server runs on until the end.
wait "${runs[@]}"
failed=0
for engine in ${WK_ENGINES:-chromium firefox webkit}; do
  rc="$(cat "$status_dir/$engine" 2>/dev/null || echo 1)"
  echo "browser tests in $engine: $([ "$rc" = 0 ] && echo passed || echo FAILED)"
  [ "$rc" = 0 ] || failed=1
done
exit "$failed"

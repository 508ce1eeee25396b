#!/usr/bin/env bash
# Runs the browser tests against a built site (default build-web/site/):
# installs the pinned npm modules when missing, serves the site on a free
# port, and runs every *.test.js here, independent files in parallel.
#   WK_JOBS  how many test files run at once (default 4)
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
node --test --test-concurrency="${WK_JOBS:-4}" "$here"/*.test.js

#!/usr/bin/env bash
# Serves the web build (build-web/site/, or the folder given) on 127.0.0.1
# and prints its address; --port N chooses the port (default: a free one).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
exec python3 "$root/tools/serve_web.py" "$@"

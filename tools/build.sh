#!/usr/bin/env bash
# Configures and builds wetterkurs into BUILD_DIR (default: build).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
"$root/tools/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWK_WERROR=ON "$@" >/dev/null
cmake --build "$build" -j "${WK_JOBS:-$(nproc)}"

#!/usr/bin/env bash
# Makes the Debian package wetterkurs_VERSION_amd64.deb from a Qt build.
#
#   tools/make_deb.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to build/ (made with tools/build.sh); the package lands
# in OUT_DIR, default BUILD_DIR. Needs dpkg-dev (dpkg-shlibdeps).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
out="${2:-$build}"
[ -f "$build/CPackConfig.cmake" ] || { echo "make_deb: $build is not a configured build; run tools/build.sh first" >&2; exit 2; }
command -v dpkg-shlibdeps >/dev/null || { echo "make_deb: dpkg-shlibdeps is missing (Debian package dpkg-dev; tools/setup.sh)" >&2; exit 2; }
cmake --build "$build" -j "${WK_JOBS:-$(nproc)}" --target wetterkurs_installed wk_media wk_compressed_docs
mkdir -p "$out"
stage="$(mktemp -d "$out/.cpack-XXXXXX")"
trap 'rm -rf "$stage"' EXIT
(cd "$build" && cpack -G DEB -B "$stage" >"$stage/cpack.log" 2>&1) || { cat "$stage/cpack.log" >&2; exit 1; }
deb="$(ls "$stage"/*.deb)"
mv "$deb" "$out/"
echo "$out/$(basename "$deb")"

#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite; then runs it once more in a
# build with AddressSanitizer and UndefinedBehaviorSanitizer, and fuzzes each
# fuzz target for a short while when clang can. Exits non-zero on any failure
# or sanitizer report.
#
#   BUILD_DIR           the plain build (default build/)
#   SANITIZE_BUILD_DIR  the sanitizer build (default build-asan/)
#   WK_SANITIZE_PASS=0  skips the sanitizer pass
#   WK_FUZZ_SECONDS     fuzzing time per target (default 30; 0 skips it)
#   WK_WEB_PASS=0       skips the web build's tests (node and Chromium)
#   WK_RELEASE_PASS=0   skips building the Release configuration
#   RELEASE_BUILD_DIR   where it is built (default build-release/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
BUILD_DIR="$build" "$root/tools/build.sh" -DWK_TESTS=ON
cd "$build"
ctest --output-on-failure -j "${WK_JOBS:-$(nproc)}" --timeout 600

if [ "${WK_RELEASE_PASS:-1}" != 0 ]; then
  # The configuration a packager makes: -O3 warns where -O2 does not. Built
  # only, with warnings as errors; the tests above already ran.
  release="${RELEASE_BUILD_DIR:-$root/build-release}"
  echo "== the Release configuration, built ($release)"
  BUILD_DIR="$release" "$root/tools/build.sh" -DWK_TESTS=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
fi

if [ "${WK_SANITIZE_PASS:-1}" != 0 ]; then
  asan="${SANITIZE_BUILD_DIR:-$root/build-asan}"
  echo "== the tests again with the sanitizers ($asan)"
  # -O1 keeps the build quick and the stacks readable, and line tables
  # (-g1) are all a report needs; without NDEBUG the assertions hold, and
  # the standard library checks its own preconditions.
  BUILD_DIR="$asan" "$root/tools/build.sh" -DWK_TESTS=ON -DWK_SANITIZE=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_CXX_FLAGS="-D_GLIBCXX_ASSERTIONS"
  cd "$asan"
  # Leaks whose allocation passed through the system's media and font
  # libraries are theirs: they keep such memory until the process ends.
  printf '%s\n' leak:libglib-2.0.so leak:libgobject-2.0.so leak:libgstreamer-1.0.so leak:libpulse.so \
    leak:libfontconfig.so >lsan.supp
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:check_initialization_order=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  export LSAN_OPTIONS="suppressions=$asan/lsan.supp:print_suppressions=0"
  # The Qt host's own tests run without the leak check, which can crash
  # while the media library's threads wind down. Everything else, the
  # program in the end-to-end scripts included, is checked for leaks.
  ctest --show-only=json-v1 | python3 -c '
import json, sys
tests = json.load(sys.stdin)["tests"]
qt = [str(n) for n, t in enumerate(tests, 1) if t.get("command") and t["command"][0].endswith("/test_host_qt")]
rest = [str(n) for n, t in enumerate(tests, 1) if str(n) not in qt]
# ctest -I FILE: "start,end,stride," and then the numbers of the tests.
open("qt-tests.txt", "w").write("0,0,0," + ",".join(qt) + "\n" if qt else "")
open("other-tests.txt", "w").write("0,0,0," + ",".join(rest) + "\n" if rest else "")
'
  if [ -s other-tests.txt ]; then
    ctest --output-on-failure -j "${WK_JOBS:-$(nproc)}" --timeout 900 -I other-tests.txt
  fi
  if [ -s qt-tests.txt ]; then
    ASAN_OPTIONS="halt_on_error=1:detect_leaks=0:check_initialization_order=1" \
      ctest --output-on-failure -j "${WK_JOBS:-$(nproc)}" --timeout 900 -I qt-tests.txt
  fi
fi

if [ "${WK_WEB_PASS:-1}" != 0 ]; then
  web="${BUILD_WEB_DIR:-$root/build-web}"
  echo "== the web build ($web): the console under node, the course in Chromium"
  BUILD_WEB_DIR="$web" "$root/tools/build_web.sh" >/dev/null
  (cd "$web" && ctest --output-on-failure -j "${WK_JOBS:-$(nproc)}" --timeout 900 -L node)
  "$root/tests/web/run.sh" "$web/site"
fi

seconds="${WK_FUZZ_SECONDS:-30}"
if [ "$seconds" != 0 ]; then
  probe="$(mktemp -d)"
  echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/p.cpp"
  if command -v clang++ >/dev/null && clang++ -fsanitize=fuzzer,address "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
    rm -rf "$probe"
    echo "== fuzzing, ${seconds} s per target"
    "$root/tools/fuzz.sh" "$seconds"
  else
    rm -rf "$probe"
    echo "== fuzzing skipped: clang++ with libFuzzer is not installed"
  fi
fi

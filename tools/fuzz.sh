#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for
# SECONDS (default 30) from its seeds in fuzz/corpus/<target>/, keeping what
# it learns in fuzz/corpus-run/<target>/. Exits non-zero when a target finds
# a crash, a sanitizer report, a leak or a hang; the input that did it is
# kept in build-fuzz/artifacts/ (add it to the seeds once the fault is mended).
#
#   tools/fuzz.sh [SECONDS] [TARGET...]    targets: progress_restore console media_length
#   FUZZ_BUILD_DIR   build folder (default build-fuzz/)
#   FUZZ_JOBS        parallel fuzzing processes per target (default 1)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(progress_restore console media_length)
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
jobs="${FUZZ_JOBS:-1}"

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is missing; install it with: apt-get install -y clang libclang-rt-14-dev" >&2
  exit 2
fi

CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DWK_FUZZ=ON -DWK_WITH_QT=OFF -DWK_TESTS=OFF -DWK_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

artifacts="$build/artifacts"
mkdir -p "$artifacts"
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
status=0
for t in "${targets[@]}"; do
  seeds="$root/fuzz/corpus/$t"
  work="$root/fuzz/corpus-run/$t"
  mkdir -p "$work"
  # The targets' own standard output (the soak prints there) is closed.
  args=(-max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 -print_final_stats=1 -close_fd_mask=1
    -artifact_prefix="$artifacts/$t-")
  [ -f "$root/fuzz/$t.dict" ] && args+=(-dict="$root/fuzz/$t.dict")
  [ "$jobs" -gt 1 ] && args+=(-fork="$jobs")
  log="$build/$t.log"
  echo "fuzz: $t for ${seconds} s"
  if (cd "$build" && "$build/fuzz/fuzz_$t" "${args[@]}" "$work" "$seeds") >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb|cov: ' "$log" | tail -3 | sed 's/^/  /'
  else
    echo "fuzz: $t FAILED; the end of $log:" >&2
    grep -v '^\s*$' "$log" | tail -60 >&2
    status=1
  fi
done
exit $status

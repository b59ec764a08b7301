#!/usr/bin/env bash
# Configures and builds into $BUILD_DIR (default build/). Extra arguments go to cmake.
# BUILD_TARGETS (space-separated) builds only those targets and what they need; default: everything.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
# Compilers under the sanitizers take well over a gigabyte each: keep the jobs within memory.
mem_gb=$(awk '/MemAvailable/ {print int($2 / 1048576)}' /proc/meminfo 2>/dev/null || echo 8)
jobs=$(nproc)
by_mem=$(( mem_gb * 2 / 3 ))
[ "$by_mem" -ge 1 ] || by_mem=1
[ "$jobs" -le "$by_mem" ] || jobs=$by_mem
targets=()
for t in ${BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" --parallel "${JOBS:-$jobs}" "${targets[@]}"

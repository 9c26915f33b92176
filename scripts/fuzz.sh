#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the pattern readers' fuzz target with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs it for a fixed time. A crash, undefined behaviour, a
# leak, an input slower than the time-out or an allocation over the bound fails the run; the
# input that did it is left in build/fuzz/.
# Usage: scripts/fuzz.sh [seconds]   (60 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

seconds=${1:-60}
build_dir=build/fuzz
cmake -S tests/fuzz -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"

# New inputs go to the build folder's corpus; the seeds in the tree are only read.
mkdir -p "$build_dir/corpus"
export ASAN_OPTIONS="detect_leaks=1 halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1"
"$build_dir/pattern_reader_fuzz" "$build_dir/corpus" tests/fuzz/corpus \
    -dict=tests/fuzz/patterns.dict -max_total_time="$seconds" -max_len=16384 -timeout=10 \
    -rss_limit_mb=2048 -malloc_limit_mb=256 -artifact_prefix="$build_dir/" -print_final_stats=1

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds Moxcel with its tests and runs every test.
# Usage: scripts/test.sh [--sanitize thread|address]
#   --sanitize builds into its own directory and runs all tests but the end-to-end ones.
# MOXCEL_JOBS, when set, is how many compilers and tests run at once (all cores otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

sanitize=""
if [[ "${1:-}" == "--sanitize" ]]; then
    sanitize=${2:?"--sanitize needs thread or address"}
fi

if [[ -z "$sanitize" ]]; then
    build_dir=build/test
    scripts/build.sh "$build_dir" RelWithDebInfo -DMOXCEL_WERROR=ON
    ctest --test-dir "$build_dir" --output-on-failure --parallel "${MOXCEL_JOBS:-$(nproc)}" --timeout 300
else
    build_dir=build/$sanitize
    scripts/build.sh "$build_dir" RelWithDebInfo -DMOXCEL_WERROR=ON -DMOXCEL_SANITIZE="$sanitize" \
        -DMOXCEL_BENCH=OFF
    export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
    export ASAN_OPTIONS="detect_leaks=1 halt_on_error=1"
    export UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1"
    ctest --test-dir "$build_dir" --output-on-failure --parallel "${MOXCEL_JOBS:-$(nproc)}" --timeout 600 -LE e2e
fi

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds Moxcel into a build directory.
# Usage: scripts/build.sh <build-dir> <build-type> [extra cmake arguments...]
# MOXCEL_JOBS, when set, is how many compilers run at once (all cores otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$1 build_type=$2
shift 2
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE="$build_type" "$@" >/dev/null
cmake --build "$build_dir" --parallel "${MOXCEL_JOBS:-$(nproc)}"

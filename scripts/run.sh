#!/usr/bin/env bash
# Installs what is missing, builds Moxcel and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
scripts/build.sh build/release Release -DMOXCEL_TESTS=OFF -DMOXCEL_BENCH=OFF
if [[ -x build/release/app/moxcel ]]; then
    exec build/release/app/moxcel "$@"
fi
echo "Built everything; the application (build/release/app/moxcel) is not part of the tree yet."

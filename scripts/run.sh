#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds Moxcel and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
scripts/build.sh build/release Release -DMOXCEL_TESTS=OFF -DMOXCEL_BENCH=OFF
exec build/release/app/moxcel "$@"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes docs/screenshot.png: Moxcel under an Xvfb of its own, with the Gosper gun placed and
# run for a moment at the fastest speed, the two windows cropped out of the screen.
# Usage: scripts/screenshot.sh [output.png]
set -euo pipefail
cd "$(dirname "$0")/.."
output=${1:-docs/screenshot.png}

scripts/deps.sh test
scripts/build.sh build/release Release -DMOXCEL_TESTS=OFF -DMOXCEL_BENCH=OFF

work=$(mktemp -d)
xvfb_pid="" moxcel_pid=""
cleanup() {
    [[ -n "$moxcel_pid" ]] && kill "$moxcel_pid" 2>/dev/null && wait "$moxcel_pid" 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it accepts clients.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
read -r -t 10 number <"$work/display" || { echo "error: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"

build/release/app/moxcel >/dev/null 2>"$work/moxcel.log" &
moxcel_pid=$!

# Waits up to ten seconds for a window with exactly this title to show.
wait_for_window() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "error: no window \"$1\"; moxcel said: $(cat "$work/moxcel.log")" >&2
    exit 1
}
# As a hand would: move, wait, press, hold, release.
click() {
    xdotool mousemove "$1" "$2" sleep 0.1 mousedown 1 sleep 0.05 mouseup 1
}

wait_for_window "Moxcel"
wait_for_window "Moxcel Controls"
sleep 0.5
click 850 555                  # Special Patterns
wait_for_window "Moxcel Pattern Select"
sleep 0.3
click 627 523                  # 'GOSPER': Choose, row 8 of the chooser centred on 1024 x 768
sleep 0.3
click 930 207                  # speed 9
click 850 675                  # Start
sleep 9
click 850 675                  # Stop
sleep 0.5

# The board window spans x 100..700, the controls window 750..950, both y 100..700; the strip
# between them is painted in the panel's grey.
mkdir -p "$(dirname "$output")"
import -window root "png:$work/screen.png"
convert "$work/screen.png" -crop 851x601+100+100 +repage -fill 'rgb(216,216,216)' \
    -draw 'rectangle 601,0 649,600' -strip "png:$output"
echo "Wrote $output"

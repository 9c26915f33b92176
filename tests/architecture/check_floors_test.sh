#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The floor check catches what it is for: on a small tree of its own it passes while every
# include is in place, and fails, naming the file, for each include planted out of place.
# Usage: check_floors_test.sh <check_floors.sh>
set -uo pipefail

check=${1:?usage: check_floors_test.sh <check_floors.sh>}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

write() {
    mkdir -p "$(dirname "$tree/$1")"
    printf '%s\n' "${@:2}" >"$tree/$1"
}

# A tree whose includes are all in place.
write platform/values/Rect.h '#include "platform/support/SupportDefs.h"'
write platform/render/Painter.h '#include "platform/values/Rect.h"' '#include <ft2build.h>'
write platform/server/SdlServer.cpp '#include "platform/render/Painter.h"' '#include <SDL.h>'
write platform/interface/Window.h '#include "platform/app/Looper.h"' '#include <vector>'
write platform/interface/Window.cpp '#include "platform/interface/private/WindowSink.h"'
write platform/desktop/Portal.cpp '#include "platform/app/Messenger.h"' '#include <dbus/dbus.h>'
write platform/testing/HeadlessDisplay.cpp '#include "platform/translation/Png.h"'
write view/LView.cpp '#include "platform/interface/View.h"' '#include "engine/World.h"'
write patterns/Fill.cpp '#include "patterns/Fill.h"' '#include "engine/World.h"'
write engine/Step.cpp '#include "engine/World.h"' '#include "platform/kernel/OS.h"'
write tests/system/MoxcelTest.cpp '#include "platform/testing/HeadlessDisplay.h"'

failures=0
fail() {
    echo "FAIL: $*"
    failures=1
}

output=$("$check" "$tree")
[[ $? -eq 0 ]] || fail "a tree with every include in place is refused: $output"

# Each plant: a file, the include planted in it, and what the message must say.
plants=(
    'platform/render/Planted.cpp|#include "platform/interface/View.h"|a floor above it'
    'platform/values/Planted.h|  #  include "platform/kernel/OS.h"|a floor above it'
    'platform/server/Planted.h|#include "platform/app/Looper.h" // a comment|a floor above it'
    'platform/interface/Planted.cpp|#include "platform/testing/HeadlessDisplay.h"|a floor above it'
    'platform/kernel/Planted.cpp|#include "engine/World.h"|not the platform'"'"'s'
    'platform/extra/Planted.cpp|#include "platform/values/Rect.h"|not one of the floors'
    'view/Planted.cpp|#include "platform/interface/private/WindowSink.h"|window machinery'
    'app/Planted.h|#include "platform/server/DisplayServer.h"|behind the platform'
    'engine/Planted.cpp|#include "platform/testing/HeadlessDisplay.h"|behind the platform'
    'tests/system/Planted.cpp|#include "platform/interface/private/WindowList.h"|window machinery'
    'platform/render/PlantedSdl.cpp|#include <SDL.h>|SDL belongs to platform/server'
    'chooser/Planted.cpp|#include <png.h>|libpng belongs to platform/translation'
    'platform/interface/PlantedBus.cpp|#include <dbus/dbus.h>|D-Bus belongs to platform/desktop'
    'app/PlantedBus.cpp|#include <dbus/dbus.h>|D-Bus belongs to platform/desktop'
    'platform/app/PlantedFloor.cpp|#include "platform/desktop/DesktopFileChooser.h"|a floor above it'
    'engine/Planted.cpp|#include "app/Moxcel.h"|a floor of the system above it'
    'engine/Planted.h|#include "patterns/Catalogue.h"|a floor of the system above it'
    'patterns/Planted.cpp|#include "view/BoardEdit.h"|a floor of the system above it'
    'patterns/text/Planted.cpp|#include "app/Moxcel.h"|a floor of the system above it'
)
for plant in "${plants[@]}"; do
    IFS='|' read -r file include message <<<"$plant"
    write "$file" "$include"
    output=$("$check" "$tree")
    status=$?
    [[ $status -eq 1 ]] || fail "$file with '$include': status $status, not 1"
    [[ "$output" == *"$file:1: "*"$message"* ]] ||
        fail "$file with '$include': the check said '$output', not '$message'"
    rm "$tree/$file"
done

output=$("$check" "$tree")
[[ $? -eq 0 ]] || fail "the tree is refused again once the plants are gone: $output"
exit $failures

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the includes of the tree below <root> against its floors, and prints each one that is
# out of place as "file:line: why". Exits 1 when there is one, 2 on a usage error.
#   - A platform floor includes only its own headers and those of the floors below it, and
#     nothing of the system.
#   - The system includes the platform's public API only: never the window machinery
#     (platform/interface/private), the renderer, the display server or the tests' platform/testing;
#     its tests and benchmarks never the window machinery either.
#   - The system's own floors: engine/ includes nothing of the rest of the system, patterns/
#     only the engine's besides its own.
#   - SDL and Xlib only in platform/server, FreeType and fontconfig only in platform/render,
#     libpng only in platform/translation, D-Bus only in platform/desktop.
# Usage: check_floors.sh <root>
set -uo pipefail

root=${1:?usage: check_floors.sh <root>}
[[ -d "$root/platform" ]] || { echo "check_floors.sh: no platform/ in $root" >&2; exit 2; }
cd "$root"

# Bottom to top, as platform/CMakeLists.txt lists them.
floors=(support values kernel render server app desktop interface translation testing)
system=(engine patterns view app chooser about)
# What each of the system's lower floors may include of the system, besides the platform.
declare -A system_reach=([engine]="engine" [patterns]="patterns engine")
declare -A rank
for i in "${!floors[@]}"; do rank[${floors[$i]}]=$i; done
declare -A native_home=([SDL]=server [X11]=server [FreeType]=render [fontconfig]=render
                        [libpng]=translation [D-Bus]=desktop)

found=0
complain() {
    echo "$1: $2"
    found=1
}

# "file:line:text" for every #include in the folders given.
includes_in() {
    local folders=()
    for folder in "$@"; do [[ -d "$folder" ]] && folders+=("$folder"); done
    [[ ${#folders[@]} -gt 0 ]] || return 0
    grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' \
        "${folders[@]}"
}

include_pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"][^>"]*[>"])'

# Sets `target` to what the include line names: "path" or <path>.
read_target() {
    target=""
    [[ "$1" =~ $include_pattern ]] && target=${BASH_REMATCH[1]}
}

# Sets `library` to the native library an include names, if any.
native_library() {
    case "$1" in
    '<SDL'*) library=SDL ;;
    '<X11/'*) library=X11 ;;
    '<ft2build.h>' | '<freetype/'*) library=FreeType ;;
    '<fontconfig/'*) library=fontconfig ;;
    '<png.h>' | '<pngconf.h>') library=libpng ;;
    '<dbus/'*) library=D-Bus ;;
    *) library="" ;;
    esac
}

# Sets `floor_name` to the floor of a platform path, platform/<floor>/...
floor_of() {
    local rest=${1#platform/}
    floor_name=${rest%%/*}
}

# The native libraries' headers only on their own floor (`home`; none outside the platform).
check_native() {
    native_library "$2"
    [[ -z "$library" || "$3" == "${native_home[$library]}" ]] ||
        complain "$1" "$library belongs to platform/${native_home[$library]} alone"
}

while IFS=: read -r file line text; do
    read_target "$text"
    place="$file:$line"
    floor_of "$file"
    floor=$floor_name
    check_native "$place" "$target" "$floor"
    if [[ -z "${rank[$floor]+set}" ]]; then
        complain "$place" "platform/$floor is not one of the floors (${floors[*]})"
        continue
    fi
    [[ "$target" == \"*\" ]] || continue
    path=${target//\"/}
    case "$path" in
    platform/*)
        floor_of "$path"
        if [[ -z "${rank[$floor_name]+set}" ]]; then
            complain "$place" "includes $path, which is on no floor"
        elif ((rank[$floor_name] > rank[$floor])); then
            complain "$place" "platform/$floor includes $path, a floor above it"
        fi
        ;;
    *) complain "$place" "the platform includes $path, which is not the platform's" ;;
    esac
done < <(includes_in platform)

# An include of the system by engine/ or patterns/ that reaches above their floor.
check_system_floor() {
    local from=${2%%/*} to=${3%%/*}
    [[ -n "${system_reach[$from]+set}" && " ${system[*]} " == *" $to "* ]] || return 0
    [[ " ${system_reach[$from]} " == *" $to "* ]] ||
        complain "$1" "$from/ includes $3, a floor of the system above it"
}

while IFS=: read -r file line text; do
    read_target "$text"
    place="$file:$line"
    check_native "$place" "$target" none
    path=${target//\"/}
    case "$path" in
    platform/interface/private/*)
        complain "$place" "the system includes the window machinery, $path" ;;
    platform/render/* | platform/server/* | platform/testing/*)
        complain "$place" "the system includes $path, which is behind the platform's API" ;;
    esac
    check_system_floor "$place" "$file" "$path"
done < <(includes_in "${system[@]}")

# The system's own tests and benchmarks drive it through the public API and platform/testing.
while IFS=: read -r file line text; do
    read_target "$text"
    [[ "$target" != \"platform/interface/private/* ]] ||
        complain "$file:$line" "a test of the system includes the window machinery, ${target//\"/}"
done < <(includes_in tests/system tests/e2e bench)

# The pictures and their generator are no part of the system, but no native library either.
while IFS=: read -r file line text; do
    read_target "$text"
    check_native "$file:$line" "$target" none
done < <(includes_in resources)

exit $found

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages Moxcel needs, only those that are missing.
# Usage: scripts/deps.sh run|test|package
set -euo pipefail

build_packages=(cmake make g++ pkg-config libsdl2-dev libx11-dev libfreetype-dev
                libfontconfig-dev fonts-dejavu-core libpng-dev libxi-dev libdbus-1-dev)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool imagemagick openbox
               x11-utils clang libclang-rt-14-dev xclip shared-mime-info
               libglib2.0-bin mandoc man-db desktop-file-utils appstream dbus-daemon tesseract-ocr
               x11-xkb-utils)
# Making the .deb (dpkg-shlibdeps) and checking it.
package_packages=(dpkg-dev lintian desktop-file-utils appstream mandoc man-db)

case "${1:-}" in
    run) wanted=("${build_packages[@]}") ;;
    test) wanted=("${build_packages[@]}" "${test_packages[@]}") ;;
    package) wanted=("${build_packages[@]}" "${package_packages[@]}") ;;
    *) echo "usage: $0 run|test|package" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
    as_root=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    as_root=(sudo -n)
else
    echo "error: these packages are missing and cannot be installed without root:" >&2
    echo "  ${missing[*]}" >&2
    echo "Run this script as root, or install them with: apt-get install ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"

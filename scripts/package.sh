#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the .deb (a release build without tests, in build/package) and checks what it holds:
# lintian --pedantic finds nothing, not even a note (but for misspelt words in the program, see
# docs/PACKAGING.md); the desktop entry, the AppStream metainfo
# (alone and with the tree around it) and the manual page pass their validators. With --twice it builds again in a second folder
# and fails unless both .debs are byte for byte the same.
# Usage: scripts/package.sh [--twice]
# SOURCE_DATE_EPOCH, the time every file in the package bears, is the changelog's latest date
# unless it is set already.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh package

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l packaging/changelog -STimestamp)}

# Builds the .deb in folder $1 and prints its path.
build_package() {
    scripts/build.sh "$1" Release -DMOXCEL_TESTS=OFF -DMOXCEL_BENCH=OFF >&2
    (cd "$1" && cpack >&2)
    ls "$1"/moxcel_*.deb
}

deb=$(build_package build/package)
echo "Built $deb"
# The program's words are pieces of its texts as the compiler laid them out: "mor" of " more",
# moved in four bytes at a time, reads to lintian as a misspelt word.
lintian --pedantic --display-info --fail-on error,warning,info,pedantic \
    --suppress-tags spelling-error-in-binary "$deb"
echo "lintian: no tag"

contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"
desktop-file-validate "$contents/usr/share/applications/moxcel.desktop"
appstreamcli validate --no-net "$contents/usr/share/metainfo/org.example.moxcel.metainfo.xml"
appstreamcli validate-tree --no-net "$contents"
gzip -dc "$contents/usr/share/man/man6/moxcel.6.gz" >"$contents/moxcel.6"
mandoc -T lint -W warning "$contents/moxcel.6"
lexgrog "$contents/moxcel.6" >/dev/null
echo "The desktop entry, the metainfo and the manual page pass their checks"

if [[ "${1:-}" == "--twice" ]]; then
    again=$(build_package build/package-again)
    cmp "$deb" "$again"
    echo "Built again in another folder: the same bytes"
fi

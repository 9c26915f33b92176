#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The manual page check catches what it is for: given the real page, README and program, each
# with one fault planted in a copy, it fails and names the fault: an option that --help lists and
# the page lacks, a key of a README key table that the page lacks, a page mandoc finds fault with.
# Usage: check_manual_page_test.sh <check_manual_page.sh> <page> <README.md> <program>
set -uo pipefail

check=${1:?usage: check_manual_page_test.sh <check> <page> <README.md> <program>}
page=$2 readme=$3 program=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
# Runs the check and expects it to fail with `wanted` in what it says.
expect_fault() {
    local what=$1 wanted=$2 output
    shift 2
    output=$("$check" "$@")
    if [[ $? -eq 0 ]]; then
        echo "FAIL: $what passes the check"
        failures=1
    elif [[ "$output" != *"$wanted"* ]]; then
        echo "FAIL: $what: the check does not say '$wanted': $output"
        failures=1
    fi
}

# A program whose help lists one more option than the page.
cat >"$work/program" <<EOF
#!/bin/sh
"$program" --help
echo "      --frobnicate  an option the page does not know"
EOF
chmod +x "$work/program"
expect_fault "an option missing from the page" "lacks --frobnicate" "$page" "$readme" "$work/program"

# A README whose first key table has one more row, and one whose second table names a key
# in bold with an alternative in brackets.
awk '{ print } /^\| Space \|/ { print "| Ctrl+K | nothing |" }' "$readme" >"$work/README-row.md"
expect_fault "a key table row missing from the page" "lacks 'Ctrl+K'" "$page" \
    "$work/README-row.md" "$program"
awk '{ print } /^\| Ctrl\+C \|/ { print "| **Ctrl+J** (or Shift+J) | nothing |" }' "$readme" \
    >"$work/README-bold.md"
expect_fault "a bold key missing from the page" "lacks 'Ctrl+J'" "$page" "$work/README-bold.md" \
    "$program"
expect_fault "a bracketed alternative missing from the page" "lacks 'Shift+J'" "$page" \
    "$work/README-bold.md" "$program"

# A page with a macro that does not exist, and one whose keys section lost a key.
sed 's/^\.SH EXIT STATUS$/.XX\n&/' "$page" >"$work/unknown-macro.6"
expect_fault "a page with an unknown macro" "mandoc" "$work/unknown-macro.6" "$readme" "$program"
sed 's/^\.B Home$/.B Hom/' "$page" >"$work/no-home.6"
expect_fault "a page without the Home key" "lacks 'Home'" "$work/no-home.6" "$readme" "$program"

exit $failures

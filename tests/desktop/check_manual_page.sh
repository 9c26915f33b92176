#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the manual page: mandoc finds no fault in it, lexgrog reads its NAME line, and it keeps
# up with the program and the README: every option that `PROGRAM --help` lists is in its OPTIONS
# section, and every key of the README's key tables (the tables whose first column is headed
# "Key...") is in its KEYS AND MOUSE section. Prints each fault found and exits 1 if any.
# Usage: check_manual_page.sh <page> <README.md> <program>
set -uo pipefail

page=${1:?usage: check_manual_page.sh <page> <README.md> <program>}
readme=${2:?usage: check_manual_page.sh <page> <README.md> <program>}
program=${3:?usage: check_manual_page.sh <page> <README.md> <program>}
faults=0
fault() {
    echo "$page: $*"
    faults=1
}

lint=$(mandoc -T lint -W warning "$page" 2>&1) || fault "mandoc -T lint: ${lint:-failed}"
lexgrog "$page" >/dev/null 2>&1 || fault "lexgrog cannot read the NAME section"

# One section of the page as plain text on one line: bold and underline gone, the typographic
# characters spelt as a README spells them, every run of white space one space.
normalise() {
    sed -e 's/…/.../g' -e 's/−/-/g' -e 's/[‘’]/'"'"'/g' -e 's/[“”]/"/g' | tr -s ' \t\n' '   '
}
section() {
    mandoc -T utf8 -O width=1000 "$page" | sed $'s/.\b//g' |
        awk -v name="$1" '/^[^ ]/ { inside = ($0 == name); next } inside' | normalise
}

# Whether `name` stands in `text` as a whole: not inside a longer word or key.
holds() {
    local text=" $1 " name=$2 before after
    while [[ "$text" == *"$name"* ]]; do
        before=${text%%"$name"*}
        after=${text#*"$name"}
        [[ "${before: -1}" =~ [[:alnum:]+] || "${after:0:1}" =~ [[:alnum:]+] ]] || return 0
        text=$after
    done
    return 1
}

# The options: the first column of each line of the help that starts with a dash after its
# indentation, "-h, --help" giving -h and --help.
help=$("$program" --help) || fault "'$program --help' failed"
options_text=$(section OPTIONS)
[[ -n "$options_text" ]] || fault "no OPTIONS section"
while IFS= read -r option; do
    holds "$options_text" "$option" || fault "the OPTIONS section lacks $option, which --help lists"
done < <(sed -n 's/^ \{1,\}\(-[^ ]*\( [^ ][^ ]*\)*\)  .*/\1/p' <<<"$help" | tr ',' '\n' |
         sed -n 's/^ *\(-\{1,2\}[[:alnum:]][[:alnum:]-]*\).*/\1/p')

# The keys: the first cell of each row of the README's key tables. "+ (or =) / -" names +, =
# and -; "Return or Enter" names both; other remarks in brackets are not keys.
keys_text=$(section "KEYS AND MOUSE")
[[ -n "$keys_text" ]] || fault "no KEYS AND MOUSE section"
while IFS= read -r key; do
    holds "$keys_text" "$key" ||
        fault "the KEYS AND MOUSE section lacks '$key', from a key table of $readme"
done < <(awk -F'|' '
        /^\|/ { if (table == 0) table = ($2 ~ /^ *Key/) ? 1 : -1; else if (table == 1 && $2 !~ /^ *-+ *$/) print $2; next }
        { table = 0 }' "$readme" |
    sed -e 's/\*\*//g' -e 's/`//g' -e 's/(or \([^)]*\))/\/ \1/g' -e 's/([^)]*)//g' \
        -e 's# / #\n#g' -e 's/, /\n/g' -e 's/ or /\n/g' |
    sed -e 's/…/.../g' -e 's/−/-/g' -e 's/  */ /g' -e 's/^ //' -e 's/ $//' | grep -v '^$')

exit $faults

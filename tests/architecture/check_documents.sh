#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints every line of the project's documents (README.md, docs/, the manual page) that points
# to a design, a style or a description kept outside the repository, or that names a document
# (NAME.md, docs/NAME.md) the repository does not hold, and exits 1 when there is one: the
# documents stand on their own, and a section moved to another document leaves no pointer behind.
# Usage: check_documents.sh <root>
set -uo pipefail

root=${1:?usage: check_documents.sh <root>}
cd "$root" || exit 1
documents=(README.md docs/*.md desktop/*.6)
status=0

# Words that name such a thing, each line said once.
pointers='outside this repository|shared design|team started from|kept elsewhere'
if grep -n -E "$pointers" "${documents[@]}"; then
    status=1
fi

# A document named bare lies beside the others in docs/, or at the top (README.md).
while IFS=: read -r file line name; do
    base=${name#docs/}
    if [[ ! -f docs/$base && ! -f $base ]]; then
        echo "$file:$line: names $name, which the repository does not hold"
        status=1
    fi
done < <(grep -n -o -E '\b(docs/)?[A-Z][A-Z_]*\.md\b' "${documents[@]}")
exit $status

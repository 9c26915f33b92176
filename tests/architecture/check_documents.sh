#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints every line of the project's documents (README.md, docs/, the manual page) that points
# to a design, a style or a description kept outside the repository, and exits 1 when there is
# one: the documents stand on their own.
# Usage: check_documents.sh <root>
set -uo pipefail

root=${1:?usage: check_documents.sh <root>}
cd "$root" || exit 1

# Words that name such a thing, each line said once.
pointers='outside this repository|shared design|team started from|kept elsewhere'
if grep -n -E "$pointers" README.md docs/*.md desktop/*.6; then
    exit 1
fi
exit 0

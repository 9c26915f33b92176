#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints every source, script and build file below <root> whose first lines lack the licence's
# SPDX identifier, and exits 1 when there is one. Build folders and the fuzzer's corpus are not
# ours to mark.
# Usage: check_licence.sh <root>
set -uo pipefail

root=${1:?usage: check_licence.sh <root>}
[[ -f "$root/LICENSE" ]] || { echo "check_licence.sh: no LICENSE in $root"; exit 1; }
cd "$root"

found=0
while IFS= read -r -d '' file; do
    if ! head -n 3 "$file" | grep -q 'SPDX-License-Identifier: MIT'; then
        echo "${file#./}: no 'SPDX-License-Identifier: MIT' line at the top"
        found=1
    fi
done < <(find . \( -path ./build -o -path './build-*' -o -path ./.git -o -path '*/corpus' \) -prune \
    -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.sh' -o -name '*.cmake' \
    -o -name CMakeLists.txt -o -path ./.ci/run \) -print0)
exit $found

#!/usr/bin/env bash
# The layering check over small trees: it passes an ordered tree and catches a
# loop of three folders and an include of main/ from below, but not an include
# in a comment or one from the tests.
set -euo pipefail
check=$(cd "$(dirname "$0")" && pwd)/check_layering.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# tree NAME FILE:INCLUDE... - a tree whose FILE includes the folder path INCLUDE.
tree() {
    local dir="$work/$1" entry file include
    shift
    for entry in "$@"; do
        file=${entry%%:*}
        include=${entry#*:}
        mkdir -p "$dir/$(dirname "$file")"
        [ -n "$include" ] && echo "#include \"$include\"" >>"$dir/$file" || touch "$dir/$file"
    done
}

# expect NAME STATUS [TEXT] - the check over the tree ends with STATUS and says TEXT.
expect() {
    local status=0 output
    output=$("$check" "$work/$1" 2>&1) || status=$?
    if [ "$status" -ne "$2" ] || { [ -n "${3:-}" ] && ! grep -qF -- "$3" <<<"$output"; }; then
        echo "FAIL $1: status $status, wanted $2${3:+ and \"$3\"}; output:"
        echo "$output"
        failures=$((failures + 1))
    fi
}

tree ordered common/Text.h: locator/Locator.cpp:common/Text.h database/Search.h:locator/Locator.h \
    main/Form1.cpp:database/Search.h tests/main/Form1Test.cpp:main/Form1.h
printf '  // #include "main/Form1.h"\n' >>"$work/ordered/database/Search.h"
expect ordered 0 "main: database"

tree loop a/A.h:b/B.h b/B.h:c/C.h c/C.cpp:a/A.h main/main.cpp:a/A.h
expect loop 1 "loop of folders: a -> b -> c -> a"

tree upward common/Text.h: lookup/Answer.cpp:main/Search.h main/Search.h:common/Text.h
expect upward 1 "main/ is included from outside it: lookup/Answer.cpp"

tree deep common/Text.h: lookup/clipboard/Keeper.cpp:main/Form1.h main/Form1.h:
expect deep 1 "main/ is included from outside it: lookup/clipboard/Keeper.cpp"

[ "$failures" -eq 0 ] && echo "all layering cases passed"
exit $((failures > 0))

#!/usr/bin/env bash
# Checks the order of the program's folders from their #include lines: the
# folders must include each other without a loop, and main/ (the main window and
# the start-up) is included by no other folder. Tests, benchmarks, fuzz targets,
# tools and shipped files stand apart and are not looked at.
#   check_layering.sh [source root]   (default: the root of this tree)
# Prints the folder graph; exits 1 naming each loop and each include of main/.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"

folders=()
for dir in */; do
    dir=${dir%/}
    case "$dir" in
        tests | bench | fuzz | tools | data | desktop | cmake | build*) continue ;;
    esac
    if find "$dir" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' -o -name '*.h.in' \) \
        -print -quit | grep -q .; then
        folders+=("$dir")
    fi
done
[ ${#folders[@]} -gt 0 ] || { echo "no program folders under $root" >&2; exit 1; }

# One line per include of another program folder: "from to file".
for dir in "${folders[@]}"; do
    { grep -rHE --include='*.cpp' --include='*.h' --include='*.inc' --include='*.h.in' \
        '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][A-Za-z0-9_]+/' "$dir" || [ $? -eq 1 ]; } |
        sed -E 's@^([^:]+):[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([A-Za-z0-9_]+)/.*@'"$dir"' \2 \1@'
done | awk -v known="${folders[*]}" '
    BEGIN { n = split(known, list, " "); for (i = 1; i <= n; i++) isFolder[list[i]] = 1 }
    $1 != $2 && ($2 in isFolder) {
        if (!(($1, $2) in edge)) { edge[$1, $2] = $3; out[$1] = out[$1] " " $2 }
        if ($2 == "main") { print "main/ is included from outside it: " $3; bad = 1 }
    }
    function visit(f,    k, m, next_, to, path, i) {
        state[f] = 1; stack[++depth] = f
        m = split(out[f], next_, " ")
        for (k = 1; k <= m; k++) {
            to = next_[k]
            if (state[to] == 1) {
                path = to
                for (i = depth; i >= 1 && stack[i] != to; i--) path = stack[i] " -> " path
                path = to " -> " path
                print "loop of folders: " path " (" f " includes " to " in " edge[f, to] ")"
                bad = 1
            } else if (state[to] == 0) visit(to)
        }
        depth--; state[f] = 2
    }
    END {
        for (i = 1; i <= n; i++) state[list[i]] = 0
        for (i = 1; i <= n; i++) if (state[list[i]] == 0) visit(list[i])
        for (i = 1; i <= n; i++) print list[i] ":" (out[list[i]] == "" ? " (nothing)" : out[list[i]])
        exit bad
    }'

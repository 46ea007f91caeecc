#!/usr/bin/env bash
# The prefix search beside grep on the same generated 1,000,000-line database,
# for every method on both fields, both doing the same work: read every line,
# decide by the same rule whether it matches, and count the matching lines.
#   bench/search_vs_grep.sh            (BUILD_DIR=build by default)
#
# What is compared, per case, as two processes in one hyperfine call:
#   grep    grep -c -E -i PATTERN, where PATTERN picks the same columns as the
#           search (prefix key: columns 7-23, wide prefix key for Any: 7-32,
#           country key: 36-105; Exact on the prefix: columns 7-16 hold the text
#           and blanks) and -i stands for the search's upper-casing of the key;
#           run in a UTF-8 locale, so columns are characters on both sides;
#   search  bench_search --count: one search (SearchDatabaseFile) that counts the
#           same lines; it also builds its result text, cut at 32,000 characters.
# Before timing, each case checks that both sides agree: the same count, and the
# search's result lines equal columns 7-76 of grep's lines. A case that disagrees
# stops the script. Prints wall (median) and CPU (user + system) times of both and
# the ratio grep/search of CPU times (above 1: the search is faster). The reading
# loop alone, in process (Google Benchmark), is shown for information; it is not
# set against grep, which is always timed as a whole process.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${BUILD_DIR:-build}
RUNS=${RUNS:-15}
export LC_ALL=C.UTF-8
bench=$(cd "$BUILD_DIR/bench" 2>/dev/null && pwd)/bench_search
command -v hyperfine >/dev/null || { echo "needs hyperfine" >&2; exit 2; }
cmake --build "$BUILD_DIR" --target bench_search >/dev/null
db=$("$bench" --generate-only)
echo "database: $db ($(wc -l <"$db") lines, $(du -h "$db" | cut -f1))"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cr=$'\r'
# The reading loop alone, in process (Google Benchmark), CPU time per search.
"$bench" --benchmark_format=csv --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    2>/dev/null | grep '_median"' >"$work/loop.csv"

# Stops when grep and the search do not pick the same lines.
check_agreement() {
    local field=$1 method=$2 text=$3 pattern=$4 grepCount searchCount lines
    grepCount=$(grep -c -E -i -- "$pattern" "$db" || true)
    searchCount=$("$bench" --count "$field" "$method" "$text")
    if [ "$grepCount" != "$searchCount" ]; then
        echo "$field/$method '$text': grep counts $grepCount lines, the search $searchCount" >&2
        exit 1
    fi
    # The search's result holds whole lines up to its cut; compare those.
    "$bench" --print "$field" "$method" "$text" | tr -d '\r' >"$work/search.txt"
    lines=$(wc -l <"$work/search.txt")
    # (sed reads to the end: head would leave grep a broken pipe)
    grep -E -i -- "$pattern" "$db" | sed -n "1,${lines}p" | tr -d '\r' |
        sed -E 's/^.{6}(.{0,70}).*$/\1/' >"$work/grep.txt"
    if ! head -n "$lines" "$work/search.txt" | cmp -s - "$work/grep.txt"; then
        echo "$field/$method '$text': grep and the search pick different lines" >&2
        exit 1
    fi
}

printf '%-16s %-14s %9s %8s %8s %8s %8s %9s %7s\n' case text matches "grep ms" "grep cpu" \
    "srch ms" "srch cpu" "loop cpu" "ratio"
while read -r field method name text pattern; do
    text=${text//_/ }
    pattern=${pattern//_/ }
    pattern=${pattern//CR/$cr}
    check_agreement "$field" "$method" "$text" "$pattern"
    matches=$("$bench" --count "$field" "$method" "$text")
    hyperfine --output=pipe -N -w 2 -r "$RUNS" --export-csv "$work/result.csv" \
        "grep -c -E -i -- '$pattern' $db" "$bench --count $field $method '$text'" >/dev/null 2>&1
    # name,iterations,real_time,cpu_time,time_unit,...
    loopcpu=$(awk -F, -v n="$name" 'tolower($1) ~ "/" tolower(n) "_median" && index(tolower($1), "'"$field"'") {
        f = $5 == "ns" ? 1e-6 : $5 == "us" ? 1e-3 : $5 == "s" ? 1e3 : 1; print $4 * f }' "$work/loop.csv")
    # command,mean,stddev,median,user,system,min,max (seconds); grep first
    row=$(awk -F, -v l="$loopcpu" 'NR == 2 { gw = $4; gc = $5 + $6 } NR == 3 { sw = $4; sc = $5 + $6 }
        END { printf "%8.1f %8.1f %8.1f %8.1f %9.1f %7.2f", gw * 1000, gc * 1000, sw * 1000, sc * 1000, l, gc / sc }' \
        "$work/result.csv")
    printf '%-16s %-14s %9s %s\n' "$field/$name" "'$text'" "$matches" "$row"
done <<'CASES'
prefix 1 Exact PA ^.{6}PA_{8}
prefix 2 Partial PA ^.{6,21}PA
prefix 3 Any PA ^.{6,30}PA
prefix 4 Compare PA ^.{6}PA
country 1 Exact NETHERLANDS_ ^.{35}NETHERLANDS_CR?$
country 2 Partial LAND ^.{35,101}LAND
country 3 Any LAND ^.{35,101}LAND
country 4 Compare NETH ^.{35}NETH
CASES
echo "ratio: grep CPU time / search CPU time, both whole processes counting the same lines"
echo "(above 1: the search is faster). loop cpu: the search's reading loop alone, in process."

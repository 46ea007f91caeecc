#!/usr/bin/env bash
# Sets the prefix search's reading loop beside `grep -c -F` on the same generated
# 1,000,000-line database, for every method on both fields.
#   bench/search_vs_grep.sh            (BUILD_DIR=build by default)
# Each case runs in one hyperfine call: grep -c -F TEXT, and one search as a
# process of its own (bench_search --count), so both see the same machine load;
# the reading loop alone is measured in process with Google Benchmark. Prints
# wall (median) and CPU (user + system) times and the throughput ratios
# search/grep; the goal is a reading-loop ratio of at least 0.5. On a busy
# machine the CPU figures are the steadier ones.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${BUILD_DIR:-build}
RUNS=${RUNS:-15}
bench=$(cd "$BUILD_DIR/bench" 2>/dev/null && pwd)/bench_search
command -v hyperfine >/dev/null || { echo "needs hyperfine" >&2; exit 2; }
cmake --build "$BUILD_DIR" --target bench_search >/dev/null
db=$("$bench" --generate-only)
echo "database: $db ($(wc -l <"$db") lines, $(du -h "$db" | cut -f1))"

result=$(mktemp)
loop=$(mktemp)
trap 'rm -f "$result" "$loop"' EXIT
# The reading loop alone, in process (Google Benchmark), CPU time per search.
"$bench" --benchmark_format=csv --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    2>/dev/null | grep '_median"' >"$loop"

printf '%-16s %-14s %8s %8s %8s %8s %8s %7s %7s\n' case text "grep ms" "grep cpu" \
    "proc ms" "proc cpu" "loop cpu" "proc" "loop"
worst=
while read -r field method name text; do
    text=${text//_/ }
    hyperfine --output=pipe -N -w 2 -r "$RUNS" --export-csv "$result" \
        "grep -c -F -- '$text' $db" "$bench --count $field $method '$text'" >/dev/null 2>&1
    # name,iterations,real_time,cpu_time,time_unit,...
    loopcpu=$(awk -F, -v n="$name" 'tolower($1) ~ "/" tolower(n) "_median" && index(tolower($1), "'"$field"'") {
        f = $5 == "ns" ? 1e-6 : $5 == "us" ? 1e-3 : $5 == "s" ? 1e3 : 1; print $4 * f }' "$loop")
    # command,mean,stddev,median,user,system,min,max (seconds); grep first
    row=$(awk -F, -v l="$loopcpu" 'NR == 2 { gw = $4; gc = $5 + $6 } NR == 3 { ow = $4; oc = $5 + $6 }
        END { printf "%8.1f %8.1f %8.1f %8.1f %8.1f %7.2f %7.2f", gw * 1000, gc * 1000, ow * 1000, oc * 1000, l,
              gc / oc, gc * 1000 / l }' "$result")
    printf '%-16s %-14s %s\n' "$field/$name" "'$text'" "$row"
    ratio=$(awk '{ print $7 }' <<<"$row")
    worst=$(awk -v w="${worst:-999}" -v r="$ratio" 'BEGIN { print (r < w ? r : w) }')
done <<'CASES'
prefix 1 Exact PA
prefix 2 Partial PA
prefix 3 Any PA
prefix 4 Compare PA
country 1 Exact NETHERLANDS_
country 2 Partial LAND
country 3 Any LAND
country 4 Compare NETH
CASES
echo "ratios are throughput search/grep on CPU time: 'proc' one search as a process of"
echo "its own (it pays a heavier process start than grep), 'loop' the reading loop alone."
echo "lowest reading-loop ratio: $worst (goal: at least 0.5)"

#!/usr/bin/env bash
# Sets the prefix search's reading loop beside `grep -c -F` on the same generated
# 1,000,000-line database, for every method on both fields, in one run.
#   bench/search_vs_grep.sh            (BUILD_DIR=build by default)
# Prints wall and CPU time (user + system) of both and the throughput ratio
# search/grep, which should be at least 0.5. On a busy machine the CPU figures
# are the steadier ones.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${BUILD_DIR:-build}
RUNS=${RUNS:-10}
bench="$BUILD_DIR/bench/bench_search"
command -v hyperfine >/dev/null || { echo "needs hyperfine" >&2; exit 2; }
cmake --build "$BUILD_DIR" --target bench_search >/dev/null
db=$("$bench" --generate-only)
echo "database: $db ($(wc -l <"$db") lines, $(du -h "$db" | cut -f1))"

ours=$(mktemp)
theirs=$(mktemp)
trap 'rm -f "$ours" "$theirs"' EXIT
"$bench" --benchmark_format=csv --benchmark_repetitions="$RUNS" \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep '_median"' >"$ours"

printf '%-24s %-14s %10s %10s %10s %10s %8s %8s\n' case text "grep ms" "grep cpu" \
    "ours ms" "ours cpu" "ratio" "cpu rat."
worst=
# One row per benchmark: name, then the search text as the benchmark labels it.
while IFS=, read -r name _iterations real cpu unit _bps _ips label _rest; do
    name=${name//\"/}
    name=${name%_median}
    text=${label//\"/}
    hyperfine --output=pipe -N -w 2 -r "$RUNS" --export-csv "$theirs" \
        "grep -c -F -- '$text' $db" >/dev/null 2>&1
    # command,mean,stddev,median,user,system,min,max (seconds)
    read -r gwall gcpu < <(awk -F, 'NR == 2 { printf "%.2f %.2f\n", $4 * 1000, ($5 + $6) * 1000 }' "$theirs")
    factor=1
    case $unit in ns) factor=0.000001 ;; us) factor=0.001 ;; s) factor=1000 ;; esac
    read -r owall ocpu < <(awk -v r="$real" -v c="$cpu" -v f="$factor" 'BEGIN { printf "%.2f %.2f\n", r * f, c * f }')
    read -r ratio cratio < <(awk -v gw="$gwall" -v gc="$gcpu" -v ow="$owall" -v oc="$ocpu" \
        'BEGIN { printf "%.2f %.2f\n", gw / ow, gc / oc }')
    printf '%-24s %-14s %10s %10s %10s %10s %8s %8s\n' "$name" "'$text'" "$gwall" "$gcpu" \
        "$owall" "$ocpu" "$ratio" "$cratio"
    worst=$(awk -v w="${worst:-999}" -v r="$cratio" 'BEGIN { print (r < w ? r : w) }')
done <"$ours"
echo "lowest CPU throughput ratio (search/grep): $worst (goal: at least 0.5)"

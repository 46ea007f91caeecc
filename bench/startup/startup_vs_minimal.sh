#!/usr/bin/env bash
# Start-up time of tarvelo up to its main window's first painting, beside a
# minimal Qt Widgets program that shows one window, both under one Xvfb server.
#   bench/startup/startup_vs_minimal.sh      (BUILD_DIR=build by default)
# Goal: tarvelo within 1.3 times the minimal program.
set -euo pipefail
cd "$(dirname "$0")/../.."

BUILD_DIR=${BUILD_DIR:-build}
RUNS=${RUNS:-30}
if [ -z "${DISPLAY:-}" ] || [ -z "${TARVELO_UNDER_XVFB:-}" ]; then
    exec env TARVELO_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
command -v hyperfine >/dev/null || { echo "needs hyperfine" >&2; exit 2; }
cmake --build "$BUILD_DIR" --target tarvelo startup_minimal >/dev/null
program=$(cd "$BUILD_DIR/program" && pwd)/tarvelo
minimal=$(cd "$BUILD_DIR/bench/startup" && pwd)/startup_minimal

result=$(mktemp)
trap 'rm -f "$result"' EXIT
hyperfine -N -w 3 -r "$RUNS" --export-csv "$result" \
    -n minimal "$minimal" \
    -n tarvelo "env TARVELO_EXIT_AFTER_SHOW=1 $program"
# command,mean,stddev,median,user,system,min,max (seconds)
awk -F, 'NR == 2 { m = $4; mc = $5 + $6 } NR == 3 { t = $4; tc = $5 + $6 }
    END { printf "median: minimal %.1f ms, tarvelo %.1f ms, ratio %.2f (goal: at most 1.3)\n", m * 1000, t * 1000, t / m
          printf "cpu:    minimal %.1f ms, tarvelo %.1f ms, ratio %.2f\n", mc * 1000, tc * 1000, tc / mc }' "$result"

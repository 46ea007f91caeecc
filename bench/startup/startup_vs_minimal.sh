#!/usr/bin/env bash
# Start-up time of tarvelo up to its main window's first painting, beside a
# minimal Qt Widgets program that shows one window and ends at its first
# painting too, both under one Xvfb server.
#   bench/startup/startup_vs_minimal.sh      (BUILD_DIR=build by default)
# Goal: tarvelo within 1.10 times the minimal program. A third program, the
# minimal one showing a line of text, tells what drawing any text costs.
set -euo pipefail
cd "$(dirname "$0")/../.."

BUILD_DIR=${BUILD_DIR:-build}
RUNS=${RUNS:-30}
if [ -z "${DISPLAY:-}" ] || [ -z "${TARVELO_UNDER_XVFB:-}" ]; then
    exec env TARVELO_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
command -v hyperfine >/dev/null || { echo "needs hyperfine" >&2; exit 2; }
cmake --build "$BUILD_DIR" --target tarvelo_launcher startup_tarvelo startup_minimal >/dev/null
minimal=$(cd "$BUILD_DIR/bench/startup" && pwd)/startup_minimal

# A copy of the program folder whose window program is the benchmark build of it
# (startup_tarvelo: the same program, ended at its first painting). The launcher
# starts it as it starts the real one, so both of its steps are timed; the
# per-user values it records go to a settings folder of this run.
work=$(mktemp -d)
result="$work/result.csv"
trap 'rm -rf "$work"' EXIT
cp -r "$BUILD_DIR/program" "$work/program"
cp "$BUILD_DIR/bench/startup/startup_tarvelo" "$work/program/tarvelo-window"
export XDG_CONFIG_HOME="$work/config"
program="$work/program/tarvelo"

hyperfine -N -w 3 -r "$RUNS" --export-csv "$result" \
    -n minimal "$minimal" \
    -n "minimal with text" "$minimal --text" \
    -n tarvelo "$program"
# command,mean,stddev,median,user,system,min,max (seconds)
awk -F, 'NR == 2 { m = $4; mc = $5 + $6 } NR == 3 { x = $4; xc = $5 + $6 } NR == 4 { t = $4; tc = $5 + $6 }
    END { printf "median: minimal %.1f ms, tarvelo %.1f ms, ratio %.2f (goal: at most 1.10)\n", m * 1000, t * 1000, t / m
          printf "cpu:    minimal %.1f ms, tarvelo %.1f ms, ratio %.2f\n", mc * 1000, tc * 1000, tc / mc
          printf "minimal with a line of text: median %.1f ms (ratio to minimal %.2f), cpu %.1f ms (%.2f); tarvelo / it: median %.2f, cpu %.2f\n",
                 x * 1000, x / m, xc * 1000, xc / mc, t / x, tc / xc }' "$result"

#!/usr/bin/env bash
# Speed of the hidden command-line lookup against the shell pipeline a Linux user
# would write for the same answer, both timed in one hyperfine run:
#   clipboard:       tarvelo PA /H1          vs  grep | cut -c7-76 | xclip -selection clipboard
#   standard output: DISPLAY= tarvelo PA /H1 vs  grep | cut -c7-76
# Runs its own Xvfb server and settings folder, so nothing of the user's changes.
# Usage: bench/lookup/run.sh [program folder] [prefix]   (defaults: build/program, PA)
# Needs hyperfine, xclip and Xvfb (Debian packages hyperfine, xclip, xvfb).
set -euo pipefail

program=$(cd "${1:-build/program}" && pwd)
prefix=${2:-PA}
database="$program/country.txt"
source "$(dirname "$0")/setup.sh"

# The same records both ways: columns 7-16 hold the prefix and blanks (Exact);
# the lead field (columns 1-6) is any six characters.
pattern="^.\{6\}$(printf '%-10s' "$prefix")"
pipeline="grep '$pattern' '$database' | cut -c7-76"
lookup="'$program/tarvelo' $prefix /H1"
source "$(dirname "$0")/../same_answer.sh"
same_answer "$pipeline" "$lookup"

hyperfine --warmup 20 --runs "${RUNS:-300}" --export-json "$work/clipboard.json" \
    -n pipeline "$pipeline | xclip -selection clipboard" \
    -n tarvelo "$lookup"
hyperfine --warmup 20 --runs "${RUNS:-300}" --export-json "$work/stdout.json" \
    -n pipeline "$pipeline" \
    -n tarvelo "DISPLAY= $lookup"

ratio() {
    python3 - "$@" <<'PY'
import json, sys
path, name, goal = sys.argv[1:4]
runs = {r["command"]: r for r in json.load(open(path))["results"]}
t, p = runs["tarvelo"], runs["pipeline"]
print("%s: tarvelo mean %.2f ms / median %.2f ms, pipeline mean %.2f ms / median %.2f ms, "
      "ratio of means %.2f, of medians %.2f (goal %s)"
      % (name, t["mean"] * 1e3, t["median"] * 1e3, p["mean"] * 1e3, p["median"] * 1e3,
         t["mean"] / p["mean"], t["median"] / p["median"], goal))
PY
}
ratio "$work/clipboard.json" clipboard 0.50
ratio "$work/stdout.json" "standard output" 1.2

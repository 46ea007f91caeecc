#!/usr/bin/env bash
# Speed of tarvelo --call against the shell pipeline a Linux user would write
# for the same answer, and against the /H1 lookup of the same country, all
# timed in one hyperfine run, from process start to the answer on the clipboard
# and the process ended:
#   tarvelo --call DL1ABC   vs  grep | cut -c7-76 | xclip -selection clipboard
#   tarvelo DL /H1          (what reading cty.dat adds to a lookup)
# Runs its own Xvfb server and settings folder, so nothing of the user's changes.
# Usage: bench/call/run.sh [program folder] [call] [prefix]
#        (defaults: build/program, DL1ABC, DL)
# Needs hyperfine, xclip and Xvfb (Debian packages hyperfine, xclip, xvfb).
set -euo pipefail

program=$(cd "${1:-build/program}" && pwd)
call=${2:-DL1ABC}
prefix=${3:-DL}
database="$program/country.txt"
source "$(dirname "$0")/../lookup/setup.sh"
[ -f "$program/cty.dat" ] || { echo "no cty.dat in $program" >&2; exit 2; }

# The same answer every way: the country's line, columns 7 to 76 (the lead
# field, columns 1-6, is any six characters).
pattern="^.\{6\}$(printf '%-10s' "$prefix")"
pipeline="grep '$pattern' '$database' | cut -c7-76"
callLookup="'$program/tarvelo' --call $call"
hiddenLookup="'$program/tarvelo' $prefix /H1"
# The first /H lookup records the per-user values; later ones take the short way.
eval "$hiddenLookup" >/dev/null
for lookup in "$callLookup" "$hiddenLookup"; do
    if ! diff <(eval "$pipeline" | tr -d '\r') <(eval "$lookup" | tr -d '\r') >/dev/null; then
        echo "the pipeline and $lookup disagree" >&2
        exit 1
    fi
done

hyperfine --warmup 20 --runs "${RUNS:-300}" --export-json "$work/call.json" \
    -n pipeline "$pipeline | xclip -selection clipboard" \
    -n call "$callLookup" \
    -n hidden "$hiddenLookup"

python3 - "$work/call.json" <<'PY'
import json, sys
runs = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
c, p, h = runs["call"], runs["pipeline"], runs["hidden"]
ms = lambda r, k: r[k] * 1e3
print("--call: mean %.2f ms / median %.2f ms; pipeline mean %.2f ms / median %.2f ms; "
      "ratio of means %.2f, of medians %.2f (goal 1.0)"
      % (ms(c, "mean"), ms(c, "median"), ms(p, "mean"), ms(p, "median"),
         c["mean"] / p["mean"], c["median"] / p["median"]))
print("--call against /H1: mean %+.2f ms, median %+.2f ms (/H1 mean %.2f ms, median %.2f ms)"
      % (ms(c, "mean") - ms(h, "mean"), ms(c, "median") - ms(h, "median"),
         ms(h, "mean"), ms(h, "median")))
PY

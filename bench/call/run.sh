#!/usr/bin/env bash
# Speed of tarvelo --call against the /H1 lookup of the same country, both on
# standard output, timed in one hyperfine run from process start to the answer
# written and the process ended:
#   tarvelo --call DL1ABC   vs   tarvelo DL /H1   (DISPLAY empty)
# (what resolving a call costs beyond looking up its prefix). Both must print
# the same record line.
# Usage: bench/call/run.sh [program folder] [call] [prefix]
#        (defaults: build/program, DL1ABC, DL)
# Needs hyperfine. Goal: a ratio of at most 1.15.
set -euo pipefail

program=$(cd "${1:-build/program}" && pwd)
call=${2:-DL1ABC}
prefix=${3:-DL}
command -v hyperfine >/dev/null || { echo "missing: hyperfine" >&2; exit 2; }
[ -x "$program/tarvelo" ] || { echo "no program in $program" >&2; exit 2; }
[ -f "$program/cty.dat" ] || { echo "no cty.dat in $program" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A settings folder and a cache folder of this run, so nothing of the user's changes.
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" DISPLAY=
callLookup="'$program/tarvelo' --call $call"
hiddenLookup="'$program/tarvelo' $prefix /H1"
# The first /H lookup records the per-user values; later ones take the short way.
eval "$hiddenLookup" >/dev/null
if ! diff <(eval "$callLookup") <(eval "$hiddenLookup") >/dev/null; then
    echo "$callLookup and $hiddenLookup disagree" >&2
    exit 1
fi

hyperfine -N --warmup 20 --runs "${RUNS:-300}" --export-json "$work/call.json" \
    -n call "$program/tarvelo --call $call" \
    -n hidden "$program/tarvelo $prefix /H1"

python3 - "$work/call.json" <<'PY'
import json, sys
runs = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
c, h = runs["call"], runs["hidden"]
ms = lambda r, k: r[k] * 1e3
cpu = lambda r: (r["user"] + r["system"]) * 1e3
print("--call: mean %.2f ms / median %.2f ms (cpu %.2f ms); /H1: mean %.2f ms / median %.2f ms "
      "(cpu %.2f ms); ratio of means %.2f, of medians %.2f (goal 1.15)"
      % (ms(c, "mean"), ms(c, "median"), cpu(c), ms(h, "mean"), ms(h, "median"), cpu(h),
         c["mean"] / h["mean"], c["median"] / h["median"]))
PY

#!/usr/bin/env bash
# Speed of the hidden lookup on a large database against the shell pipeline a
# Linux user would write for the same answer, both timed in one hyperfine run,
# standard output only:
#   DISPLAY= tarvelo PA /H1   vs   grep '^.{6}PA        ' country.txt | cut -c7-76
# The database: 1,000,000 lines of the shipped country.txt without the
# prefix's record, repeated, then that record as line 1,000,001 (about 48 MB),
# in a copy of the program folder, so the answer is at the very end.
# Usage: bench/scan/run.sh [program folder] [prefix]   (defaults: build/program, PA)
# Needs hyperfine. Goal: a ratio of at most 0.30.
# A third command only reads the file, in the blocks the lookup reads, and
# throws the bytes away: the floor under any search that reads the file, shown
# as a ratio to the pipeline too.
set -euo pipefail

program=$(cd "${1:-build/program}" && pwd)
prefix=${2:-PA}
command -v hyperfine >/dev/null || { echo "missing: hyperfine" >&2; exit 2; }
[ -x "$program/tarvelo" ] || { echo "no program in $program" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$program" "$work/program"
database="$work/program/country.txt"
pattern="^.\{6\}$(printf '%-10s' "$prefix")"
grep -v "$pattern" "$program/country.txt" >"$work/filler.txt"
grep -m1 "$pattern" "$program/country.txt" >"$work/record.txt" || { echo "no $prefix record" >&2; exit 2; }
awk 'NR == FNR { line[n++] = $0; next } END { for (i = 0; i < 1000000; ++i) print line[i % n] }' \
    "$work/filler.txt" /dev/null >"$database"
cat "$work/record.txt" >>"$database"
echo "database: $(wc -l <"$database") lines, $(du -m "$database" | cut -f1) MB"

export XDG_CONFIG_HOME="$work/config" DISPLAY=
pipeline="grep '$pattern' '$database' | cut -c7-76"
lookup="'$work/program/tarvelo' $prefix /H1"
source "$(dirname "$0")/../same_answer.sh"
same_answer "$pipeline" "$lookup"

hyperfine --warmup 5 --runs "${RUNS:-50}" --export-json "$work/scan.json" \
    -n pipeline "$pipeline" \
    -n tarvelo "$lookup" \
    -n "read only" "dd if='$database' of=/dev/null bs=128K status=none"
python3 - "$work/scan.json" <<'PY'
import json, sys
runs = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
t, p, r = runs["tarvelo"], runs["pipeline"], runs["read only"]
cpu = lambda r: (r["user"] + r["system"]) * 1e3
print("large database: tarvelo mean %.2f ms / median %.2f ms (cpu %.2f ms), pipeline mean %.2f ms / "
      "median %.2f ms (cpu %.2f ms), ratio of means %.2f, of medians %.2f (goal 0.30)"
      % (t["mean"] * 1e3, t["median"] * 1e3, cpu(t), p["mean"] * 1e3, p["median"] * 1e3, cpu(p),
         t["mean"] / p["mean"], t["median"] / p["median"]))
print("reading the file alone: mean %.2f ms / median %.2f ms (cpu %.2f ms), ratio to the pipeline of means "
      "%.2f, of medians %.2f" % (r["mean"] * 1e3, r["median"] * 1e3, cpu(r), r["mean"] / p["mean"],
                                 r["median"] / p["median"]))
PY

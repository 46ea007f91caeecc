#!/usr/bin/env bash
# Speed of the call batch, counting start-up: every call of the Super Check
# Partial list (MASTER.SCP of Debian's hamradio-files) four times over, one
# process each way, side by side in one hyperfine run:
#   tarvelo --call - --json   JSON answers (the goal: 250,000 calls a second)
#   tarvelo --call -          record lines
#   tarvelo --call CALL       one process a call, as before the batch, over the
#                             first 200 calls only (scaled per call below)
# The answers are checked first: the batch's record lines equal the single
# --call answers for a sample of calls, and the JSON batch gives one object a
# line for every line of input, in order.
# Usage: bench/callbatch/run.sh [program folder] [MASTER.SCP]
#        (defaults: build/program, /usr/share/hamradio-files/MASTER.SCP)
# Needs hyperfine and hamradio-files (Debian packages of the same names).
set -euo pipefail

program=$(cd "${1:-build/program}" && pwd)
scp=${2:-/usr/share/hamradio-files/MASTER.SCP}
[ -x "$program/tarvelo" ] || { echo "no tarvelo in $program" >&2; exit 2; }
[ -f "$scp" ] || { echo "no $scp (Debian package hamradio-files)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Nothing of the user's: settings and data in the run's own folders, no display.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
unset DISPLAY WAYLAND_DISPLAY
cd "$work"

grep -v '^#' "$scp" | tr -d '\r' | grep . >calls.txt || true
for _ in 1 2 3 4; do cat calls.txt; done >calls4.txt
count=$(wc -l <calls4.txt)
head -n 200 calls.txt >single.txt

# The answers first.
"$program/tarvelo" --call - <calls.txt >records.txt
[ "$(wc -l <records.txt)" -eq "$(wc -l <calls.txt)" ] || { echo "record batch: one answer a line expected" >&2; exit 1; }
mismatch=0
n=0
while read -r call; do
    n=$((n + 1))
    single=$("$program/tarvelo" --call "$call" | tr -d '\r' || true)
    batch=$(sed -n "${n}p" records.txt | tr -d '\r')
    [ "$single" = "$batch" ] || { echo "differs for $call: '$single' / '$batch'" >&2; mismatch=1; }
done <single.txt
[ "$mismatch" -eq 0 ] || exit 1
"$program/tarvelo" --call - --json <calls4.txt >answers.json
[ "$(wc -l <answers.json)" -eq "$count" ] || { echo "JSON batch: one object a line expected" >&2; exit 1; }
paste -d ' ' <(head -n 1000 calls4.txt) <(head -n 1000 answers.json) |
    awk '{ call = $1; if (index($0, "{\"call\":\"" toupper(call) "\"") == 0) { print "out of order at " NR ": " $0; exit 1 } }'
echo "answers checked: $count calls"

hyperfine --warmup 2 --runs "${RUNS:-10}" --export-json "$work/batch.json" \
    -n json "'$program/tarvelo' --call - --json <calls4.txt >/dev/null" \
    -n records "'$program/tarvelo' --call - <calls4.txt >/dev/null" \
    -n single200 "while read -r c; do '$program/tarvelo' --call \"\$c\" >/dev/null || true; done <single.txt"

python3 - "$work/batch.json" "$count" <<'PY'
import json, sys
runs = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
count = int(sys.argv[2])
for name in ("json", "records"):
    r = runs[name]
    print("%-8s %d calls: mean %.3f s (+- %.3f), %.0f calls/s, %.2f us a call"
          % (name, count, r["mean"], r["stddev"], count / r["mean"], r["mean"] / count * 1e6))
s = runs["single200"]
print("single   one process a call: %.0f us a call (mean of 200)" % (s["mean"] / 200 * 1e6))
print("goal: json >= 250000 calls/s -> %s" % ("met" if count / runs["json"]["mean"] >= 250000 else "NOT met"))
PY

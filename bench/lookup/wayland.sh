#!/usr/bin/env bash
# Speed of the hidden command-line lookup on a Wayland desktop, from process
# start to the answer on the clipboard and the process ended, against the shell
# pipeline a Linux user would write for the same answer, all timed in one
# hyperfine run in a headless sway of its own (run as an ordinary user):
#   tarvelo PA /H1   vs  grep | cut -c7-76 | wl-copy
#                    and grep | cut -c7-76 | wl-copy --type text/plain
# (the second pipeline names the type, as tarvelo does, so wl-copy does not
# ask xdg-mime what the text is).
# Usage: bench/lookup/wayland.sh [program folder] [prefix]   (defaults: build/program, PA)
# Needs hyperfine, sway and wl-clipboard (Debian packages hyperfine, sway, wl-clipboard).
set -euo pipefail

built=$(cd "${1:-build/program}" && pwd)
prefix=${2:-PA}
for tool in hyperfine sway wl-copy wl-paste setpriv python3; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
done
[ -x "$built/tarvelo" ] || { echo "no program in $built" >&2; exit 2; }

source "$(dirname "$0")/../../tests/support/sway_session.sh"
trap sway_stop EXIT
sway_start native
program=$work/program
mkdir -p "$program"
cp "$built"/{tarvelo,tarvelo-window,tarvelo-clipboard,country.txt,tarvelo.ini} "$program/"
chown -R "$session_user:$session_user" "$program"
database="$program/country.txt"

# The same records both ways: columns 7-16 hold the prefix and blanks (Exact);
# the lead field (columns 1-6) is any six characters.
pattern="^.\{6\}$(printf '%-10s' "$prefix")"
pipeline="grep '$pattern' '$database' | cut -c7-76"
lookup="'$program/tarvelo' $prefix /H1"
# The first lookup records the per-user values; later ones take the short way.
session sh -c "$lookup" >/dev/null
# The same answer on the clipboard each way, read back once its writer has ended.
for command in "$pipeline | wl-copy" "$pipeline | wl-copy --type text/plain" "$lookup"; do
    session sh -c "wl-copy before; $command >/dev/null"
    if ! diff <(session sh -c "$pipeline" | tr -d '\r') <(session wl-paste --no-newline | tr -d '\r') >/dev/null; then
        echo "the clipboard after [$command] is not the pipeline's answer" >&2
        exit 1
    fi
done

session hyperfine --warmup 20 --runs "${RUNS:-200}" --export-json "$work/wayland.json" \
    -n pipeline "$pipeline | wl-copy" \
    -n pipeline-typed "$pipeline | wl-copy --type text/plain" \
    -n tarvelo "$lookup"

python3 - "$work/wayland.json" <<'PY'
import json, sys
runs = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
t = runs["tarvelo"]
for name in ("pipeline", "pipeline-typed"):
    p = runs[name]
    print("Wayland clipboard: tarvelo mean %.2f ms / median %.2f ms, %s mean %.2f ms / median %.2f ms, "
          "ratio of means %.2f, of medians %.2f (goal 1.0)"
          % (t["mean"] * 1e3, t["median"] * 1e3, name, p["mean"] * 1e3, p["median"] * 1e3,
             t["mean"] / p["mean"], t["median"] / p["median"]))
PY

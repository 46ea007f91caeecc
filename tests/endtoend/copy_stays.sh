#!/usr/bin/env bash
# The text that Copy puts on the clipboard is still there, readable by another
# program, after Tarvelo has ended. Needs the X server of the test run.
#   copy_stays.sh PROGRAM_FOLDER
set -uo pipefail
program=$1
[ -n "${DISPLAY:-}" ] || { echo "no X display"; exit 77; }
command -v xclip >/dev/null && command -v xdotool >/dev/null || { echo "needs xclip and xdotool"; exit 77; }
work=$(mktemp -d)
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
export XDG_CONFIG_HOME=$work QT_QPA_PLATFORM=xcb
# The X desktop of the test run, even where a Wayland one is named too.
unset WAYLAND_DISPLAY

clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null; }
printf 'before' | xclip -selection clipboard

# A visible lookup fills the output window; Alt+C is its Copy button.
cd "$work"
"$program/tarvelo" PA /x1 &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Tarvelo 3" | head -1)
[ -n "$window" ] || { echo "FAIL: the main window did not show"; exit 1; }
xdotool windowfocus --sync "$window"
sleep 0.5
xdotool key --clearmodifiers alt+c
for _ in $(seq 50); do
    case "$(clipboard)" in *NETHERLANDS*) break ;; esac
    sleep 0.1
done
copied=$(clipboard)
case "$copied" in *"PA"*"NETHERLANDS"*) ;; *) echo "FAIL: Copy gave [$copied]"; exit 1 ;; esac

kill "$pid"
wait "$pid" 2>/dev/null
pid=
sleep 0.3
after=$(clipboard)
[ "$after" == "$copied" ] || { echo "FAIL: after the program ended the clipboard held [$after]"; exit 1; }
echo "Copy's text stays after the program has ended: $(printf '%s' "$after" | head -c 60)"

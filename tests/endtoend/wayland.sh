#!/usr/bin/env bash
# Tarvelo on a real Wayland desktop: a headless sway, run as an ordinary user,
# with XWayland (xwayland) or without it (native). A logger's lookups and the
# main window's Copy must leave their text on the clipboard after the program
# has ended, read back by wl-paste (and, under XWayland, by an X program while
# an X window has the focus, which is when wlroots lets X programs read the
# Wayland selection); a clipboard that cannot be set gives exit status 3.
#   wayland.sh PROGRAM_FOLDER native|xwayland [SCREENSHOT.png]
set -uo pipefail
built=$(cd "$1" && pwd)
mode=$2
screenshot=${3:-}
case "$mode" in native | xwayland) ;; *) echo "mode: native or xwayland"; exit 2 ;; esac

needed=(sway swaymsg wl-copy wl-paste wtype grim setpriv)
[ "$mode" = xwayland ] && needed+=(Xwayland xclip xdotool)
for tool in "${needed[@]}"; do
    command -v "$tool" >/dev/null || { echo "needs $tool"; exit 77; }
done

source "$(dirname "$0")/../support/sway_session.sh"
window_pid=
cleanup() {
    [ -n "$window_pid" ] && kill "$window_pid" 2>/dev/null
    # Every Wayland and X client of the session ends with the compositor.
    sway_stop
}
trap cleanup EXIT
sway_start "$mode" || { echo "FAIL: no compositor"; exit 1; }
echo "sway ($mode) as user $session_user: WAYLAND_DISPLAY=$wayland_display DISPLAY=$x_display"
program=$work/program
mkdir -p "$program"

# The program folder of a user who may write there; the database is the shipped one.
for name in tarvelo tarvelo-window tarvelo-clipboard country.txt cty.dat tarvelo.ini; do
    cp "$built/$name" "$program/" || { echo "FAIL: $built/$name is missing"; exit 1; }
done
# The same program without the toolkit's Wayland platform: a toolkit
# configuration of its own that offers only the X platform.
noplugin=$work/noplugin
mkdir -p "$noplugin/plugins/platforms"
cp "$program"/* "$noplugin/"
xcb_plugin=$(compgen -G '/usr/lib/*/qt6/plugins/platforms/libqxcb.so' | head -1)
[ -n "$xcb_plugin" ] || { echo "FAIL: the toolkit's X platform is not installed"; exit 1; }
ln -s "$xcb_plugin" "$noplugin/plugins/platforms/"
printf '[Paths]\nPlugins=%s\n' "$noplugin/plugins" >"$noplugin/qt.conf"
chown -R "$session_user:$session_user" "$program" "$noplugin"

clipboard() { session timeout 5 wl-paste --no-newline 2>/dev/null; }
x_paste() { session timeout 5 xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() {  # check WHAT EXPECTED ACTUAL
    [ "$2" == "$3" ] || fail "$1: expected [$2], got [$3]"
}

# The answer as the standard-output use gives it, with no display named.
answer() { session env -u WAYLAND_DISPLAY -u DISPLAY "$program/tarvelo" "$@"; }
pa=$(answer PA /H1)
hawaii=$(answer --call KH6/K1ABC)
case "$pa" in *NETHERLANDS*) ;; *) fail "no answer for PA: [$pa]" ;; esac
case "$hawaii" in *HAWAII*) ;; *) fail "no answer for KH6/K1ABC: [$hawaii]" ;; esac

# A lookup as a logger runs it; when it has ended, the clipboard holds its answer.
lookup() {  # lookup NAME EXPECTED_STATUS [VAR=VALUE...] ARGUMENTS...
    local name=$1 status=$2
    shift 2
    out=$(session "$@" 2>"$work/err")
    local got=$?
    err=$(cat "$work/err")
    [ "$got" -eq "$status" ] || fail "$name: exit status $got, expected $status; standard error [$err]"
}

session wl-copy before >/dev/null 2>&1
for pass in "through the window program" "by the launcher alone"; do
    # The first lookup records the per-user values, so the second takes the short way.
    lookup "PA /H1 $pass" 0 "$program/tarvelo" PA /H1
    check "PA /H1 $pass: standard output" "$pa" "$out"
    check "PA /H1 $pass: standard error" "" "$err"
    check "PA /H1 $pass: wl-paste" "$pa" "$(clipboard)"
done
types=$(session timeout 5 wl-paste --list-types)
for type in "text/plain;charset=utf-8" text/plain UTF8_STRING TEXT; do
    grep -qxF "$type" <<<"$types" || fail "the clipboard does not offer $type: [$types]"
done

lookup "--call KH6/K1ABC" 0 "$program/tarvelo" --call KH6/K1ABC
check "--call: standard output" "$hawaii" "$out"
check "--call: wl-paste" "$hawaii" "$(clipboard)"

# A compositor that is gone: the answer on standard output, one line on
# standard error, status 3; the X display, when there is one, takes the text.
session wl-copy before >/dev/null 2>&1
if [ "$mode" = native ]; then
    lookup "compositor gone" 3 WAYLAND_DISPLAY=wayland-gone "$program/tarvelo" PA /H1
    check "compositor gone: standard output" "$pa" "$out"
    [ "$(wc -l <<<"$err")" -eq 1 ] && [[ "$err" == *'"wayland-gone" cannot be reached'* ]] ||
        fail "compositor gone: standard error [$err]"
    check "compositor gone: the clipboard is untouched" "before" "$(clipboard)"
    lookup "--call, compositor gone" 3 WAYLAND_DISPLAY=wayland-gone "$program/tarvelo" --call KH6/K1ABC
    check "--call, compositor gone: standard output" "$hawaii" "$out"
else
    lookup "compositor gone, X there" 0 WAYLAND_DISPLAY=wayland-gone "$program/tarvelo" PA /H1
    check "compositor gone, X there: standard error" "" "$err"
    check "compositor gone, X there: an X program reads" "$pa" "$(x_paste)"
fi
# No Wayland clipboard program on the search path.
lookup "no wl-copy" 3 PATH=/nonexistent "$program/tarvelo" PA /H1
check "no wl-copy: standard output" "$pa" "$out"
[[ "$err" == *"package wl-clipboard"* ]] || fail "no wl-copy: standard error [$err]"
check "no wl-copy: the clipboard is untouched" "before" "$(clipboard)"

# The main window's Copy (Alt+C), then the window is closed as a user closes it.
window_copy() {  # window_copy PLATFORM
    local platform=$1 title tree copied=
    session wl-copy before >/dev/null 2>&1
    session QT_QPA_PLATFORM="$platform" "$program/tarvelo" PA /x1 >/dev/null 2>"$work/window.err" &
    window_pid=$!
    for _ in $(seq 200); do
        tree=$(session swaymsg -t get_tree 2>/dev/null)
        [[ "$tree" == *'"name": "Tarvelo 3'* ]] && break
        sleep 0.1
    done
    [[ "$tree" == *'"name": "Tarvelo 3'* ]] || { fail "Copy on $platform: the main window did not show"; return; }
    if [ "$platform" = xcb ]; then
        [[ "$tree" == *'"shell": "xwayland"'* ]] || fail "Copy on xcb: the window is not an X window"
    else
        [[ "$tree" == *'"shell": "xdg_shell"'* ]] || fail "Copy on wayland: the window is not a Wayland window"
    fi
    sleep 0.5
    if [ -n "$screenshot" ] && [ "$platform" = wayland ]; then
        session grim "$work/screenshot.png" && cp "$work/screenshot.png" "$screenshot" ||
            fail "grim could not take a screenshot"
    fi
    if [ "$platform" = xcb ]; then
        # An X program with the keyboard focus, as a logger under XWayland:
        # the compositor lets it read the Wayland selection.
        lookup "--call from an X program" 0 "$program/tarvelo" --call KH6/K1ABC
        check "--call: the focused X program reads" "$hawaii" "$(x_paste)"
    fi
    for _ in 1 2 3; do
        if [ "$platform" = xcb ]; then
            session xdotool key --clearmodifiers alt+c
        else
            # The virtual keyboard appears with the key press and the window
            # first needs its key map: the pauses give it time.
            session wtype -M alt -s 300 -k c -s 300 -m alt
        fi
        for _ in $(seq 20); do
            copied=$(clipboard)
            [[ "$copied" == *NETHERLANDS* ]] && break 2
            sleep 0.1
        done
    done
    check "Copy on $platform while the window is open" "$pa" "$copied"
    session swaymsg kill >/dev/null
    for _ in $(seq 100); do kill -0 "$window_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$window_pid" 2>/dev/null && { fail "Copy on $platform: the window did not close"; kill "$window_pid"; }
    wait "$window_pid" 2>/dev/null
    window_pid=
    check "Copy on $platform after the program has ended" "$pa" "$(clipboard)"
}
window_copy wayland
[ "$mode" = xwayland ] && window_copy xcb

# Without the toolkit's Wayland platform: the message names its package, and
# with XWayland the window opens on X as the toolkit falls back to it.
if [ "$mode" = native ]; then
    out=$(session timeout 20 "$noplugin/tarvelo" PA /x1 2>&1)
    status=$?
    check "no Wayland platform: exit status" 2 "$status"
    [[ "$out" == *"package qt6-wayland"* ]] || fail "no Wayland platform: [$out]"
else
    session "$noplugin/tarvelo" PA /x1 >/dev/null 2>&1 &
    window_pid=$!
    for _ in $(seq 200); do
        tree=$(session swaymsg -t get_tree 2>/dev/null)
        [[ "$tree" == *'"shell": "xwayland"'* ]] && break
        sleep 0.1
    done
    [[ "$tree" == *'"shell": "xwayland"'* ]] || fail "no Wayland platform: no window on X"
    kill "$window_pid"
    wait "$window_pid" 2>/dev/null
    window_pid=
fi

[ "$failures" -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "Wayland ($mode): lookups, --call, Copy and status 3 as a logger and a user see them"

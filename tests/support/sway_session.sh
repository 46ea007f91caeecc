# Sourced by the Wayland tests and benchmarks: a headless sway of its own, run
# as an ordinary user (as root, the user nobody: sway refuses to run as root),
# in a fresh folder that user owns.
#   sway_start native|xwayland   starts it; sets work, wayland_display, x_display
#   session COMMAND...           runs a command in the session as that user;
#                                NAME=VALUE words first replace the session's variables
#   sway_stop                    ends it, and with it every client, and removes the folder
# Needs sway and setpriv (and Xwayland for xwayland).

if [ "$(id -u)" -eq 0 ]; then
    session_user=65534
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
else
    session_user=$(id -u)
    as_user=()
fi
sway_pid=
work=

sway_start() {
    local mode=$1 xwayland=disable
    [ "$mode" = xwayland ] && xwayland=enable
    work=$(mktemp -d)
    chmod 755 "$work"
    mkdir -p "$work/runtime" "$work/home"
    chmod 700 "$work/runtime"
    cat >"$work/sway.conf" <<EOF
xwayland $xwayland
output * resolution 1280x1024
exec sh -c 'printf "%s\n" "WAYLAND_DISPLAY=\$WAYLAND_DISPLAY" "DISPLAY=\$DISPLAY" "SWAYSOCK=\$SWAYSOCK" >$work/session.tmp && mv $work/session.tmp $work/session'
EOF
    chown -R "$session_user:$session_user" "$work"
    # XWayland's sockets: the folder X servers share, which an ordinary user
    # may not make right on a machine where no X server has run yet.
    if [ "$mode" = xwayland ] && [ "$(id -u)" -eq 0 ] && [ ! -d /tmp/.X11-unix ]; then
        mkdir -m 1777 /tmp/.X11-unix
    fi
    "${as_user[@]}" env -i -C "$work/home" PATH=/usr/bin:/bin HOME="$work/home" \
        XDG_RUNTIME_DIR="$work/runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_RENDERER=pixman sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
    sway_pid=$!
    for _ in $(seq 100); do [ -f "$work/session" ] && break; sleep 0.1; done
    if [ ! -f "$work/session" ]; then
        echo "sway did not start:"
        cat "$work/sway.log"
        return 1
    fi
    wayland_display=$(sed -n 's/^WAYLAND_DISPLAY=//p' "$work/session")
    x_display=$(sed -n 's/^DISPLAY=//p' "$work/session")
    swaysock=$(sed -n 's/^SWAYSOCK=//p' "$work/session")
    if [ "$mode" = xwayland ] && [ -z "$x_display" ]; then
        echo "sway started no XWayland"
        return 1
    fi
}

session() {
    "${as_user[@]}" env -i -C "$work/home" PATH=/usr/bin:/bin HOME="$work/home" \
        XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 \
        XDG_CONFIG_HOME="$work/home/config" SWAYSOCK="$swaysock" WAYLAND_DISPLAY="$wayland_display" \
        ${x_display:+DISPLAY="$x_display"} "$@"
}

sway_stop() {
    if [ -n "$sway_pid" ]; then
        kill "$sway_pid" 2>/dev/null
        for _ in $(seq 50); do kill -0 "$sway_pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$sway_pid" 2>/dev/null
        wait "$sway_pid" 2>/dev/null
        sway_pid=
    fi
    [ -n "$work" ] && rm -rf "$work"
    work=
}

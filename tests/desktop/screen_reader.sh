#!/usr/bin/env bash
# Runs screen_reader.py on a session bus of its own, so the accessibility bus
# it starts is this test's alone. Needs the X server of the test run.
#   screen_reader.sh PROGRAM_FOLDER
set -uo pipefail
[ -n "${DISPLAY:-}" ] || { echo "no X display"; exit 77; }
for tool in dbus-run-session xdotool /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (./dev.sh installs it)"; exit 1; }
done
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' ||
    { echo "FAIL: the AT-SPI bindings are missing (./dev.sh installs them)"; exit 1; }
# Nothing of the desktop's own session leaks in.
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
exec timeout -k 5 280 dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/screen_reader.py" "$1"

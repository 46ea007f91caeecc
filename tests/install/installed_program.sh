#!/usr/bin/env bash
# Installs the build into a temporary prefix, as `cmake --install` users and the
# package do, and uses the installed program as a user would: from another
# folder, with and without a display. Also validates the desktop entry, the
# AppStream metainfo and the manual page as installed.
#   installed_program.sh BUILD_DIR
set -uo pipefail
build=$1
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect_eq() { [ "$2" == "$3" ] || fail "$1: expected [$3], got [$2]"; }

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
for f in bin/tarvelo libexec/tarvelo/tarvelo-window libexec/tarvelo/tarvelo-clipboard \
         share/tarvelo/country.txt share/tarvelo/readme.txt share/man/man1/tarvelo.1.gz \
         share/applications/org.example.vemtu.Tarvelo.desktop \
         share/metainfo/org.example.vemtu.Tarvelo.metainfo.xml \
         share/icons/hicolor/scalable/apps/org.example.vemtu.Tarvelo.svg \
         share/icons/hicolor/48x48/apps/org.example.vemtu.Tarvelo.png; do
    [ -e "$prefix/$f" ] || fail "not installed: $f"
done
# Nothing is in bin/ but the launcher.
expect_eq "bin/" "$(ls "$prefix/bin")" "tarvelo"

# The program folder is read-only to its users, as under /usr.
chmod -R a-w "$prefix"
mkdir -p "$work/elsewhere" "$work/config"
cd "$work/elsewhere"
export XDG_CONFIG_HOME=$work/config

out=$(env -u DISPLAY "$prefix/bin/tarvelo" PA /H1 | od -An -c | tr -d ' \n')
status=${PIPESTATUS[0]}
expect_eq "PA /H1 status" "$status" 0
case "$out" in PA*NETHERLANDS*'\r\n') ;; *) fail "PA /H1 output: $out" ;; esac
env -u DISPLAY "$prefix/bin/tarvelo" QQQQ /H1 >/dev/null
expect_eq "QQQQ /H1 status" "$?" 1
# Other programs find the program through the launcher's folder.
grep -qx "Path=$prefix/bin" "$XDG_CONFIG_HOME/Vemtu.conf" ||
    fail "registered path: $(cat "$XDG_CONFIG_HOME/Vemtu.conf" 2>&1)"

# The manual page's Partial example, run as printed, finds the prefixes that
# contain its text, not only the one line of that text.
example=$(zcat "$prefix/share/man/man1/tarvelo.1.gz" | sed -n 's|^\.B tarvelo \(.*/H2\)$|\1|p')
[ -n "$example" ] || fail "the manual page has no /H2 example"
# shellcheck disable=SC2086  # split as the shell splits the printed command
found=$(env -u DISPLAY "$prefix/bin/tarvelo" $example | wc -l)
[ "$found" -gt 1 ] || fail "manual page example tarvelo $example: $found line(s)"

help=$(env -u DISPLAY "$prefix/bin/tarvelo" --help)
expect_eq "--help status" "$?" 0
case "$help" in "Usage: tarvelo"*) ;; *) fail "--help: $help" ;; esac
expect_eq "--version" "$(env -u DISPLAY "$prefix/bin/tarvelo" --version)" "Tarvelo 3.1.1"

# Without a display, a start that needs a window says so in one line.
err=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$prefix/bin/tarvelo" 2>&1 >/dev/null)
expect_eq "no display status" "$?" 2
expect_eq "no display message" "$err" \
    "Tarvelo: cannot open a window: no display (DISPLAY is not set); for a lookup without a window use: tarvelo TEXT /H1"
err=$(DISPLAY=:999 QT_QPA_PLATFORM= "$prefix/bin/tarvelo" PA 2>&1 >/dev/null)
expect_eq "unreachable display status" "$?" 2
expect_eq "unreachable display lines" "$(printf '%s\n' "$err" | wc -l)" 1

# An ordinary user, for whom the program folder is read-only, gets the lines
# of a database in their data folder (root may write anywhere, so this needs
# another user).
if [ "$(id -u)" -eq 0 ] && id tester >/dev/null 2>&1; then
    chmod a+rx "$work"
    mkdir -p "$work/userdata/tarvelo" "$work/userconfig"
    { cat "$prefix/share/tarvelo/country.txt"
      printf ' CTY  QZ                PA     14  USERLAND   \r\n'; } >"$work/userdata/tarvelo/country.txt"
    chown -R tester "$work/userdata" "$work/userconfig"
    user_lookup() {
        runuser -u tester -- env -u DISPLAY HOME="$work/userconfig" XDG_CONFIG_HOME="$work/userconfig" \
            XDG_DATA_HOME="$work/userdata" "$prefix/bin/tarvelo" QZ /H1
    }
    case "$(user_lookup)" in QZ*USERLAND*) ;; *) fail "user's country.txt not read: $(user_lookup 2>&1)" ;; esac
    rm "$work/userdata/tarvelo/country.txt"
    user_lookup >/dev/null
    expect_eq "shipped country.txt without the user's copy: QZ /H1 status" "$?" 1
fi

desktop-file-validate "$prefix/share/applications/org.example.vemtu.Tarvelo.desktop" ||
    fail "desktop-file-validate"
metainfo=$prefix/share/metainfo/org.example.vemtu.Tarvelo.metainfo.xml
appstreamcli validate --no-net "$metainfo" >/dev/null ||
    fail "appstreamcli validate: $(appstreamcli validate --no-net "$metainfo")"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/man1/tarvelo.1.gz" 2>&1 >/dev/null)
expect_eq "man page warnings" "$warnings" ""

[ "$failures" -eq 0 ] && echo "installed program: all checks passed"
exit $((failures > 0))

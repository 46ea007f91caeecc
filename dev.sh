#!/usr/bin/env bash
# Set-up, build, run and test in one place.
#   ./dev.sh run [program arguments...]   install what is missing, build the program, start it
#   ./dev.sh test                         install what is missing, build, run every test
#   ./dev.sh fuzz [seconds]               build the fuzz targets and run each for a while
#   ./dev.sh package                      build the Debian package (build-package/tarvelo_*.deb)
set -euo pipefail
cd "$(dirname "$0")"

BUILD_DIR=${BUILD_DIR:-build}
FUZZ_DIR=${FUZZ_DIR:-build-fuzz}
PACKAGE_DIR=${PACKAGE_DIR:-build-package}
JOBS=${JOBS:-$(nproc)}

# xdg-utils: the desktop's opener, which starts the external editor.
# wl-clipboard and qt6-wayland: the clipboard and the windows on a Wayland desktop.
# libhowardhinnant-date-dev: local times from the system's zone data; rapidjson-dev: the JSON answers.
BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev libxcb1-dev
                fonts-liberation xdg-utils wl-clipboard qt6-wayland libhowardhinnant-date-dev rapidjson-dev)
# sway, xwayland, wtype and grim: a Wayland desktop for the end-to-end tests,
# with its keyboard and screenshots. libhamlib-utils: rotctld, the rotator
# daemon the rotator tests talk to. at-spi2-core, dbus-daemon, python3-gi and
# gir1.2-atspi-2.0: the screen-reader test reads the windows over the
# accessibility bus, on a session bus of its own.
TEST_PACKAGES=(xvfb xauth xclip clang libclang-rt-14-dev fonts-dejavu-core xdotool
               desktop-file-utils appstream man-db
               sway xwayland wtype grim libhamlib-utils
               at-spi2-core dbus-daemon python3 python3-gi gir1.2-atspi-2.0)
PACKAGE_PACKAGES=(dpkg-dev file)

install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Builds the given targets, or everything.
build() {
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$BUILD_DIR" -j "$JOBS" ${1:+--target "$@"}
}

fuzz() {
    local seconds=${1:-20}
    cmake -S . -B "$FUZZ_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DTARVELO_UI=OFF -DTARVELO_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$FUZZ_DIR" -j "$JOBS"
    local target name corpus log status ran=0
    mkdir -p "$FUZZ_DIR/logs" "$FUZZ_DIR/artifacts"
    for target in "$FUZZ_DIR"/fuzz/fuzz_*; do
        [ -x "$target" ] || continue
        name=$(basename "$target")
        corpus="$FUZZ_DIR/corpus/$name"
        log="$FUZZ_DIR/logs/$name.log"
        mkdir -p "$corpus"
        [ -d "fuzz/seeds/$name" ] && cp -n fuzz/seeds/"$name"/* "$corpus"/ 2>/dev/null || true
        echo "== $name: ${seconds}s"
        # The target's own exit status decides; the log is only read afterwards,
        # so no filter in a pipe can hide a crash.
        status=0
        "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
            -artifact_prefix="$FUZZ_DIR/artifacts/$name-" "$corpus" >"$log" 2>&1 || status=$?
        grep -E "^(stat::number_of_executed_units|==|SUMMARY|Done)" "$log" || true
        if [ "$status" -ne 0 ]; then
            tail -n 40 "$log"
            echo "$name failed (exit status $status); log: $log, input: $FUZZ_DIR/artifacts/"
            return 1
        fi
        ran=$((ran + 1))
    done
    [ "$ran" -gt 0 ] || { echo "no fuzz target was built in $FUZZ_DIR/fuzz"; return 1; }
}

case "${1:-}" in
    run)
        shift
        install_missing "${BUILD_PACKAGES[@]}"
        # Only the program and what its folder holds: no tests, benchmarks or fuzz targets.
        build tarvelo_launcher cty2country
        exec "$BUILD_DIR/program/tarvelo" "$@"
        ;;
    test)
        install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
        build
        fuzz "${FUZZ_SECONDS:-15}"
        # Window tests use the offscreen platform; the clipboard end-to-end test
        # and the screen-reader test need a real X server, which xvfb-run provides.
        # -noreset: a desktop's server stays up between programs, and one that
        # resets whenever its last client leaves turns programs away meanwhile.
        xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
            ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS"
        ;;
    fuzz)
        shift
        install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
        fuzz "${1:-60}"
        ;;
    package)
        install_missing "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
        # A build of its own without tests or benchmarks: packing builds all it configures.
        cmake -S . -B "$PACKAGE_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DBUILD_TESTING=OFF -DTARVELO_BENCH=OFF >/dev/null
        cmake --build "$PACKAGE_DIR" -j "$JOBS"
        (cd "$PACKAGE_DIR" && cpack -G DEB)
        ;;
    *)
        echo "usage: $0 run [arguments...] | test | fuzz [seconds] | package" >&2
        exit 2
        ;;
esac

# Sourced by the lookup benchmarks: checks the tools and the program folder in
# $program, then starts an Xvfb server of its own and a settings folder of its
# own ($work), so nothing of the user's changes. Both go when the script ends.
for tool in hyperfine xclip Xvfb; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
done
[ -x "$program/tarvelo" ] || { echo "no program in $program" >&2; exit 2; }

work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display XDG_CONFIG_HOME="$work/config"
for _ in $(seq 50); do xclip -o -selection clipboard >/dev/null 2>&1 && break; sleep 0.1; done

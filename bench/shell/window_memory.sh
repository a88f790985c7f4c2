#!/usr/bin/env bash
# The memory of the open tracker: starts pelik on the example satellites in a window on an X
# server of its own (Xvfb, 1280x1024, 96 dpi: scale 1, a 1024x768 screen), waits until the
# window shows and has settled, and reads the process's resident set and thread count from
# /proc. Then the same with SDL's GL-textured window surface forced on
# (SDL_FRAMEBUFFER_ACCELERATION=1), for the ratio of what the plain surface saves.
#
#   bench/shell/window_memory.sh PELIK [EXAMPLES]
set -u
pelik=${1:?usage: window_memory.sh PELIK [EXAMPLES]}
pelik=$(realpath "$pelik")
examples=$(realpath "${2:-$(dirname "$0")/../../examples}")
settle=2 # seconds after the window shows: the first steps, the clock's ticks

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$examples"/pelik.sat "$examples"/pelik.mod "$examples"/pelik.qth "$work"
printf '[PELIK]\nSatDefault=OSPREY-2;LARK-7;HERON-3;WREN-5;TERN-9;\n' >"$work/pelik.ini"
mkdir -m 700 "$work/run"

Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$work/display" 2>/dev/null &
server=$!
# The server goes with the script however it ends (a reader of its output that stops early).
trap 'kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
display=:$(head -n 1 "$work/display")

measure() { # measure LABEL [ENV=VALUE...]
    local label=$1
    shift
    (cd "$work" && env "$@" DISPLAY="$display" PELIK_PROFILE="$work/pelik.ini" \
        XDG_RUNTIME_DIR="$work/run" "$pelik" >/dev/null 2>&1) &
    local shell=$!
    local pid=
    for _ in $(seq 200); do
        pid=$(pgrep -P "$shell" -x pelik || true)
        [ -n "$pid" ] && DISPLAY=$display xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 &&
            break
        sleep 0.05
    done
    sleep "$settle"
    local rss threads
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
    threads=$(awk '/^Threads:/ {print $2}' "/proc/$pid/status")
    kill -TERM "$pid"
    wait "$shell"
    printf '%s: %.1f MiB resident, %d threads\n' "$label" "$(echo "$rss / 1024" | bc -l)" "$threads"
    echo "$rss" >"$work/$label.kb"
}

measure plain
measure gl-texture SDL_FRAMEBUFFER_ACCELERATION=1
printf 'plain surface / GL texture: %.2f of the resident memory\n' \
    "$(echo "$(cat "$work/plain.kb") / $(cat "$work/gl-texture.kb")" | bc -l)"

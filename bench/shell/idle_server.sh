#!/usr/bin/env bash
# What the open, idle tracker costs its X server: each build given starts on an X server of
# its own (Xvfb, 1280x1024x24) on the example satellites, stopped in simulation, with the
# pointer over the middle of its window. Once the window has settled, the CPU time of the
# tracker and of its X server (user plus system, from /proc/PID/stat) is read over SECONDS of
# wall time, then how often the cursor's image changes in the next 2 s (XFixes' cursor serial,
# read every 100 ms, 20 reads: a cursor that the server keeps redrawing counts up all the
# while; the reads are left out of the CPU span, as they cost the server a little). Runs take
# turns between the builds so that a change in the machine's load falls on all alike; the
# last lines give each build's median with its spread (lowest to highest).
#
#   bench/shell/idle_server.sh [-n RUNS] [-t SECONDS] PELIK [PELIK...]
set -u
runs=5
span=10
while getopts n:t: option; do
    case $option in
        n) runs=$OPTARG ;;
        t) span=$OPTARG ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: idle_server.sh [-n RUNS] [-t SECONDS] PELIK [PELIK...]" >&2; exit 2; }
examples=$(realpath "$(dirname "$0")/../../examples")
tick=$(getconf CLK_TCK)
declare -a builds
for b in "$@"; do builds+=("$(realpath "$b")") || exit 1; done

work=$(mktemp -d)
children=()
stop_children() {
    local pid
    for pid in "${children[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${children[@]}"; do wait "$pid" 2>/dev/null; done
    children=()
}
trap 'stop_children; rm -rf "$work"' EXIT
cp "$examples"/pelik.sat "$examples"/pelik.mod "$examples"/pelik.qth "$work"
printf '[PELIK]\nSatDefault=OSPREY-2;LARK-7;HERON-3;WREN-5;TERN-9;\n' >"$work/pelik.ini"
mkdir -m 700 "$work/run"

# The cursor's serial, read every 100 ms for SECONDS: prints how many times it changed.
cat >"$work/cursor.py" <<'PY'
import ctypes, sys, time
class Image(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("serial", ctypes.c_ulong), ("pixels", ctypes.c_void_p)]
xlib = ctypes.CDLL("libX11.so.6")
xfixes = ctypes.CDLL("libXfixes.so.3")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XFree.argtypes = [ctypes.c_void_p]
xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(Image)
xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
display = xlib.XOpenDisplay(sys.argv[1].encode())
def serial():
    image = xfixes.XFixesGetCursorImage(display)
    value = image.contents.serial
    xlib.XFree(image)
    return value
last, changes, end = serial(), 0, time.monotonic() + float(sys.argv[2])
while time.monotonic() < end:
    time.sleep(0.1)
    now = serial()
    changes += now != last
    last = now
print(changes)
PY

ticks() { # ticks PID: user plus system CPU so far, clock ticks
    local stat
    stat=$(cat "/proc/$1/stat") || return 1
    stat=${stat##*) }
    set -- $stat
    echo $((${12} + ${13}))
}

for ((run = 1; run <= runs; ++run)); do
    for ((b = 0; b < ${#builds[@]}; b++)); do
        : >"$work/display"
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
        server=$!
        children+=($!)
        for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
        display=:$(head -n 1 "$work/display")
        (cd "$work" && exec env DISPLAY="$display" PELIK_PROFILE="$work/pelik.ini" \
            XDG_RUNTIME_DIR="$work/run" "${builds[$b]}" --time 2026-12-20T12:00:00Z \
            >/dev/null 2>&1) &
        pelik=$!
        children+=($!)
        window=
        for _ in $(seq 300); do
            window=$(DISPLAY=$display xdotool search --onlyvisible --pid "$pelik" 2>/dev/null | head -n 1)
            [ -n "$window" ] && break
            sleep 0.05
        done
        [ -n "$window" ] || { echo "idle_server.sh: no window from ${builds[$b]}" >&2; exit 1; }
        sleep 2 # the first paint and the start's last work
        eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$window")"
        DISPLAY=$display xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
        sleep 0.5
        p0=$(ticks "$pelik") x0=$(ticks "$server")
        sleep "$span"
        p1=$(ticks "$pelik") x1=$(ticks "$server")
        changes=$(/usr/bin/python3 "$work/cursor.py" "$display" 2)
        stop_children
        line="$(((p1 - p0) * 1000 / tick)) $(((x1 - x0) * 1000 / tick)) $changes"
        echo "$line" >>"$work/figures.$b"
        set -- $line
        printf 'run %d, %s: pelik %d ms, its X server %d ms of CPU in %d s; the cursor changed %d times in 2 s\n' \
            "$run" "${builds[$b]}" "$1" "$2" "$span" "$3"
    done
done
echo "$(nproc) processors; load average $(cut -d' ' -f1-3 /proc/loadavg)"
column() { # column B C: median, lowest and highest of column C of build B's runs
    awk -v c="$2" '{ print $c }' "$work/figures.$1" | sort -n |
        awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)], v[1], v[NR] }'
}
for ((b = 0; b < ${#builds[@]}; b++)); do
    read -r pm pl ph < <(column "$b" 1)
    read -r xm xl xh < <(column "$b" 2)
    read -r cm cl ch < <(column "$b" 3)
    printf '%s: median of %d, in %d s: pelik %d ms (%d to %d), X server %d ms (%d to %d), cursor changes in 2 s %d (%d to %d)\n' \
        "${builds[$b]}" "$runs" "$span" "$pm" "$pl" "$ph" "$xm" "$xl" "$xh" "$cm" "$cl" "$ch"
done

#!/usr/bin/env bash
# The CPU of the tracker stepping in simulation, beside Gpredict's showing the same
# satellites. Both show 50 satellites: the example two-line sets (examples/nasa.dat) and
# copies of them turned about the Earth's axis and along their orbits (the node and the mean
# anomaly moved, a catalogue number of their own), seen from the example station. pelik starts
# in simulation at the present time with all 50 shown and steps automatically (Step!: one
# step every 200 ms, 5 a second); Gpredict shows them in one module with only its map view,
# at its default refresh, in real time. Each runs on an X server of its own (Xvfb,
# 1280x1024x24, 96 dpi: pelik at scale 1), both at once, so that both see the same load of
# the machine. Once both have settled, the CPU time of each process (user plus system, from
# /proc/PID/stat) is read over the same span of wall time, and that of each X server beside
# it, which shows what each program leaves to its server.
#
#   bench/shell/stepping_cpu.sh [-n RUNS] [-t SECONDS] [-s DIR] [PELIK [EXAMPLES]]
#
# RUNS (default 3) fresh starts of both, one after the other; the last line gives the medians
# and their ratio. SECONDS is the span measured (default 30). -s keeps a screenshot of each
# X screen at the end of each run in DIR. PELIK defaults to build/src/shell/pelik, EXAMPLES
# to examples/. Installs Gpredict (Debian package gpredict) when it is missing.
set -u
. "$(dirname "$0")/../../scripts/lib.sh"

runs=3
span=30
shots=
while getopts n:t:s: option; do
    case $option in
        n) runs=$OPTARG ;;
        t) span=$OPTARG ;;
        s) shots=$(realpath "$OPTARG") ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
pelik=$(realpath "${1:-$top/build/src/shell/pelik}")
examples=$(realpath "${2:-$top/examples}")
count=50  # satellites shown: all that pelik shows at once
rate=5    # steps a second: pelik steps every 200 ms in simulation
settle=4  # seconds after both windows show: pelik's first steps, Gpredict's first predictions
tick=$(getconf CLK_TCK)

[ -x "$pelik" ] || { echo "stepping_cpu.sh: no tracker at $pelik" >&2; exit 1; }
command -v gpredict >/dev/null || install_packages gpredict ||
    { echo "stepping_cpu.sh: could not install gpredict" >&2; exit 1; }
command -v xdotool >/dev/null || install_packages xdotool ||
    { echo "stepping_cpu.sh: could not install xdotool" >&2; exit 1; }

work=$(mktemp -d)
children=()
stop_children() {
    local pid
    for pid in "${children[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${children[@]}"; do wait "$pid" 2>/dev/null; done
    children=()
}
trap 'stop_children; rm -rf "$work"' EXIT

# The 50 two-line sets: the examples first as they are, then copies of them in turn, each
# copy's node moved by 40 degrees and its mean anomaly by 47 more than the last one's, so
# that the icons spread over the map; the checksums are made anew.
awk -v count=$count '
function checksum(line,    i, c, sum) {
    for (i = 1; i <= 68; ++i) {
        c = substr(line, i, 1);
        if (c ~ /[0-9]/) sum += c; else if (c == "-") ++sum;
    }
    return sum % 10;
}
BEGIN { n = 0 }
{ sub(/\r$/, "") }
NR % 3 == 1 { name[n] = $0 }
NR % 3 == 2 { first[n] = $0 }
NR % 3 == 0 { second[n++] = $0 }
END {
    for (k = 0; k < count; ++k) {
        s = k % n; copy = int(k / n);
        title = name[s]; one = first[s]; two = second[s];
        if (copy > 0) {
            number = sprintf("%05d", 90000 + k);
            title = sprintf("%s %02d", title, copy);
            node = (substr(two, 18, 8) + 40 * copy) % 360;
            anomaly = (substr(two, 44, 8) + 47 * copy) % 360;
            one = substr(one, 1, 2) number substr(one, 8);
            two = substr(two, 1, 2) number substr(two, 8, 10) sprintf("%8.4f", node) \
                  substr(two, 26, 18) sprintf("%8.4f", anomaly) substr(two, 52);
        }
        print title;
        print substr(one, 1, 68) checksum(one);
        print substr(two, 1, 68) checksum(two);
    }
}' "$examples/nasa.dat" >"$work/sets.tle"
[ "$(wc -l <"$work/sets.tle")" -eq $((3 * count)) ] ||
    { echo "stepping_cpu.sh: $examples/nasa.dat does not give $count sets" >&2; exit 1; }

# The station: the first line of pelik.qth that is not a comment, NAME longitude latitude
# height, east and north positive, as Gpredict counts them too.
read -r station longitude latitude height < <(grep -v '^[[:space:]]*#' "$examples/pelik.qth" | head -n 1)

# pelik's working directory: the two-line file in place of the element file, and a profile
# whose default set names all 50.
mkdir -p "$work/pelik/run"
chmod 700 "$work/pelik/run"
cp "$work/sets.tle" "$work/pelik/pelik.sat"
cp "$examples/pelik.mod" "$examples/pelik.qth" "$work/pelik/"
printf '[PELIK]\nSatDefault=%s\n' "$(awk 'NR % 3 == 1 { printf "%s;", $0 }' "$work/sets.tle")" \
    >"$work/pelik/pelik.ini"

# Gpredict's configuration in a home of its own: a satellite file per set, the station as its
# default one, and its default module listing the 50 with the map as its only view.
config=$work/gpredict/.config/Gpredict
mkdir -p "$config/satdata" "$config/modules"
awk -v dir="$config/satdata" '
NR % 3 == 1 { title = $0 }
NR % 3 == 2 { one = $0 }
NR % 3 == 0 {
    file = dir "/" (substr($0, 3, 5) + 0) ".sat";
    printf "[Satellite]\nVERSION=1.1\nNAME=%s\nNICKNAME=%s\nTLE1=%s\nTLE2=%s\n", title, title, one, $0 >file;
    close(file);
}' "$work/sets.tle"
printf '[QTH]\nDESCRIPTION=%s\nLOCATION=%s\nLAT=%s\nLON=%s\nALT=%s\n' \
    "$station" "$station" "$latitude" "$longitude" "$height" >"$config/sample.qth"
printf '[GLOBAL]\nSATELLITES=%s\nGRID=1;0;2;0;1\n' \
    "$(awk 'NR % 3 == 0 { printf "%s%d", sep, substr($0, 3, 5); sep = ";" }' "$work/sets.tle")" \
    >"$config/modules/Amateur.mod"

# start_server NAME: an Xvfb of its own; sets server_pid[NAME] and server_display[NAME].
declare -A server_pid server_display
start_server() {
    local file=$work/$1.display
    : >"$file"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$file" >/dev/null 2>&1 &
    server_pid[$1]=$!
    children+=($!)
    local i
    for ((i = 0; i < 100; ++i)); do
        [ -s "$file" ] && break
        sleep 0.05
    done
    [ -s "$file" ] || { echo "stepping_cpu.sh: Xvfb did not start" >&2; return 1; }
    server_display[$1]=:$(head -n 1 "$file")
}

# shown_window PID DISPLAY: prints the id of the process's visible window, waiting up to 15 s.
shown_window() {
    local i window
    for ((i = 0; i < 300; ++i)); do
        window=$(DISPLAY=$2 xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1)
        [ -n "$window" ] && { echo "$window"; return 0; }
        kill -0 "$1" 2>/dev/null || break
        sleep 0.05
    done
    return 1
}

# ticks PID: the process's CPU time so far, user plus system, in clock ticks. The fields after
# the command's name in parentheses: state is the first, utime the 12th, stime the 13th.
ticks() {
    local stat
    stat=$(cat "/proc/$1/stat") || return 1
    stat=${stat##*) }
    set -- $stat
    echo $((${12} + ${13}))
}

# The picture of a window, as a checksum: two that differ show that it moves.
picture() { DISPLAY=$2 import -window "$1" rgb:- 2>/dev/null | md5sum; }

figures=()  # one line per run: pelik, Gpredict, their X servers, in ms
for ((run = 1; run <= runs; ++run)); do
    start_server pelik && start_server gpredict || exit 1
    (cd "$work/pelik" && exec env DISPLAY="${server_display[pelik]}" \
        PELIK_PROFILE="$work/pelik/pelik.ini" XDG_RUNTIME_DIR="$work/pelik/run" \
        "$pelik" --time "$(date -u +%s)" >"$work/pelik.log" 2>&1) &
    pelik_pid=$!
    children+=($!)
    (cd "$work/gpredict" && exec env HOME="$work/gpredict" XDG_CONFIG_HOME="$work/gpredict/.config" \
        DISPLAY="${server_display[gpredict]}" NO_AT_BRIDGE=1 gpredict >"$work/gpredict.log" 2>&1) &
    gpredict_pid=$!
    children+=($!)

    pelik_window=$(shown_window $pelik_pid "${server_display[pelik]}") ||
        { echo "stepping_cpu.sh: pelik shows no window:" >&2; cat "$work/pelik.log" >&2; exit 1; }
    shown_window $gpredict_pid "${server_display[gpredict]}" >/dev/null ||
        { echo "stepping_cpu.sh: Gpredict shows no window:" >&2; cat "$work/gpredict.log" >&2; exit 1; }
    sleep 1 # the first paint
    before=$(picture "$pelik_window" "${server_display[pelik]}")
    DISPLAY=${server_display[pelik]} xdotool key --window "$pelik_window" alt+e # Step!
    sleep "$settle"
    [ "$(picture "$pelik_window" "${server_display[pelik]}")" != "$before" ] ||
        { echo "stepping_cpu.sh: pelik does not step" >&2; exit 1; }

    pids=("$pelik_pid" "$gpredict_pid" "${server_pid[pelik]}" "${server_pid[gpredict]}")
    start=()
    for pid in "${pids[@]}"; do start+=("$(ticks "$pid")"); done
    began=$(date +%s.%N)
    sleep "$span"
    line=
    for i in "${!pids[@]}"; do
        now=$(ticks "${pids[$i]}") || { echo "stepping_cpu.sh: a program ended early" >&2; exit 1; }
        line+=" $(((now - start[i]) * 1000 / tick))"
    done
    wall=$(echo "$(date +%s.%N) - $began" | bc -l)
    if [ -n "$shots" ]; then
        mkdir -p "$shots"
        DISPLAY=${server_display[pelik]} import -window root "$shots/pelik-$run.png"
        DISPLAY=${server_display[gpredict]} import -window root "$shots/gpredict-$run.png"
    fi
    stop_children
    set -- $line
    figures+=("$line")
    printf 'run %d: pelik %d ms, Gpredict %d ms of CPU in %.1f s (their X servers %d ms, %d ms); pelik / Gpredict %.2f\n' \
        "$run" "$1" "$2" "$wall" "$3" "$4" "$(echo "$1 / $2" | bc -l)"
done

# median COLUMN: the median of that column of the runs' figures (the lower middle of an even count).
median() { printf '%s\n' "${figures[@]}" | awk -v c="$1" '{ print $c }' | sort -n | sed -n "$(((runs + 1) / 2))p"; }
p=$(median 1) g=$(median 2) xp=$(median 3) xg=$(median 4)
printf 'median of %d: pelik %d ms (%.2f %% of one CPU, %.2f ms a step), Gpredict %d ms (%.2f %%) in %d s, their X servers %d ms and %d ms; pelik / Gpredict %.2f\n' \
    "$runs" "$p" "$(echo "$p / $span / 10" | bc -l)" "$(echo "$p / $span / $rate" | bc -l)" \
    "$g" "$(echo "$g / $span / 10" | bc -l)" "$span" "$xp" "$xg" "$(echo "$p / $g" | bc -l)"

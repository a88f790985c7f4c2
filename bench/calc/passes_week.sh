#!/usr/bin/env bash
# Seven days of passes over 123 satellites from the example station, one thread: the CPU time
# (user plus system) of `pelik-calc --passes --days 7 --threads 1` for each build given, beside
# skyfield's find_events on the same sets (skyfield_passes.py, Debian's python3-skyfield; the
# search alone, its sets read beforehand). The sets are synthetic two-line sets spread over a
# catalogue's orbits (make_sets.py, seed 7). RUNS rounds (default 5), in each every build and
# skyfield once, so that a change in the machine's load falls on all alike; each figure is the
# median with its spread (lowest to highest), and each build's ratio to skyfield is taken
# round by round, then its median given. The passes of the builds are compared byte for byte.
#
#   bench/calc/passes_week.sh PELIK_CALC [PELIK_CALC...]
set -u
[ $# -ge 1 ] || { echo "usage: passes_week.sh PELIK_CALC [PELIK_CALC...]" >&2; exit 2; }
here=$(realpath "$(dirname "$0")")
examples=$(realpath "$here/../../examples")
runs=${RUNS:-5}
start=1797800000 # 2026-12-20T13:33:20Z
/usr/bin/python3 -c 'import skyfield' 2>/dev/null ||
    { echo "passes_week.sh: no skyfield (apt-get install python3-skyfield)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
declare -a builds
for b in "$@"; do builds+=("$(realpath "$b")") || exit 1; done
cp "$examples/pelik.qth" "$work/pelik.qth"
cd "$work" || exit 1
/usr/bin/python3 "$here/make_sets.py" 123 7 >sets.tle

cpu() { # cpu COMMAND...: the CPU seconds of one run, user plus system
    local TIMEFORMAT='%3U %3S'
    { time "$@" >/dev/null 2>&1; } 2>t || echo "failed: $*" >&2
    awk '{ printf "%.3f\n", $1 + $2 }' t
}
for ((i = 0; i < runs; i++)); do
    sky=$(/usr/bin/python3 "$here/skyfield_passes.py" sets.tle pelik.qth $start 7)
    echo "$sky" | awk '{ print $6 }' >>sky.cpu
    skyPasses=$(echo "$sky" | awk '{ print $4 }')
    for ((b = 0; b < ${#builds[@]}; b++)); do
        c=$(cpu "${builds[$b]}" --sat sets.tle --qth pelik.qth --passes --days 7 --threads 1 $start)
        echo "$c" >>"cpu.$b"
        echo "$c $(tail -n 1 sky.cpu)" | awk '{ print $1 / $2 }' >>"ratio.$b"
    done
done
for ((b = 0; b < ${#builds[@]}; b++)); do
    "${builds[$b]}" --sat sets.tle --qth pelik.qth --passes --days 7 --threads 1 $start >"passes.$b"
done
stats() { sort -g "$1" | awk '{ v[NR] = $1 } END { printf "%s (%s to %s)", v[int((NR + 1) / 2)], v[1], v[NR] }'; }
echo "$(nproc) processors; load average $(cut -d' ' -f1-3 /proc/loadavg); $runs rounds"
echo "skyfield find_events: $(stats sky.cpu) s of CPU, $skyPasses passes"
for ((b = 0; b < ${#builds[@]}; b++)); do
    same=$(cmp -s passes.0 "passes.$b" && echo "the same passes as the first" || echo "passes DIFFER from the first")
    echo "${builds[$b]}: $(stats "cpu.$b") s of CPU, $(wc -l <"passes.$b") passes, $same;" \
        "of skyfield's time $(stats "ratio.$b")"
done

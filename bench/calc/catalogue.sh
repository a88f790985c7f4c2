#!/usr/bin/env bash
# pelik-calc on catalogue-sized sets: the positions of 30,000 satellites at one time, printed,
# and a day of passes over 12,000 from the example station on one thread and on a thread per
# processor; then skyfield's find_events on the same sets for comparison (Debian's
# python3-skyfield, when it is installed). The sets are synthetic two-line sets spread over
# the orbits of a catalogue (make_sets.py), made afresh for each run.
#
#   bench/calc/catalogue.sh PELIK_CALC [PELIK_CALC...]   (the first is the one to compare with)
#
# Each figure is the median of RUNS runs (11 for positions, 3 for passes), the builds taking
# turns so that a change in the machine's load falls on all of them alike. Wall time by bash's
# own clock, with the CPU time (user plus system) of the same run. "one time" is a whole run:
# start, loading and SGP4's initialisation of every set, positions and printing; "per time" is
# what each further time adds (the positions and their lines alone): a run of 11 times less a
# run of one, divided by 10. "500 at 60 times" prints 30,000 lines of the first 500 sets,
# which a build that loads only 500 satellites of a file can be compared on.
#
# SKYFIELD_COUNT (default 1200) sets how many of the 12,000 skyfield searches, at some 25 ms a
# satellite; pelik-calc on one thread on the same satellites gives the ratio. "all" takes all.
set -u
[ $# -ge 1 ] || { echo "usage: catalogue.sh PELIK_CALC [PELIK_CALC...]" >&2; exit 2; }
here=$(realpath "$(dirname "$0")")
examples=$(realpath "$here/../../examples")
python=/usr/bin/python3
start=1797800000 # 2026-12-20T13:33:20Z
skyfieldCount=${SKYFIELD_COUNT:-1200}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
declare -a builds
for b in "$@"; do builds+=("$(realpath "$b")") || exit 1; done
cp "$examples/pelik.qth" "$work/pelik.qth"
cd "$work" || exit 1
"$python" "$here/make_sets.py" 30000 1 >sets30k.tle
"$python" "$here/make_sets.py" 12000 2 >sets12k.tle
if [ "$skyfieldCount" = all ]; then skyfieldCount=12000; fi
head -n $((skyfieldCount * 3)) sets12k.tle >setsSky.tle
head -n 1500 sets30k.tle >sets500.tle
times11=$(for ((i = 0; i < 11; i++)); do echo $((start + i * 10)); done)
times60=$(for ((i = 0; i < 60; i++)); do echo $((start + i * 10)); done)

# timed FILE COMMAND...: appends "wall cpu" in seconds of one run of COMMAND to FILE.
timed() {
    local file=$1
    shift
    local TIMEFORMAT='%3R %3U %3S'
    { time "$@" >/dev/null 2>&1; } 2>"$work/t" || echo "failed: $*" >&2
    awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }' "$work/t" >>"$file"
}
median() { # median FILE COLUMN
    sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print v[int((NR + 1) / 2)] }'
}
threaded() { # whether the build knows --threads
    "$1" --help 2>/dev/null | grep -q -- --threads
}

for ((i = 0; i < 11; i++)); do
    for ((b = 0; b < ${#builds[@]}; b++)); do
        timed "pos1.$b" "${builds[$b]}" --sat sets30k.tle "$start"
        # shellcheck disable=SC2086
        timed "pos11.$b" "${builds[$b]}" --sat sets30k.tle $times11
        # shellcheck disable=SC2086
        timed "pos500.$b" "${builds[$b]}" --sat sets500.tle $times60
    done
done
for ((i = 0; i < 3; i++)); do
    for ((b = 0; b < ${#builds[@]}; b++)); do
        if threaded "${builds[$b]}"; then
            timed "one.$b" "${builds[$b]}" --sat sets12k.tle --passes --threads 1 "$start"
            timed "all.$b" "${builds[$b]}" --sat sets12k.tle --passes "$start"
        else
            timed "one.$b" "${builds[$b]}" --sat sets12k.tle --passes "$start"
        fi
    done
done

echo "$(nproc) processors; load average $(cut -d' ' -f1-3 /proc/loadavg)"
for ((b = 0; b < ${#builds[@]}; b++)); do
    # A build that loads at most 500 satellites of a file prints fewer lines: say how many.
    posLines=$("${builds[$b]}" --sat sets30k.tle "$start" 2>/dev/null | wc -l)
    passLines=$("${builds[$b]}" --sat sets12k.tle --passes "$start" 2>/dev/null | wc -l)
    echo "${builds[$b]}: $posLines lines of positions of sets30k.tle, $passLines passes of sets12k.tle"
    one=$(median "pos1.$b" 1)
    eleven=$(median "pos11.$b" 1)
    printf '  positions of 30,000, one time: %.1f ms wall (CPU %.1f ms); per time: %.1f ms\n' \
        "$(echo "$one * 1000" | bc -l)" "$(echo "$(median "pos1.$b" 2) * 1000" | bc -l)" \
        "$(echo "($eleven - $one) * 100" | bc -l)"
    printf '  positions of 500 at 60 times (30,000 lines): %.1f ms wall (CPU %.1f ms)\n' \
        "$(echo "$(median "pos500.$b" 1) * 1000" | bc -l)" \
        "$(echo "$(median "pos500.$b" 2) * 1000" | bc -l)"
    printf '  passes over 12,000, a day, one thread: %.2f s wall (CPU %.2f s)\n' \
        "$(median "one.$b" 1)" "$(median "one.$b" 2)"
    if [ -f "all.$b" ]; then
        printf '  the same on a thread per processor: %.2f s wall (CPU %.2f s), %.2f of one thread\n' \
            "$(median "all.$b" 1)" "$(median "all.$b" 2)" \
            "$(echo "$(median "all.$b" 1) / $(median "one.$b" 1)" | bc -l)"
    fi
done
for ((b = 1; b < ${#builds[@]}; b++)); do
    printf '%s against the first: 500 at 60 times %.2f\n' "${builds[$b]}" \
        "$(echo "$(median "pos500.$b" 1) / $(median pos500.0 1)" | bc -l)"
done

if "$python" -c 'import skyfield' 2>/dev/null; then
    sky=$("$python" "$here/skyfield_passes.py" setsSky.tle pelik.qth "$start" 1)
    timed calcSky "${builds[0]}" --sat setsSky.tle --passes --threads 1 "$start"
    lines=$("${builds[0]}" --sat setsSky.tle --passes --threads 1 "$start" | wc -l)
    skyCpu=$(echo "$sky" | awk '{ print $6 }')
    calcCpu=$(median calcSky 2)
    echo "skyfield find_events, a day over the first $skyfieldCount: $sky"
    printf '  pelik-calc --threads 1 on them: CPU %.3f s (%d passes, those in view at the start and end included), %.4f of skyfield'"'"'s\n' \
        "$calcCpu" "$lines" "$(echo "$calcCpu / $skyCpu" | bc -l)"
else
    echo "skyfield left out: python3-skyfield is not installed"
fi

#!/usr/bin/env bash
# Wall time of `pelik --time ... --snapshot` over deep-space satellites far from the computer's
# clock: 50 shown two-line sets of navigation, geostationary and Molniya orbits with epochs in
# 2018 (from bench/calc/make_sets.py, moved back in time), the snapshot taken at 2018-06-01.
# A start that first places the satellites at the computer's clock runs SDP4's resonance
# integrator over the years between; one that starts at the options' time does not. The median
# of RUNS runs (default 11) of each build given, the builds taking turns so that a change in
# the machine's load falls on all of them alike, with the spread (lowest and highest), then
# the ratio of each to the first.
#
#   bench/shell/snapshot_deep_space.sh PELIK [PELIK...]   (the first is the one to compare with)
set -u
[ $# -ge 1 ] || { echo "usage: snapshot_deep_space.sh PELIK [PELIK...]" >&2; exit 2; }
here=$(realpath "$(dirname "$0")")
examples=$(realpath "$here/../../examples")
runs=${RUNS:-11}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$examples"/pelik.mod "$examples"/pelik.qth "$work"
declare -a builds
for b in "$@"; do builds+=("$(realpath "$b")") || exit 1; done
cd "$work" || exit 1

/usr/bin/python3 "$here/../calc/make_sets.py" 2000 5 | /usr/bin/python3 -c '
import sys
def checksum(line):
    return sum(int(c) if c.isdigit() else (1 if c == "-" else 0) for c in line) % 10
lines = sys.stdin.read().splitlines()
names = []
for i in range(0, len(lines), 3):
    name, one, two = lines[i:i + 3]
    if float(two[52:63]) > 6.4 or len(names) == 50:  # deep space: periods of 225 min or more
        continue
    one = one[:18] + "18" + one[20:68]
    print(name); print(one + str(checksum(one))); print(two)
    names.append(name)
open("pelik.ini", "w").write("[PELIK]\nSatDefault=" + "".join(n + ";" for n in names) + "\n")
' >pelik.sat

snapshot() { # snapshot PELIK: prints the wall time in microseconds
    local start end
    start=${EPOCHREALTIME/./}
    PELIK_PROFILE="$work/pelik.ini" "$1" --screen 1280x800 --size 1024x560 \
        --time 2018-06-01T12:00:00Z --snapshot "$work/out.png" >/dev/null 2>&1 || echo failed >&2
    end=${EPOCHREALTIME/./}
    echo $((10#$end - 10#$start))
}

for ((i = 0; i < runs; i++)); do
    for ((b = 0; b < ${#builds[@]}; b++)); do
        snapshot "${builds[$b]}" >>"times.$b"
    done
done
echo "$(nproc) processors; load average $(cut -d' ' -f1-3 /proc/loadavg)"
first=
for ((b = 0; b < ${#builds[@]}; b++)); do
    sort -n "times.$b" >"sorted.$b"
    median=$(awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }' "sorted.$b")
    low=$(head -n 1 "sorted.$b")
    high=$(tail -n 1 "sorted.$b")
    [ -n "$first" ] || first=$median
    printf '%s: %.1f ms (%.1f to %.1f), %.2f of the first\n' "${builds[$b]}" \
        "$(echo "$median / 1000" | bc -l)" "$(echo "$low / 1000" | bc -l)" \
        "$(echo "$high / 1000" | bc -l)" "$(echo "$median / $first" | bc -l)"
done

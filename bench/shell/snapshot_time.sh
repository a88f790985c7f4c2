#!/usr/bin/env bash
# Wall time of `pelik --snapshot` of a filled medium-resolution world map (1024 x 512, with the
# info strip) with a satellite selected, its range circle and one orbit of its track: the
# median of 11 runs of each build given, the builds taking turns so that a change in the
# machine's load falls on all of them alike. Then the ratio of each to the first.
#
#   bench/shell/snapshot_time.sh PELIK [PELIK...]      (the first is the one to compare with)
set -u
[ $# -ge 1 ] || { echo "usage: snapshot_time.sh PELIK [PELIK...]" >&2; exit 2; }
examples=$(realpath "$(dirname "$0")/../../examples")
runs=11

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$examples"/pelik.sat "$examples"/pelik.mod "$examples"/pelik.qth "$work"
: >"$work/pelik.ini"
declare -a builds
for b in "$@"; do builds+=("$(realpath "$b")") || exit 1; done
cd "$work" || exit 1

# Timed with bash's own clock ($EPOCHREALTIME), so that no process but the tracker's starts
# within the time measured.
snapshot() { # snapshot PELIK: prints the wall time in microseconds
    local start end
    start=${EPOCHREALTIME/./}
    PELIK_PROFILE="$work/pelik.ini" "$1" --screen 1280x800 --size 1024x560 \
        --time 2026-12-20T12:00:00Z --map world --style filled --res medium --select OSPREY-2 \
        --range-circle --orbit --snapshot "$work/out.png" >/dev/null 2>&1 || echo failed >&2
    end=${EPOCHREALTIME/./}
    echo $((10#$end - 10#$start))
}

for ((i = 0; i < runs; i++)); do
    for ((b = 0; b < ${#builds[@]}; b++)); do
        snapshot "${builds[$b]}" >>"$work/times.$b"
    done
done
first=
for ((b = 0; b < ${#builds[@]}; b++)); do
    median=$(sort -n "$work/times.$b" | sed -n "$(((runs + 1) / 2))p")
    [ -n "$first" ] || first=$median
    printf '%s: %.1f ms (median of %d), %.2f of the first\n' "${builds[$b]}" \
        "$(echo "$median / 1000" | bc -l)" "$runs" "$(echo "$median / $first" | bc -l)"
done

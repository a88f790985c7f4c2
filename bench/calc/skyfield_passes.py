#!/usr/bin/python3
"""The passes of a file of two-line sets by skyfield's find_events, for the measurement beside
pelik-calc --passes: the CPU time of the search alone (the sets read and the timescale made
beforehand), and the number of passes found (rises).

    skyfield_passes.py SETS QTH START DAYS [COUNT]

SETS is a file of three-line sets, QTH a station file (NAME longitude latitude height), START
seconds since 1970 UTC; COUNT takes only the first COUNT sets. Prints
"satellites N passes N cpu SECONDS".
"""

import sys
import time

from skyfield.api import EarthSatellite, load, wgs84


def station(path):
    for line in open(path):
        words = line.split()
        if words and not words[0].startswith(("#", ";")):
            return wgs84.latlon(float(words[2]), float(words[1]), elevation_m=float(words[3]))
    raise SystemExit("no station in " + path)


def main():
    sets_path, qth_path, start, days = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4])
    count = int(sys.argv[5]) if len(sys.argv) > 5 else None
    ts = load.timescale(builtin=True)
    lines = [line.rstrip("\r\n") for line in open(sets_path) if line.strip()]
    sats = [EarthSatellite(lines[i + 1], lines[i + 2], lines[i], ts)
            for i in range(0, len(lines) - 2, 3)]
    if count is not None:
        sats = sats[:count]
    here = station(qth_path)
    t0 = ts.from_datetime(__import__("datetime").datetime.fromtimestamp(
        start, __import__("datetime").timezone.utc))
    t1 = t0 + days
    rises = 0
    began = time.process_time()
    for sat in sats:
        _, events = sat.find_events(here, t0, t1, altitude_degrees=0.0)
        rises += int((events == 0).sum())
    cpu = time.process_time() - began
    print("satellites %d passes %d cpu %.3f" % (len(sats), rises, cpu))


main()

#!/usr/bin/python3
"""Writes COUNT synthetic two-line sets to standard output, spread over the orbits a catalogue
holds: mostly low orbits of every inclination, some medium and geostationary ones and a few
highly eccentric ones, every node, perigee and anomaly, epochs within a few days of EPOCH.

    make_sets.py COUNT [SEED]

The same COUNT and SEED give the same file. Names are numbered, catalog numbers run from 1.
"""

import random
import sys


def checksum(line):
    total = 0
    for c in line:
        if c.isdigit():
            total += int(c)
        elif c == "-":
            total += 1
    return total % 10


def exponent_field(value):
    # The two-line form of a small number: five digits of mantissa and an exponent, " 12345-4".
    if value == 0:
        return " 00000-0"
    sign = "-" if value < 0 else " "
    value = abs(value)
    exponent = 0
    while value >= 1:
        value /= 10
        exponent += 1
    while value < 0.1:
        value *= 10
        exponent -= 1
    mantissa = int(round(value * 100000))
    if mantissa == 100000:
        mantissa = 10000
        exponent += 1
    return "%s%05d%+d" % (sign, mantissa, exponent)


def orbit(rng):
    kind = rng.random()
    if kind < 0.80:  # low orbits, 300 to 1,500 km
        return rng.uniform(0, 110), rng.uniform(0, 0.02), rng.uniform(13.0, 15.9)
    if kind < 0.88:  # navigation satellites
        return rng.uniform(50, 65), rng.uniform(0, 0.02), rng.uniform(1.9, 2.3)
    if kind < 0.96:  # geostationary
        return rng.uniform(0, 15), rng.uniform(0, 0.001), rng.uniform(0.99, 1.01)
    return rng.uniform(60, 65), rng.uniform(0.6, 0.74), rng.uniform(2.0, 2.1)  # Molniya


def main():
    count = int(sys.argv[1])
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 1)
    out = []
    for n in range(1, count + 1):
        inclination, eccentricity, motion = orbit(rng)
        day = 354.0 + rng.uniform(0, 3)  # 2026-12-20 and the days before
        drag = rng.uniform(0, 3e-4) if motion > 11 else 0
        line1 = "1 %05dU 26001A   26%012.8f  .00000000  00000-0 %s 0  999" % (
            n % 100000, day, exponent_field(drag))
        line2 = "2 %05d %8.4f %8.4f %07d %8.4f %8.4f %11.8f%5d" % (
            n % 100000, inclination, rng.uniform(0, 360), int(eccentricity * 1e7),
            rng.uniform(0, 360), rng.uniform(0, 360), motion, rng.randrange(1, 90000))
        out.append("SYNTH-%d\n%s%d\n%s%d\n" % (n, line1, checksum(line1), line2, checksum(line2)))
    sys.stdout.write("".join(out))


main()

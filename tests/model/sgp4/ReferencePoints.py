# Writes python3-sgp4's TEME positions and velocities for the sets of a two-line file at
# several times after each epoch, with the sidereal time it would use, for the tests of the
# tracker's own propagator and Earth-fixed conversion.
#
# Usage: ReferencePoints.py SETS OUTPUT
# Each output line: the number of the set's line 1 in SETS (from 1), seconds since 1970 UTC, x y z (km), vx vy vz (km/s) in
# TEME, and the Greenwich mean sidereal time (rad). Sets python3-sgp4 cannot propagate at a
# time are left out at that time.
import math
import sys

from sgp4.api import WGS72, Satrec
from sgp4.propagation import gstime

# Seconds after the epoch: at it, within the first orbit, after a day and after a week.
OFFSETS = (0, 2000, 86400 + 1234, 7 * 86400 - 600)
UNIX_EPOCH_JD = 2440587.5


def main(sets_path, output_path):
    with open(sets_path) as sets:
        lines = [line.rstrip('\r\n') for line in sets]
    with open(output_path, 'w') as out:
        for number, (first, second) in enumerate(zip(lines, lines[1:]), start=1):
            if not (first.startswith('1 ') and second.startswith('2 ')):
                continue
            sat = Satrec.twoline2rv(first[:69], second[:69], WGS72)
            epoch = round((sat.jdsatepoch - UNIX_EPOCH_JD + sat.jdsatepochF) * 86400.0)
            for offset in OFFSETS:
                seconds = epoch + offset
                jd = UNIX_EPOCH_JD + seconds // 86400
                fr = (seconds % 86400) / 86400.0
                error, r, v = sat.sgp4(jd, fr)
                if error != 0 or any(math.isnan(x) for x in r):
                    continue
                fields = [str(number), str(seconds)]
                fields += ['%.12f' % x for x in r] + ['%.15f' % x for x in v]
                fields.append('%.17g' % gstime(jd + fr))
                out.write(' '.join(fields) + '\n')


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])

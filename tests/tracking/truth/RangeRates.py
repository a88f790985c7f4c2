# The true receive frequency of a satellite's downlink at a station, from python3-sgp4: for
# the radio's error figure. Independent of the tracker: SGP4 (WGS-72) in TEME, turned to the
# Earth-fixed frame by the Greenwich mean sidereal time, the station on the WGS-84 ellipsoid.
#
# Usage: RangeRates.py pass LINE1 LINE2 LON LAT HEIGHT_M START_S
#          prints the start of the first pass from START_S (seconds since 1970) whose highest
#          elevation lies between 38 and 46 degrees, and its end
#        RangeRates.py truth LINE1 LINE2 LON LAT HEIGHT_M MHZ < TIMES
#          for each line "t" (seconds since 1970, with a fraction) prints "t hz"
import math
import sys

from sgp4.api import WGS72, Satrec
from sgp4.propagation import gstime

UNIX_EPOCH_JD = 2440587.5
OMEGA = 7.292115e-5  # rad/s, the Earth's rotation
LIGHT = 299792.458   # km/s
A, F = 6378.137, 1 / 298.257223563


def station(lon, lat, height):
    lon, lat = math.radians(lon), math.radians(lat)
    e2 = F * (2 - F)
    n = A / math.sqrt(1 - e2 * math.sin(lat) ** 2)
    h = height / 1000.0
    return ((n + h) * math.cos(lat) * math.cos(lon), (n + h) * math.cos(lat) * math.sin(lon),
            (n * (1 - e2) + h) * math.sin(lat)), (lon, lat)


def view(sat, site, t):
    jd = UNIX_EPOCH_JD + math.floor(t / 86400)
    fr = (t - math.floor(t / 86400) * 86400) / 86400.0
    error, r, v = sat.sgp4(jd, fr)
    if error:
        return None
    g = gstime(jd + fr)
    c, s = math.cos(g), math.sin(g)
    rf = (c * r[0] + s * r[1], -s * r[0] + c * r[1], r[2])
    vf = (c * v[0] + s * v[1] + OMEGA * rf[1], -s * v[0] + c * v[1] - OMEGA * rf[0], v[2])
    (x, y, z), (lon, lat) = site
    d = (rf[0] - x, rf[1] - y, rf[2] - z)
    rng = math.sqrt(sum(k * k for k in d))
    rate = sum(d[i] * vf[i] for i in range(3)) / rng  # km/s, positive receding
    up = (math.cos(lat) * math.cos(lon), math.cos(lat) * math.sin(lon), math.sin(lat))
    elevation = math.degrees(math.asin(sum(d[i] * up[i] for i in range(3)) / rng))
    return elevation, -rate


def main():
    mode, line1, line2 = sys.argv[1], sys.argv[2], sys.argv[3]
    sat = Satrec.twoline2rv(line1, line2, WGS72)
    site = station(float(sys.argv[4]), float(sys.argv[5]), float(sys.argv[6]))
    if mode == 'pass':
        t = float(sys.argv[7])
        start, top = None, 0.0
        for _ in range(3 * 86400 // 10):
            elevation = view(sat, site, t)[0]
            if elevation >= 0 and start is None:
                start, top = t, elevation
            elif elevation >= 0:
                top = max(top, elevation)
            elif start is not None:
                if 38 <= top <= 46:
                    print('%d %d %.1f' % (start, t, top))
                    return
                start = None
            t += 10
        sys.exit('no pass')
    mhz = float(sys.argv[7])
    for line in sys.stdin:
        t = float(line)
        print('%.3f %.3f' % (t, mhz * 1e6 * (1 + view(sat, site, t)[1] / LIGHT)))


if __name__ == '__main__':
    main()

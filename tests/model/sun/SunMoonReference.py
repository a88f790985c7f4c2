# Writes python3-ephem's places of the Sun and the Moon, and whether a satellite is eclipsed,
# for the tests of the tracker's own solar and lunar theory and shadow.
#
# Usage: SunMoonReference.py PLACES ECLIPSES
# PLACES lines: seconds since 1970 UTC; the Sun's apparent geocentric right ascension and
# declination (rad) and distance (km); the same for the Moon; then, for the station of
# STATION, the Sun's azimuth and elevation and the Moon's (rad, geometric: no refraction).
# ECLIPSES lines: seconds since 1970 UTC, the satellite's TEME position from python3-sgp4
# (km), and 1 when ephem says it is eclipsed, else 0.
import math
import sys

import ephem
from sgp4.api import WGS72, Satrec

UNIX_EPOCH = ephem.Date('1970/1/1 00:00:00')
AU_KM = 149597870.7
STATION = ('48.2', '16.37', 190.0)  # latitude, longitude (deg), height (m)
START = 1262304000   # 2010-01-01
END = 1893456000     # 2030-01-01
# Steps that are no whole number of days or hours, so that the samples fall at every time
# of day and every phase of the Moon.
PLACE_STEP = 3 * 86400 + 7 * 3600 + 13 * 60 + 7
ECLIPSE_STEP = 7 * 60 + 11

# An orbit like the space station's, and one in the dawn-dusk plane that grazes the shadow,
# their epochs moved to each year.
SETS = (
    ('1 25544U 98067A   %02d%012.8f  .00016717  00000-0  10270-3 0  9005',
     '2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537'),
    ('1 39444U 13066AE  %02d%012.8f  .00000424  00000-0  56173-4 0  9995',
     '2 39444  97.6391 300.1826 0058512 146.1592 214.3431 14.82230148558591'),
)


def to_date(seconds):
    return ephem.Date(UNIX_EPOCH + seconds / 86400.0)


def places(out):
    observer = ephem.Observer()
    observer.lat, observer.lon, observer.elevation = STATION
    observer.pressure = 0  # geometric places
    sun, moon = ephem.Sun(), ephem.Moon()
    t = START
    while t < END:
        date = to_date(t)
        sun.compute(date)
        moon.compute(date)
        fields = [t, sun.g_ra, sun.g_dec, sun.earth_distance * AU_KM,
                  moon.g_ra, moon.g_dec, moon.earth_distance * AU_KM]
        observer.date = date
        sun.compute(observer)
        moon.compute(observer)
        fields += [sun.az, sun.alt, moon.az, moon.alt]
        out.write(' '.join('%.12g' % float(x) for x in fields) + '\n')
        t += PLACE_STEP


def checksum(line):
    total = 0
    for c in line[:68]:
        if c.isdigit():
            total += int(c)
        elif c == '-':
            total += 1
    return line[:68] + str(total % 10)


def eclipses(out):
    for year in range(2010, 2030, 2):
        for first, second in SETS:
            day_of_year = 80.5 + (year % 4) * 45.25  # spring to winter across the years
            line1 = checksum(first % (year % 100, day_of_year))
            line2 = checksum(second)
            sat = Satrec.twoline2rv(line1, line2, WGS72)
            body = ephem.readtle('SAT', line1, line2)
            epoch = (sat.jdsatepoch - 2440587.5 + sat.jdsatepochF) * 86400.0
            t = round(epoch)
            for _ in range(400):
                jd = 2440587.5 + t // 86400
                error, r, _v = sat.sgp4(jd, (t % 86400) / 86400.0)
                if error == 0:
                    body.compute(to_date(t))
                    out.write('%d %.9f %.9f %.9f %d\n' % (t, r[0], r[1], r[2],
                                                         1 if body.eclipsed else 0))
                t += ECLIPSE_STEP


def main(places_path, eclipses_path):
    with open(places_path, 'w') as out:
        places(out)
    with open(eclipses_path, 'w') as out:
        eclipses(out)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])

# The tracker's OMM readers against python3-sgp4's OMM support.
#
# The sets are python3-sgp4's own OMM samples (sample_omm.csv, sample_omm.xml) and its
# verification sets (SGP4-VER.TLE) exported with sgp4.exporter.export_omm, their catalog
# numbers rewritten to six and to nine digits, written out as CSV, JSON (numbers, and pretty
# with every value a string, as Space-Track writes it), XML (NDM) and KVN. Every file is
# loaded by omm_points (the tracker's loader) and python3-sgp4 is initialised from the same
# fields by sgp4.omm.initialize; at the epoch and at times up to a week after it:
#   - the TEME position agrees within 1 m,
#   - latitude, longitude, azimuth and elevation within 1e-6 deg, height and range within 1 m
#     (python3-sgp4 gives no look angles; they are worked out here from its TEME position,
#     with the IAU 1982 sidereal time and the WGS-84 ellipsoid, independently of the tracker);
# and the same sets loaded as two-line sets agree with their OMM form within 1 cm: the OMM
# epoch is the two-line epoch to the microsecond, half a microsecond at most from it.
# pelik-calc reads the same files: --dump gives each record's catalog number and "model sgp4",
# and with --model kepler an OMM file prints exactly what its two-line sets print.
#
# Usage: omm_vs_sgp4.py OMM_POINTS WORK_DIR PELIK_CALC
import csv
import json
import math
import os
import subprocess
import sys
import xml.sax.saxutils

import sgp4
from sgp4 import exporter, omm
from sgp4.api import WGS72, Satrec
from sgp4.io import compute_checksum
from sgp4.propagation import gstime

SGP4_DIR = os.path.dirname(sgp4.__file__)
STATION_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'calc', 'data',
                            'pelik.qth')
OFFSETS = (0, 2000, 86400 + 1234, 7 * 86400 - 600)  # s after the epoch
UNIX_EPOCH_JD = 2440587.5
STATION = (48.2, 16.4, 200.0)  # deg, deg, m, as omm_points sets it
WGS84_A = 6378.137  # km
WGS84_F = 1 / 298.257223563

FIELDS = ['OBJECT_NAME', 'OBJECT_ID', 'EPOCH', 'MEAN_MOTION', 'ECCENTRICITY', 'INCLINATION',
          'RA_OF_ASC_NODE', 'ARG_OF_PERICENTER', 'MEAN_ANOMALY', 'EPHEMERIS_TYPE',
          'CLASSIFICATION_TYPE', 'NORAD_CAT_ID', 'ELEMENT_SET_NO', 'REV_AT_EPOCH', 'BSTAR',
          'MEAN_MOTION_DOT', 'MEAN_MOTION_DDOT']
METADATA = ['OBJECT_NAME', 'OBJECT_ID', 'CENTER_NAME', 'REF_FRAME', 'TIME_SYSTEM',
            'MEAN_ELEMENT_THEORY']
MEAN_ELEMENTS = ['EPOCH', 'MEAN_MOTION', 'ECCENTRICITY', 'INCLINATION', 'RA_OF_ASC_NODE',
                 'ARG_OF_PERICENTER', 'MEAN_ANOMALY']
TLE_PARAMETERS = ['EPHEMERIS_TYPE', 'CLASSIFICATION_TYPE', 'NORAD_CAT_ID', 'ELEMENT_SET_NO',
                  'REV_AT_EPOCH', 'BSTAR', 'MEAN_MOTION_DOT', 'MEAN_MOTION_DDOT']

failures = []


def fail(text):
    failures.append(text)


def verification_sets():
    """The verification file's sets as (line1, line2), their 69 columns."""
    with open(os.path.join(SGP4_DIR, 'SGP4-VER.TLE')) as f:
        lines = [line.rstrip('\r\n') for line in f if not line.startswith('#')]
    return [(a[:69], b[:69]) for a, b in zip(lines, lines[1:])
            if a.startswith('1 ') and b.startswith('2 ')]


def exported(sets, first_number):
    records = []
    for i, (line1, line2) in enumerate(sets):
        sat = Satrec.twoline2rv(line1, line2, WGS72)
        if not sat.intldesg.strip():
            sat.intldesg = '00001A'  # a few verification sets give none; export_omm needs one
        fields = exporter.export_omm(sat, 'VERIFICATION SET %s' % line1[2:7].strip())
        fields['NORAD_CAT_ID'] = first_number + i
        records.append(fields)
    return records


def write_csv(path, records):
    with open(path, 'w', newline='') as f:
        writer = csv.DictWriter(f, fieldnames=list(records[0].keys()), lineterminator='\r\n')
        writer.writeheader()
        writer.writerows(records)


def write_json(path, records, pretty):
    with open(path, 'w') as f:
        if pretty:
            json.dump([{k: str(v) for k, v in r.items()} for r in records], f, indent=4)
        else:
            json.dump(records, f)


def write_xml(path, records):
    def block(tag, keys, r):
        return '<%s>%s</%s>' % (tag, ''.join(
            '<%s>%s</%s>' % (k, xml.sax.saxutils.escape(str(r[k])), k) for k in keys), tag)
    with open(path, 'w') as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write('<ndm xmlns:xsi="https://www.w3.org/2001/XMLSchema-instance">\n')
        for r in records:
            f.write('<omm id="CCSDS_OMM_VERS" version="2.0">\n<header><CREATION_DATE/>'
                    '<ORIGINATOR/></header><body><segment>%s<data>%s%s</data></segment>'
                    '</body></omm>\n' % (block('metadata', METADATA, r),
                                         block('meanElements', MEAN_ELEMENTS, r),
                                         block('tleParameters', TLE_PARAMETERS, r)))
        f.write('</ndm>\n')


def write_kvn(path, records):
    with open(path, 'w') as f:
        for r in records:
            f.write('CCSDS_OMM_VERS = 2.0\nCOMMENT exported for the comparison\n')
            for k in METADATA + MEAN_ELEMENTS + TLE_PARAMETERS:
                f.write('%-20s = %s\n' % (k, r[k]))
            f.write('\n')


def look_angles(r, seconds):
    """Latitude, longitude, height, azimuth, elevation and range of a TEME position."""
    jd = UNIX_EPOCH_JD + seconds / 86400.0
    theta = gstime(jd)
    x = r[0] * math.cos(theta) + r[1] * math.sin(theta)
    y = -r[0] * math.sin(theta) + r[1] * math.cos(theta)
    z = r[2]
    e2 = WGS84_F * (2 - WGS84_F)
    p = math.hypot(x, y)
    lat = math.atan2(z, p * (1 - e2))
    for _ in range(20):
        n = WGS84_A / math.sqrt(1 - e2 * math.sin(lat) ** 2)
        h = p / math.cos(lat) - n
        lat = math.atan2(z, p * (1 - e2 * n / (n + h)))
    n = WGS84_A / math.sqrt(1 - e2 * math.sin(lat) ** 2)
    h = p / math.cos(lat) - n
    lon = math.atan2(y, x)
    slat, slon, sh = math.radians(STATION[0]), math.radians(STATION[1]), STATION[2] / 1000.0
    sn = WGS84_A / math.sqrt(1 - e2 * math.sin(slat) ** 2)
    site = ((sn + sh) * math.cos(slat) * math.cos(slon), (sn + sh) * math.cos(slat) * math.sin(slon),
            (sn * (1 - e2) + sh) * math.sin(slat))
    d = (x - site[0], y - site[1], z - site[2])
    east = (-math.sin(slon), math.cos(slon), 0.0)
    north = (-math.sin(slat) * math.cos(slon), -math.sin(slat) * math.sin(slon), math.cos(slat))
    up = (math.cos(slat) * math.cos(slon), math.cos(slat) * math.sin(slon), math.sin(slat))
    de, dn, du = (sum(a * b for a, b in zip(d, axis)) for axis in (east, north, up))
    rng = math.sqrt(de * de + dn * dn + du * du)
    az = math.degrees(math.atan2(de, dn)) % 360.0
    el = math.degrees(math.asin(du / rng))
    return math.degrees(lat), math.degrees(lon), h, az, el, rng


def points(exe, path):
    out = subprocess.run([exe, path] + [str(o) for o in OFFSETS], capture_output=True,
                         text=True, timeout=120)
    if out.returncode != 0:
        fail('%s: omm_points failed: %s' % (path, out.stderr))
        return []
    if out.stderr:
        fail('%s: %s' % (path, out.stderr.strip()))
    rows = []
    for line in out.stdout.splitlines():
        f = line.split()
        rows.append((int(f[0]), f[1], int(f[2]), float(f[3])) + tuple(map(float, f[4:])))
    return rows


def angle_difference(a, b):
    return abs((a - b + 180.0) % 360.0 - 180.0)


def compare_with_sgp4(exe, path, records):
    rows = points(exe, path)
    loaded = {row[0] for row in rows}
    if len(loaded) != len(records):
        fail('%s: %d satellites loaded of %d' % (path, len(loaded), len(records)))
    compared = 0
    for index, catalog, _, seconds, *ours in rows:
        fields = records[index]
        if str(fields['NORAD_CAT_ID']) != catalog:
            fail('%s: record %d has catalog number %s, not %s' % (
                path, index, catalog, fields['NORAD_CAT_ID']))
            continue
        sat = Satrec()
        omm.initialize(sat, {k: str(v) for k, v in fields.items()})
        whole = UNIX_EPOCH_JD + seconds // 86400
        error, r, _ = sat.sgp4(whole, (seconds % 86400) / 86400.0)
        where = '%s: %s at %.0f' % (path, fields['OBJECT_NAME'], seconds)
        if error != 0 or any(math.isnan(c) for c in r):
            continue  # python3-sgp4 cannot propagate there; the verification lists such times
        if any(math.isnan(c) for c in ours):
            fail('%s: no position, python3-sgp4 has one' % where)
            continue
        distance = math.dist(r, ours[0:3])
        if distance > 1e-3:
            fail('%s: TEME position %.3f m from python3-sgp4' % (where, distance * 1000))
        theirs = look_angles(r, seconds)
        names = ('latitude', 'longitude', 'height', 'azimuth', 'elevation', 'range')
        for name, a, b in zip(names, ours[3:], theirs):
            if name in ('height', 'range'):
                if abs(a - b) > 1e-3:
                    fail('%s: %s %.6f km, python3-sgp4 %.6f km' % (where, name, a, b))
            elif name == 'azimuth' and abs(ours[7]) > 89.9:
                continue  # straight overhead the azimuth is not defined
            elif angle_difference(a, b) > 1e-6:
                fail('%s: %s %.9f deg, python3-sgp4 %.9f deg' % (where, name, a, b))
        compared += 1
    if compared == 0:
        fail('%s: nothing compared' % path)
    print('%s: %d satellites, %d times compared' % (path, len(loaded), compared))
    return rows


def compare_with_two_lines(path, omm_rows, tle_rows):
    tle = {(row[0], row[2]): row for row in tle_rows}
    compared = 0
    for row in omm_rows:
        other = tle.get((row[0], row[2]))
        if other is None or other[3] != row[3] or any(math.isnan(c) for c in row[4:7]):
            continue
        distance = math.dist(row[4:7], other[4:7])
        if distance > 1e-5:
            fail('%s: record %d at %.0f is %.4f m from its two-line set' % (
                path, row[0], row[3], distance * 1000))
        compared += 1
    if compared == 0:
        fail('%s: nothing compared with the two-line sets' % path)


def check_calc(calc, work, paths, tle_path, records):
    def run(*arguments):
        out = subprocess.run([calc, '--qth', STATION_FILE, *arguments], capture_output=True,
                             text=True, timeout=120)
        if out.returncode != 0 or out.stderr:
            fail('pelik-calc %s: status %d, %s' % (' '.join(arguments), out.returncode,
                                                  out.stderr.strip()))
        return out.stdout
    times = ('1000000000', '1200000000')
    two_lines = run('--sat', tle_path, '--model', 'kepler', *times)
    for path in paths:
        lines = run('--sat', path, '--dump').splitlines()
        sats = [line.split('\t') for line in lines if line.startswith('sat\t')]
        numbers = [fields[2] for fields in sats]
        if numbers != [str(r['NORAD_CAT_ID']) for r in records]:
            fail('%s: pelik-calc --dump gives the catalog numbers %s' % (path, numbers[:3]))
        models = [line for line in lines if line.startswith('model\t')]
        if models != ['model\tsgp4'] * len(records):
            fail('%s: pelik-calc --dump gives the models %s' % (path, models[:3]))
        if run('--sat', path, '--model', 'kepler', *times) != two_lines:
            fail('%s: pelik-calc --model kepler differs from the two-line sets' % path)


def main(exe, work, calc):
    os.makedirs(work, exist_ok=True)
    # python3-sgp4's own samples.
    with open(os.path.join(SGP4_DIR, 'sample_omm.csv')) as f:
        sample = list(omm.parse_csv(f))
    compare_with_sgp4(exe, os.path.join(SGP4_DIR, 'sample_omm.csv'), sample)
    sample = list(omm.parse_xml(os.path.join(SGP4_DIR, 'sample_omm.xml')))
    compare_with_sgp4(exe, os.path.join(SGP4_DIR, 'sample_omm.xml'), sample)

    sets = verification_sets()
    tle_path = os.path.join(work, 'verification.tle')
    with open(tle_path, 'w') as f:
        for i, (line1, line2) in enumerate(sets):
            # A few verification sets carry a wrong check digit, which python3-sgp4 passes over.
            line1, line2 = (line[:68] + str(compute_checksum(line)) for line in (line1, line2))
            f.write('VERIFICATION SET %s\n%s\n%s\n' % (line1[2:7].strip(), line1, line2))
    tle_rows = points(exe, tle_path)
    for digits, first in ((6, 100000), (9, 100000000)):
        records = exported(sets, first)
        paths = []
        writers = (('csv', lambda p: write_csv(p, records)),
                   ('json', lambda p: write_json(p, records, False)),
                   ('pretty.json', lambda p: write_json(p, records, True)),
                   ('xml', lambda p: write_xml(p, records)),
                   ('kvn', lambda p: write_kvn(p, records)))
        for suffix, write in writers:
            path = os.path.join(work, 'verification-%d.%s' % (digits, suffix))
            write(path)
            rows = compare_with_sgp4(exe, path, records)
            compare_with_two_lines(path, rows, tle_rows)
            paths.append(path)
        check_calc(calc, work, paths, tle_path, records)
    for text in failures[:40]:
        print(text)
    if failures:
        print('%d differences' % len(failures))
        return 1
    print('all positions and look angles agree')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3]))

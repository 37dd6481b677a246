#!/usr/bin/env python3
"""Writes examples/survey.ELT: a measurement raw file of an RTK cadastral survey near Seoul.

Forty points are observed in a first session and again in a second session about an hour later;
point 29 is observed in the first session only. A few observations break each tolerance of the
checks (horizontal precision 0.03, vertical precision 0.05, PDOP 3.0, session agreement dNE 0.03 and
dZ 0.05), the others keep well inside them. The output is CP949 with CR LF line ends, as the field
application writes it. The same run always writes the same bytes.

Usage: make_example_survey.py [output path]
"""

import datetime
import math
import pathlib
import random
import sys

SEED = 20240514
POINTS = 40
SINGLE_SESSION_POINT = 29
KOREAN_NAMES = {20: "도근1", 40: "도근2"}

# Central origin (GRS80): 38 N, 127 E, false northing 600000 m, false easting 200000 m.
ORIGIN_LAT, ORIGIN_LON = 38.0, 127.0
FALSE_NORTHING, FALSE_EASTING = 600000.0, 200000.0
SITE_X, SITE_Y = 545210.0, 201850.0  # a neighbourhood of Seoul
GEOID_UNDULATION = 24.35

SURVEY_DAY = datetime.datetime(2024, 5, 14, 9, 0, 0)
POINT_INTERVAL = datetime.timedelta(seconds=90)
SESSION_GAP = datetime.timedelta(minutes=65)
EPOCHS = 10

# Observations out of tolerance: (point, session) -> what breaks.
HORIZONTAL = {(7, 1): (0.024, 0.021), (22, 2): (0.026, 0.019), (34, 1): (0.031, 0.008)}
VERTICAL = {(11, 1): 0.058, (30, 2): 0.061}
PDOP = {(15, 1): 3.4, (33, 2): 3.1, (3, 2): 3.05}
# Session 2 displaced from session 1: point -> (dX, dY, dH).
DISPLACED = {18: (0.025, 0.020, 0.0), 27: (-0.031, 0.012, 0.0), 25: (0.0, 0.0, 0.062), 37: (0.0, 0.0, -0.071)}
ONE_EPOCH = {(5, 2)}


def name_of(point):
    return KOREAN_NAMES.get(point, str(point))


def packed(degrees):
    """Degrees as the receiver writes them: degrees * 100 + decimal minutes."""
    whole = math.floor(degrees)
    return "%.8f" % (whole * 100 + (degrees - whole) * 60.0)


def geodetic(x, y):
    lat = ORIGIN_LAT + (x - FALSE_NORTHING) / 110950.0
    lon = ORIGIN_LON + (y - FALSE_EASTING) / (111320.0 * math.cos(math.radians(lat)))
    return lat, lon


def stamp(moment):
    return moment.strftime("%Y-%m-%d %H:%M:%S")


def header(connection):
    return [";타원체: GRS80", ";투영: TM", ";원점: 중부원점", ";접속ID:" + connection, ";TH 1"]


def observation(rng, point, session, site, start):
    x, y, h = site
    if session == 2:
        # A displaced point moves by its displacement alone, so the disagreement is the one intended.
        dx, dy, dh = DISPLACED.get(point, (rng.uniform(-0.008, 0.008), rng.uniform(-0.008, 0.008),
                                           rng.uniform(-0.02, 0.02)))
        x += dx
        y += dy
        h += dh
    lat, lon = geodetic(x, y)
    sigma1, sigma2 = HORIZONTAL.get((point, session), (rng.uniform(0.004, 0.011), rng.uniform(0.004, 0.011)))
    vertical = VERTICAL.get((point, session), rng.uniform(0.008, 0.024))
    pdop = PDOP.get((point, session), rng.uniform(1.2, 2.4))
    hdop = pdop * rng.uniform(0.45, 0.6)
    vdop = math.sqrt(max(pdop * pdop - hdop * hdop, 0.0))
    satellites = rng.randint(11, 19) if pdop < 3.0 else rng.randint(6, 8)
    antenna = 1.800 if point % 4 else 1.650
    epochs = 1 if (point, session) in ONE_EPOCH else EPOCHS

    lines = [
        "%s-%d" % (name_of(point), session),
        "%.4f %.4f %.4f" % (x, y, h),
        ";LLH %s %s %.4f %.4f %.4f %.4f %.4f 4 %d"
        % (packed(lat), packed(lon), h + GEOID_UNDULATION, GEOID_UNDULATION, sigma1, sigma2, vertical, epochs),
    ]
    quality = ";HDOP %.2f %.2f %.2f %d %s" % (hdop, vdop, pdop, satellites, stamp(start))
    if epochs > 1:
        end = start + datetime.timedelta(seconds=epochs - 1)
        quality += " ~ %s %.3f" % (stamp(end), antenna)
    else:
        quality += " %.3f" % antenna
    lines.append(quality)
    return lines


def survey():
    rng = random.Random(SEED)
    sites = {}
    for point in range(1, POINTS + 1):
        sites[point] = (
            round(SITE_X + rng.uniform(-450.0, 450.0), 3),
            round(SITE_Y + rng.uniform(-450.0, 450.0), 3),
            round(rng.uniform(31.0, 58.0), 3),
        )
    lines = header("VRS-NGII01")
    for point in range(1, POINTS + 1):
        start = SURVEY_DAY + (point - 1) * POINT_INTERVAL
        lines += observation(rng, point, 1, sites[point], start)
    # The receiver writes its settings again when it reconnects for the second session.
    lines += header("VRS-NGII01")
    for point in range(1, POINTS + 1):
        if point == SINGLE_SESSION_POINT:
            continue
        start = SURVEY_DAY + (point - 1) * POINT_INTERVAL + SESSION_GAP
        lines += observation(rng, point, 2, sites[point], start)
    return lines


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "examples" / "survey.ELT"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_bytes("".join(line + "\r\n" for line in survey()).encode("cp949"))


if __name__ == "__main__":
    main()

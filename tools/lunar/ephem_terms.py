"""Solar terms from PyEphem (Debian's python3-ephem), a second theory of the Sun to check the first."""

import ephem

_DUBLIN_JD = 2415020.0  # PyEphem counts days from 1899-12-31 12:00 UT


def _apparent_longitude(moment):
    sun = ephem.Sun(moment)
    equatorial = ephem.Equatorial(sun.g_ra, sun.g_dec, epoch=moment)
    return float(ephem.Ecliptic(equatorial, epoch=moment).lon) * 180.0 / ephem.pi


def solar_term_jd(longitude, near_jd_ut):
    """The moment (Julian day, UT) near near_jd_ut when the Sun's apparent longitude reaches longitude."""

    def distance(moment):
        return (_apparent_longitude(moment) - longitude + 180.0) % 360.0 - 180.0

    start = near_jd_ut - _DUBLIN_JD
    return ephem.newton(distance, start, start + 0.01) + _DUBLIN_JD

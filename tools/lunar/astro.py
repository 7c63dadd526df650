"""Sun and Moon positions from the Swiss Ephemeris (Debian's libswe2.0 with swe-basic-data).

Every moment here is a Julian day in Universal Time; the library applies its own Delta T.
"""

import ctypes
import math

_EPHEMERIS_FOLDER = b"/usr/share/libswe/ephe"
_SE_SUN = 0
_SE_MOON = 1
_SEFLG_SWIEPH = 2  # apparent geocentric ecliptic longitude of date is the default
_SYNODIC_MONTH = 29.530588861

_lib = ctypes.CDLL("libswe.so.2")
_lib.swe_set_ephe_path(_EPHEMERIS_FOLDER)
_lib.swe_calc_ut.argtypes = [ctypes.c_double, ctypes.c_int, ctypes.c_int32,
                             ctypes.POINTER(ctypes.c_double), ctypes.c_char_p]
_lib.swe_calc_ut.restype = ctypes.c_int32
_lib.swe_solcross_ut.argtypes = [ctypes.c_double, ctypes.c_double, ctypes.c_int32, ctypes.c_char_p]
_lib.swe_solcross_ut.restype = ctypes.c_double
_lib.swe_deltat.argtypes = [ctypes.c_double]
_lib.swe_deltat.restype = ctypes.c_double


def _longitude(jd_ut, body):
    values = (ctypes.c_double * 6)()
    error = ctypes.create_string_buffer(256)
    flags = _lib.swe_calc_ut(jd_ut, body, _SEFLG_SWIEPH, values, error)
    # A result computed from another ephemeris than the files asked for is not precise enough.
    if flags < 0 or flags & 7 != _SEFLG_SWIEPH:
        raise RuntimeError(f"Swiss Ephemeris: {error.value.decode()} (flags {flags})")
    return values[0]


def sun_longitude(jd_ut):
    return _longitude(jd_ut, _SE_SUN)


def moon_elongation(jd_ut):
    """Moon minus Sun in apparent longitude, in degrees within [-180, 180)."""
    return (_longitude(jd_ut, _SE_MOON) - _longitude(jd_ut, _SE_SUN) + 180.0) % 360.0 - 180.0


def delta_t_seconds(jd_ut):
    return _lib.swe_deltat(jd_ut) * 86400.0


def next_solar_crossing(longitude, jd_ut):
    """First moment after jd_ut when the Sun's apparent longitude reaches the given degrees."""
    error = ctypes.create_string_buffer(256)
    moment = _lib.swe_solcross_ut(float(longitude), jd_ut, _SEFLG_SWIEPH, error)
    if moment < jd_ut:
        raise RuntimeError(f"Swiss Ephemeris: {error.value.decode()}")
    return moment


def new_moon_near(jd_ut):
    """The new moon closest to jd_ut, refined by Newton steps to well under a second."""
    moment = jd_ut
    for _ in range(50):
        step = -moon_elongation(moment) / 360.0 * _SYNODIC_MONTH
        moment += step
        if abs(step) < 1e-8:
            return moment
    raise RuntimeError(f"new moon near {jd_ut} does not converge")


def new_moons_between(first_jd_ut, last_jd_ut):
    """Every new moon from first_jd_ut to last_jd_ut, in order."""
    moons = []
    moment = new_moon_near(first_jd_ut)
    if moment < first_jd_ut:
        moment = new_moon_near(moment + _SYNODIC_MONTH)
    while moment <= last_jd_ut:
        moons.append(moment)
        moment = new_moon_near(moment + _SYNODIC_MONTH)
    return moons


def solar_crossings_between(first_jd_ut, last_jd_ut, step_degrees):
    """Every moment the Sun's longitude passes a multiple of step_degrees, as (moment, degrees)."""
    crossings = []
    longitude = (math.floor(sun_longitude(first_jd_ut) / step_degrees) + 1) * step_degrees % 360
    moment = first_jd_ut
    while True:
        moment = next_solar_crossing(longitude, moment)
        if moment > last_jd_ut:
            return crossings
        crossings.append((moment, longitude))
        longitude = (longitude + step_degrees) % 360
        moment += 1.0

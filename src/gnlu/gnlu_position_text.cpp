/*
 * Splits each coordinate into hemisphere, degrees, minutes and tenths, formats these in a roomy
 * buffer, then copies the text, cut to length, into the caller's array.
 */
#include "gnlu/gnlu_position_text.h"

#include <cstdio>

#include "navdb/geometry.h"

namespace {

// The degree sign of the ANSI code page.
constexpr char kDegreeSign = static_cast<char>(0xB0);

}  // namespace

void GnluPositionTexts(double latitude, double longitude, char (&lat_text)[9],
                       char (&lon_text)[10]) {
    const DegreesMinutes la = LatitudeMinutes(latitude, 1);
    const DegreesMinutes lo = LongitudeMinutes(longitude, 1);
    char text[48];
    std::snprintf(text, sizeof text, "%c%02d%c%02d.%d", la.hemisphere, la.degrees, kDegreeSign,
                  la.minutes, la.fraction);
    // Eight characters and the terminator fill the array: N, 51, the one-byte degree sign, 08, the
    // point, 9.
    std::snprintf(lat_text, sizeof lat_text, "%.8s", text);
    std::snprintf(text, sizeof text, "%c%03d%c%02d.%d", lo.hemisphere, lo.degrees, kDegreeSign,
                  lo.minutes, lo.fraction);
    std::snprintf(lon_text, sizeof lon_text, "%.9s", text);
}

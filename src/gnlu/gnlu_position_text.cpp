#include "gnlu/gnlu_position_text.h"

#include <cstring>

#include "navdb/geometry.h"

namespace {

// The degree sign of the ANSI code page.
constexpr char kDegreeSign = static_cast<char>(0xB0);

}  // namespace

void GnluPositionTexts(double latitude, double longitude, char (&lat_text)[9],
                       char (&lon_text)[10]) {
    char lat_dms[24] = {};
    char lon_dms[24] = {};
    FormatLatLon(latitude, -longitude, lat_dms, lon_dms, 1);
    const char lat_chars[] = {lat_dms[0], lat_dms[1], lat_dms[2], kDegreeSign, lat_dms[4],
                              lat_dms[5], '.',        lat_dms[7], '\0'};
    std::memcpy(lat_text, lat_chars, sizeof lat_chars);
    // Two-digit degrees get a leading "0"; the later fields shift with them.
    const bool three_digits = lon_dms[4] == ':';
    const int minutes = three_digits ? 5 : 4;
    const char lon_chars[] = {lon_dms[0],
                              three_digits ? lon_dms[1] : '0',
                              three_digits ? lon_dms[2] : lon_dms[1],
                              three_digits ? lon_dms[3] : lon_dms[2],
                              kDegreeSign,
                              lon_dms[minutes],
                              lon_dms[minutes + 1],
                              '.',
                              lon_dms[minutes + 3],
                              '\0'};
    std::memcpy(lon_text, lon_chars, sizeof lon_chars);
}

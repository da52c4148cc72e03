// The GNLU's position texts from degrees (north and east positive), in degrees and decimal
// minutes to one place: "N51\xB008.9" and "W000\xB011.4" with the degree sign of the ANSI code
// page; a longitude below 100 degrees gets leading zeros.
#pragma once

void GnluPositionTexts(double latitude, double longitude, char (&lat_text)[9],
                       char (&lon_text)[10]);

// The GNLU's position texts from degrees (north and east positive): "N33\xB037.1" and
// "W111\xB054.3" with the degree sign of the ANSI code page, the digit after the point being the
// tens digit of the whole seconds; a longitude below 100 degrees gets a leading "0".
#pragma once

void GnluPositionTexts(double latitude, double longitude, char (&lat_text)[9],
                       char (&lon_text)[10]);

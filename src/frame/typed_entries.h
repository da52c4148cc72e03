// Numbers the pilot types into a field of either navigation computer, read one way for both
// units, one reader per kind of field. A reader takes the whole text (blanks before and after
// aside: the GNS-XLS pads its fields with them) in its kind's own form and range, or nothing:
// a text it does not take is a mistype, which the unit refuses with the field left as it was.
// A reader that refuses leaves its out value alone.
#pragma once

#include <cstdint>

// [sign] digits, within the 32-bit range.
bool ReadTypedWhole(const char* text, int32_t& value);
// [sign] digits [. digits]: "250", "1.5", "-12.5", "5."; not ".5", "1e5" nor "5A".
bool ReadTypedDecimal(const char* text, double& value);

// A course or radial: whole degrees, 0 to 360 ("090", "360").
bool ReadTypedCourse(const char* text, int32_t& degrees);
// A heading: whole degrees, 1 to 360 (north is 360).
bool ReadTypedHeading(const char* text, int32_t& degrees);
// A weight or a fuel quantity: 0 or more, decimals allowed.
bool ReadTypedWeight(const char* text, double& weight);
// A distance or a time: above 0, decimals allowed.
bool ReadTypedDistance(const char* text, double& distance);

// A Mach number: a decimal, its leading 0 optional (".78", "0.78").
bool ReadTypedMach(const char* text, double& mach);

// A VHF frequency in megahertz, as its five digits (113.50 is 11350): three whole digits from 100
// to 199, a point and up to two decimals ("113.5", "113.50", "113." as the GNS-XLS keypad leaves
// it); or five digits without the point, which goes after the third as the GNS-XLS keypad puts
// it ("11350"). A radio tunes only whole hundredths below 200 MHz: more decimals, another whole
// part or a frequency of 0 is no frequency.
bool ReadTypedFrequency(const char* text, int32_t& digits);
// A transponder code: four octal digits ("7700", "0000"), as the decimal number they read
// (7700).
bool ReadTypedSquawk(const char* text, int32_t& code);

// What the procedure loaders read from the fields of a line: numbers, positions, names as their
// records keep them.
#pragma once

#include <cstdint>
#include <string_view>

#include "navdb/procedure_file.h"

// The fields of a line, numbered from 1, as the loaders index them.
struct ProcLineFields : ProcFields {
    std::string_view& operator[](int i) { return field[i]; }
    const std::string_view& operator[](int i) const { return field[i]; }
};

// Two texts equal without regard to the case of ASCII letters.
bool EqualNoCase(std::string_view a, std::string_view b);

// A field read as a number by the module's rule for numbers in text (empty reads as 0).
double FieldNumber(std::string_view field);
int32_t FieldInteger(std::string_view field);

// Latitude and longitude fields give a position unless the latitude field is empty or both
// numbers are 0. Southern and western positions are positions.
bool FieldsGivePosition(std::string_view lat_field, double lat, double lon);

// A text as a record field of that text type keeps it: names are compared as they are stored.
template <typename Text>
std::string_view AsStored(std::string_view text) {
    return text.substr(0, text.size() < Text::kCapacity ? text.size() : Text::kCapacity);
}

// A position's degrees cut toward zero, for the magnetic model (bounded to the globe first).
int WholeDegrees(double degrees, double limit);

/*
 * Compares names without regard to case and turns the text fields of a procedure line into numbers
 * and whole degrees. A field is only a view into its line, so both number readers go through one
 * helper that hands them a terminated copy.
 */
#include "navdb/procedure_fields.h"

#include <cstring>

#include "frame/text_numbers.h"

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

template <typename Read>
auto ReadField(std::string_view field, Read read) {
    char buffer[64];
    const size_t n = field.size() < sizeof(buffer) - 1 ? field.size() : sizeof(buffer) - 1;
    // An empty field's data may be null, which memcpy must not be given even for zero bytes.
    if (n) std::memcpy(buffer, field.data(), n);
    buffer[n] = '\0';
    return read(buffer);
}

}  // namespace

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Upper(a[i]) != Upper(b[i])) return false;
    }
    return true;
}

double FieldNumber(std::string_view field) { return ReadField(field, ReadLeadingNumber); }

int32_t FieldInteger(std::string_view field) { return ReadField(field, ReadLeadingInteger); }

bool FieldsGivePosition(std::string_view lat_field, double lat, double lon) {
    return !lat_field.empty() && !(lat == 0.0 && lon == 0.0);
}

int WholeDegrees(double degrees, double limit) {
    // The negated comparison also catches NaN, whose cast to int would be undefined. With a limit
    // of 90, -95.3 gives -90 and 47.9 gives 47.
    if (!(degrees > -limit)) return static_cast<int>(-limit);
    if (!(degrees < limit)) return static_cast<int>(limit);
    return static_cast<int>(degrees);
}

// The line readers of the airport slots: the columns of an airport line, its runway columns and
// the fixed-column runway lines.
#include <cstring>

#include "frame/text_numbers.h"
#include "navdb/airport_procedures.h"

namespace {

// A part of a text read as a number, by the module's rule for numbers in text. The copy is
// bounded; no decimal number of any meaning is longer.
double NumberOf(std::string_view text) {
    char buffer[128];
    const size_t n = text.size() < sizeof(buffer) - 1 ? text.size() : sizeof(buffer) - 1;
    if (n) std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return ReadLeadingNumber(buffer);
}
int32_t IntegerOf(std::string_view text) {
    char buffer[128];
    const size_t n = text.size() < sizeof(buffer) - 1 ? text.size() : sizeof(buffer) - 1;
    if (n) std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return ReadLeadingInteger(buffer);
}

// Splits `text` at runs of separator characters into at most `max` non-empty parts.
template <typename IsSeparator>
int SplitAt(std::string_view text, std::string_view* parts, int max, IsSeparator is_separator) {
    int count = 0;
    size_t i = 0;
    while (count < max) {
        while (i < text.size() && is_separator(text[i])) ++i;
        if (i >= text.size()) break;
        const size_t start = i;
        while (i < text.size() && !is_separator(text[i])) ++i;
        parts[count++] = text.substr(start, i - start);
    }
    return count;
}

}  // namespace

void SplitAirportLineColumns(std::string_view rest, AirportLineColumns& columns) {
    for (std::string_view& column : columns.column) column = {};
    SplitAt(rest, columns.column, AirportLineColumns::kCount, [](char c) { return c == ' '; });
}

int SplitRunwaySubfields(std::string_view column, RunwaySubfields& fields) {
    std::string_view parts[RunwaySubfields::kCount];
    const int count = SplitAt(column, parts, RunwaySubfields::kCount,
                              [](char c) { return c == ' ' || c == '_'; });
    for (int i = 0; i < count; ++i) fields.field[i] = parts[i];
    return count;
}

void RunwayFromSubfields(const RunwaySubfields& fields, RunwayRecord& runway) {
    runway = RunwayRecord();
    runway.ident = fields.field[0];
    runway.length_ft = IntegerOf(fields.field[1]);
    runway.lat = NumberOf(fields.field[2]);
    runway.lon = NumberOf(fields.field[3]);
    runway.heading = NumberOf(fields.field[4]);
    runway.ref_text = fields.field[5];
    runway.extra_text = fields.field[6];
    runway.extra_value = NumberOf(fields.field[7]);
    runway.recip_heading = runway.heading + 180.0;
    if (runway.recip_heading >= 360.0) runway.recip_heading -= 360.0;
}

bool ReadFixedColumnRunwayLine(std::string_view line, bool has_line_end, FixedColumnRunway& out) {
    if (line.size() + (has_line_end ? 1 : 0) <= 70) return false;
    out.airport = line.substr(24, 4);
    std::string_view runway = line.substr(28, 3);
    // Trailing blanks go; the first character always stays.
    while (runway.size() > 1 && runway.back() == ' ') runway.remove_suffix(1);
    out.runway = runway;
    out.lat = NumberOf(line.substr(39, 10));
    out.lon = NumberOf(line.substr(49, 11));
    return true;
}

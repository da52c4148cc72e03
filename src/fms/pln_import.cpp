#include "fms/pln_import.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "fms/route_files.h"
#include "frame/file_names.h"
#include "frame/key_value_line.h"
#include "navdb/flight_plan.h"
#include "platform/fs.h"

namespace {

// Characters the plan reader takes per read. A line is put together whole from its pieces before
// it is split at its tags: writers without indentation put the whole plan on one line, and a
// piece boundary inside a value would read a wrong ident or position.
constexpr size_t kPlnLinePiece = 998;
// The longest line a plan may have: a route of 201 waypoints on one line is far below it.
constexpr size_t kPlnLineMax = size_t{1} << 20;
static_assert(kPlnLineMax == 1048576, "the refusal names the longest line");

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Removes the first byte 0xC2, the lead byte of the degree sign in UTF-8.
std::string WithoutFirstC2(std::string_view text) {
    std::string result(text);
    const size_t at = result.find('\xC2');
    if (at != std::string::npos) result.erase(at, 1);
    return result;
}

// Up to `count` characters from `start`, none past the end of the text.
std::string_view Slice(std::string_view text, size_t start, size_t count) {
    if (start >= text.size()) return {};
    return text.substr(start, count);
}

// The decimal integer at the start of a text, up to its first non-digit; empty reads 0.
int32_t LeadingDigits(std::string_view text) {
    int32_t value = 0;
    for (char ch : text) {
        if (!std::isdigit(static_cast<unsigned char>(ch))) break;
        value = value * 10 + (ch - '0');
    }
    return value;
}

// An ident the route file can carry as its first token.
bool IsUsableIdent(std::string_view ident) {
    // A ";" would start a comment of the route file and an "=" a key line.
    if (ident.empty() || !LegIdent::Fits(ident) || ident[0] == ';') return false;
    for (char ch : ident) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c <= ' ' || c >= 0x7F || c == '=') return false;
    }
    return true;
}

// A decimal number at `i` of `text` (digits with at most one point); false when there is none.
bool ReadDecimal(std::string_view text, size_t& i, double& value) {
    double whole = 0.0, scale = 1.0;
    size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (std::isdigit(static_cast<unsigned char>(ch))) {
            if (++digits > 12) return false;
            if (point) {
                scale /= 10.0;
                whole += (ch - '0') * scale;
            } else {
                whole = whole * 10.0 + (ch - '0');
            }
        } else if (ch == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    value = whole;
    return digits > 0;
}

// The ident of "<ATCWaypoint id=": the value between its quote marks, either kind as XML allows;
// a value without them is the text up to the ">".
std::string XmlWaypointIdent(std::string_view attribute) {
    attribute = TrimBlanks(attribute);
    if (!attribute.empty() && (attribute[0] == '"' || attribute[0] == '\'')) {
        const size_t end = attribute.find(attribute[0], 1);
        if (end != std::string_view::npos)
            return std::string(TrimBlanks(attribute.substr(1, end - 1)));
    }
    std::string ident(attribute);
    for (int32_t quotes = 0; quotes < 2; ++quotes) {
        const size_t q = ident.find('"');
        if (q != std::string::npos) ident.erase(q, 1);
    }
    const size_t close = ident.find('>');
    if (close != std::string::npos) ident.erase(close);
    return std::string(TrimBlanks(ident));
}

void SkipBlanks(std::string_view text, size_t& i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
}

}  // namespace

void ParsePlnCoordinate(std::string_view lat_text, std::string_view lon_text, double& lat,
                        double& lon) {
    lat =
        LeadingDigits(Slice(lat_text, 1, 2)) +
        (LeadingDigits(Slice(lat_text, 4, 2)) + LeadingDigits(Slice(lat_text, 7, 2)) / 60.0) / 60.0;
    if (lon_text.size() > 3 && lon_text[3] == ':') {
        lon = LeadingDigits(Slice(lon_text, 1, 2)) +
              (LeadingDigits(Slice(lon_text, 4, 2)) + LeadingDigits(Slice(lon_text, 7, 2)) / 60.0) /
                  60.0;
    } else {
        lon = LeadingDigits(Slice(lon_text, 1, 3)) +
              (LeadingDigits(Slice(lon_text, 5, 2)) + LeadingDigits(Slice(lon_text, 8, 2)) / 60.0) /
                  60.0;
    }
}

std::string XmlPositionToPlnText(std::string_view text) {
    if (text.empty()) return {};
    std::string fields[3];
    int32_t current = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\xB0') {
            current = 1;
        } else if (ch == '\'') {
            current = 2;
        } else if (ch == ' ') {
            continue;
        } else if (ch == '.' || ch == ',' || ch == '"') {
            break;
        } else if (fields[current].size() < 8) {
            fields[current] += ch;
        }
    }
    // A field of one digit is written with a leading zero.
    std::string result(1, text[0]);
    for (int32_t f = 0; f < 3; ++f) {
        if (f > 0) result += ':';
        if (fields[f].size() == 1) result += '0';
        result += fields[f];
    }
    return result;
}

bool ReadKeyValuePosition(std::string_view field, double& degrees) {
    field = TrimBlanks(field);
    if (field.empty()) return false;
    const char hemisphere = static_cast<char>(std::toupper(static_cast<unsigned char>(field[0])));
    if (hemisphere != 'N' && hemisphere != 'S' && hemisphere != 'E' && hemisphere != 'W') {
        return false;
    }
    size_t i = 1;
    size_t digits = 0;
    double whole = 0.0;
    for (; i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])); ++i) {
        if (++digits > 3) return false;
        whole = whole * 10.0 + (field[i] - '0');
    }
    if (digits == 0 || i >= field.size() || field[i] != '*') return false;
    ++i;
    // Minutes with a decimal fraction (N47* 26.95'), and seconds when the plan gives them.
    double minutes = 0.0, seconds = 0.0;
    SkipBlanks(field, i);
    if (i < field.size() && ReadDecimal(field, i, minutes)) {
        SkipBlanks(field, i);
        if (i < field.size() && field[i] == '\'') {
            ++i;
            SkipBlanks(field, i);
            if (i < field.size() && ReadDecimal(field, i, seconds)) {
                SkipBlanks(field, i);
                if (i < field.size() && field[i] == '"') ++i;
            }
        }
    }
    SkipBlanks(field, i);
    if (i != field.size() || minutes >= 60.0 || seconds >= 60.0) return false;
    degrees = whole + minutes / 60.0 + seconds / 3600.0;
    if (hemisphere == 'S' || hemisphere == 'W') degrees = -degrees;
    return true;
}

void PlnConverter::FeedLine(std::string_view line, std::string& out) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (!xml_ && Contains(line, "<DepartureID>")) xml_ = true;
    if (xml_) {
        FeedXmlLine(line, out);
    } else {
        FeedKeyValueLine(line, out);
    }
}

void PlnConverter::WriteWaypoint(std::string_view ident, double lat, double lon, const char* kind,
                                 std::string& out) {
    if (!IsUsableIdent(ident)) {
        Refuse("a waypoint ident a route cannot carry (blanks, or too long)");
        return;
    }
    if (!(lat >= -90.0 && lat <= 90.0) || !(lon >= -180.0 && lon <= 180.0)) {
        Refuse("a waypoint off the globe");
        return;
    }
    char line[96];
    const std::string id(ident);
    last_ident_ = id;
    std::snprintf(line, sizeof line, "%-8s %-3.5f %-3.5f  %s\n", id.c_str(), lat, lon, kind);
    out += line;
    ++waypoints_;
}

void PlnConverter::FeedXmlLine(std::string_view line, std::string& out) {
    // Planners lay the elements out as they like, one tag to a line or a whole waypoint on one:
    // the tags the converter uses are taken one by one, in their order on the line, so that a
    // waypoint closed and the next one opened on the same line are both kept.
    constexpr std::string_view kTags[] = {"<ATCWaypoint id=", "<ATCWaypointType>",
                                          "<WorldPosition>", "</ATCWaypoint>"};
    while (!line.empty()) {
        size_t next = std::string_view::npos;
        for (const std::string_view tag : kTags) next = std::min(next, line.find(tag, 1));
        FeedXmlPiece(line.substr(0, next), out);
        if (next == std::string_view::npos) break;
        line.remove_prefix(next);
    }
}

void PlnConverter::FeedXmlPiece(std::string_view line, std::string& out) {
    if (wpt_open_) {
        constexpr std::string_view kType = "<ATCWaypointType>";
        if (const size_t at = line.find(kType); at != std::string_view::npos) {
            std::string_view type = line.substr(at + kType.size());
            type = type.substr(0, type.find("</ATCWaypointType>"));
            wpt_type_ = type;
        }
        constexpr std::string_view kPosition = "<WorldPosition>";
        if (const size_t at = line.find(kPosition); at != std::string_view::npos) {
            std::string position = WithoutFirstC2(line.substr(at + kPosition.size()));
            position = position.substr(0, position.find("</WorldPosition>"));
            if (const size_t comma = position.find(','); comma != std::string::npos) {
                const std::string_view whole(position);
                wpt_lat_ = WithoutFirstC2(Slice(whole, 0, 15));
                wpt_lon_ = WithoutFirstC2(Slice(whole, comma + 1, 15));
            }
        }
    }
    if (Contains(line, "</ATCWaypoint>")) {
        // A closing tag without its waypoint, or an opening tag inside one, means tags the
        // converter did not see (a line cut into pieces through a tag): a waypoint would be lost.
        if (!wpt_open_) Refuse("a waypoint closes that never opened");
        wpt_complete_ = true;
    }
    if (Contains(line, "</FlightPlan.FlightPlan>")) xml_closed_ = true;

    constexpr std::string_view kStart = "<ATCWaypoint id=";
    if (const size_t at = line.find(kStart); at != std::string_view::npos) {
        if (wpt_open_) Refuse("a waypoint opens before the one before it closed");
        wpt_ident_ = XmlWaypointIdent(line.substr(at + kStart.size()));
        wpt_type_.clear();
        wpt_lat_.clear();
        wpt_lon_.clear();
        wpt_open_ = true;
        wpt_complete_ = false;
    } else if (wpt_open_ && wpt_complete_) {
        const char* kind = "INT";
        if (wpt_type_ == "Airport") {
            kind = "APT";
        } else if (wpt_type_ == "VOR") {
            kind = "VOR";
        } else if (wpt_type_ == "NDB") {
            kind = "NDB";
        }
        if (wpt_lat_.empty() || wpt_lon_.empty()) {
            Refuse("a waypoint without a position");
        } else {
            const std::string lat_text = XmlPositionToPlnText(wpt_lat_);
            const std::string lon_text = XmlPositionToPlnText(wpt_lon_);
            double wpt_lat = 0.0, wpt_lon = 0.0;
            ParsePlnCoordinate(lat_text, lon_text, wpt_lat, wpt_lon);
            if (lat_text[0] == 'S') wpt_lat = -wpt_lat;
            if (lon_text[0] == 'W') wpt_lon = -wpt_lon;
            WriteWaypoint(wpt_ident_, wpt_lat, wpt_lon, kind, out);
        }
        wpt_open_ = false;
        wpt_complete_ = false;
    }
}

void PlnConverter::FeedKeyValueLine(std::string_view line, std::string& out) {
    constexpr std::string_view kDeparture = "departure_id=";
    if (const size_t at = line.find(kDeparture); at != std::string_view::npos) {
        departure_ident_.clear();
        for (char ch : Slice(line, at + kDeparture.size(), 4)) {
            if (ch != ' ' && ch != ',') departure_ident_ += ch;
        }
    }
    constexpr std::string_view kDestination = "destination_id=";
    if (const size_t at = line.find(kDestination); at != std::string_view::npos) {
        const std::string_view rest = line.substr(at + kDestination.size());
        destination_ident_ = TrimBlanks(rest.substr(0, rest.find(',')));
    }
    if (Contains(line, "waypoint.0")) {
        std::string rest;
        for (char ch : Slice(line, 11, line.size())) {
            if (ch != ' ') rest += ch;
        }
        layout_b_ = rest.compare(0, departure_ident_.size(), departure_ident_) != 0;
    }
    const size_t wpt = line.find("waypoint.");
    if (wpt == std::string_view::npos) return;
    // The lines are numbered 0, 1, 2...: a gap or a repeat means lines lost or doubled.
    size_t digit = wpt + 9;
    int32_t number = 0;
    for (; digit < line.size() && digit < wpt + 13 &&
           std::isdigit(static_cast<unsigned char>(line[digit]));
         ++digit) {
        number = number * 10 + (line[digit] - '0');
    }
    if (digit == wpt + 9 || number != next_waypoint_number_) {
        Refuse("its waypoint lines are not numbered 0, 1, 2... in order");
        return;
    }
    ++next_waypoint_number_;

    const size_t equals = line.find('=', wpt);
    std::string_view fields =
        equals != std::string_view::npos ? line.substr(equals + 1) : Slice(line, 11, line.size());
    // A waypoint line gives its position: one without it would drop the waypoint unseen, and
    // the route would fly past it.
    constexpr const char* kNoPosition = "a waypoint without a position";
    size_t comma = fields.find(',');
    if (comma == std::string_view::npos) return Refuse(kNoPosition);
    std::string_view ident = fields.substr(0, comma);
    fields.remove_prefix(comma + 1);
    if (layout_b_) {
        comma = fields.find(',');
        if (comma == std::string_view::npos) return Refuse(kNoPosition);
        ident = fields.substr(0, comma);
        fields.remove_prefix(comma + 1);
    }

    const char* kind = "INT";
    while (!fields.empty()) {
        comma = fields.find(',');
        const bool has_comma = comma != std::string_view::npos;
        const std::string_view field = has_comma ? fields.substr(0, comma) : fields;
        fields = has_comma ? fields.substr(comma + 1) : std::string_view();

        std::string_view token = TrimBlanks(field);
        token = token.substr(0, token.find_first_of(" \t"));
        if (token.size() == 1) {
            const char letter =
                static_cast<char>(std::toupper(static_cast<unsigned char>(token[0])));
            if (letter == 'A') kind = "APT";
            if (letter == 'V') kind = "VOR";
            if (letter == 'N') kind = "NDB";
        }
        if (!token.empty() && token.back() == '*') {
            if (!has_comma) return Refuse(kNoPosition);
            const size_t lon_end = fields.find(',');
            const std::string_view lon_field = fields.substr(0, lon_end);
            double wpt_lat = 0.0, wpt_lon = 0.0;
            if (!ReadKeyValuePosition(field, wpt_lat) ||
                !ReadKeyValuePosition(lon_field, wpt_lon)) {
                Refuse("a waypoint position that is no position");
                return;
            }
            WriteWaypoint(TrimBlanks(ident), wpt_lat, wpt_lon, kind, out);
            return;
        }
    }
    Refuse(kNoPosition);
}

void PlnConverter::Refuse(const char* why) {
    if (ok_) fault_ = why;
    ok_ = false;
}

bool PlnConverter::Finish(bool last_line_ended) {
    if (!ok_) return false;
    // The simulator writes the departure and the destination as waypoints of their own: a plan
    // of fewer was cut before them, or laid out in a way this converter does not read, and
    // would replace the route with an empty one.
    if (wpt_open_) {
        Refuse("a waypoint that never closes");
        return false;
    }
    if (waypoints_ < 2) {
        Refuse("fewer than two waypoints");
        return false;
    }
    if (xml_ ? !xml_closed_ : !last_line_ended) {
        Refuse("cut short");
        return false;
    }
    // A plan cut after a whole waypoint line ends in a line break too: only its destination
    // tells that waypoints are missing.
    if (!xml_ && !destination_ident_.empty() && last_ident_ != destination_ident_) {
        Refuse("its last waypoint is not its destination");
        return false;
    }
    return true;
}

bool ConvertSimFlightPlan(const char* name, std::string& out, const char** why) {
    const std::string_view given(name ? name : "");
    out.clear();
    *why = "a name no route file may carry";
    if (!IsRouteFileName(given)) return false;
    *why = "does not open";
    std::FILE* plan = platform::OpenFile(RouteFilePath(given), "r");
    if (!plan) return false;

    PlnConverter converter;
    out = "[FlightPlan]\n";
    char buffer[kPlnLinePiece + 1];
    TextLinePiece piece;
    std::string line;
    bool nul_seen = false, last_line_ended = false, too_long = false;
    // The log names the first fault found, in the order of the file.
    const char* first_fault = nullptr;
    while (!too_long && ReadTextLinePiece(plan, buffer, sizeof buffer, &piece)) {
        if (piece.holds_nul && !nul_seen && converter.ok()) first_fault = "a line holds a NUL byte";
        nul_seen = nul_seen || piece.holds_nul;
        last_line_ended = piece.ends_line;
        line.append(buffer, piece.length);
        if (line.size() > kPlnLineMax) {
            if (!first_fault && converter.ok())
                first_fault = "a line longer than 1048576 characters";
            too_long = true;
            break;
        }
        if (!piece.ends_line) continue;  // the rest of the line follows
        converter.FeedLine(line, out);
        line.clear();
    }
    if (!too_long && !line.empty()) converter.FeedLine(line, out);  // the last line, unended
    const bool read_error = std::ferror(plan) != 0;
    std::fclose(plan);
    if (read_error && !first_fault && converter.ok()) first_fault = "a read error";
    const bool whole = !too_long && converter.Finish(last_line_ended);
    *why = first_fault ? first_fault : converter.fault();
    return !read_error && !nul_seen && !too_long && whole;
}

int32_t WriteScratchRoute(const std::string& out) {
    // No reader takes a stale or half-written scratch route.
    const std::string path = RouteFilePath(kScratchRouteName);
    const std::string scratch = SaveScratchPath(path, ".tmp");  // its own, as a save's
    std::FILE* file = platform::OpenFile(scratch, "w");
    if (!file) return kImportFailed;
    bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // The scratch route is made anew from the plan at every look: no need to wait for the disk.
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (!ok || !platform::MoveFileOver(scratch, path)) {
        platform::RemoveFile(scratch);
        return kImportFailed;
    }
    return 0;
}

int32_t ImportSimFlightPlan(const char* name) {
    std::string out;
    const char* why = nullptr;
    if (!ConvertSimFlightPlan(name, out, &why)) return kImportFailed;
    return WriteScratchRoute(out);
}

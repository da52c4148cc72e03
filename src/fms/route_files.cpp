#include "fms/route_files.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "fms/plan_edits.h"
#include "fms/pln_import.h"
#include "fms/route_state.h"
#include "frame/driver_state.h"
#include "frame/file_names.h"
#include "frame/gnlu_state.h"
#include "frame/key_value_line.h"
#include "frame/module_entry.h"
#include "frame/text_numbers.h"
#include "navdb/airport_procedures.h"
#include "navdb/nav_records.h"
#include "navdb/waypoint_lookup.h"
#include "platform/fs.h"

int32_t route_cruise_alt = 0;
double route_fuel = 0.0, route_resv_fuel = 0.0;
int32_t loaded_route_pending = 0;

namespace {

// Scratch storage of the readers: a file is taken whole before the route changes.
FlightPlanBuffer route_read_legs;

// The largest values the key lines can mean: feet, and pounds (far beyond any tank).
constexpr double kCruiseAltMax = 60000.0;
constexpr double kFuelMax = 1.0e6;
constexpr double kProcedureSpeedMax = 999.0;  // knots

// The kinds the writer and the .PLN import write.
bool IsKnownLegKind(std::string_view kind) {
    return kind == "APT" || kind == "VOR" || kind == "NDB" || kind == "INT" || kind == "WPT";
}

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void Refuse(RouteFileContents& c, const char* why) {
    if (!c.malformed) c.fault = why;
    c.malformed = true;
}

// The refusals the log has named, by file and reason: the listing reads every file at each look
// at it, and a file is named once. Bounded: past it the log names no more.
constexpr size_t kRefusedRoutesLogged = 1024;
std::vector<std::string> refused_routes_logged;

// The writer's first line: the mark alone (files written before it named their legs), or the
// mark with the number of legs, "; ZVBae146 route, 12 legs".
void ReadRouteFileMark(RouteFileContents& c, std::string_view text) {
    if (text.substr(0, kRouteFileMark.size()) != kRouteFileMark) return;
    std::string_view rest = text.substr(kRouteFileMark.size());
    if (rest.empty()) {
        c.marked = true;
        return;
    }
    constexpr std::string_view kCountOpen = ", ", kCountClose = " legs";
    if (rest.substr(0, kCountOpen.size()) != kCountOpen || rest.size() <= kCountClose.size() ||
        rest.substr(rest.size() - kCountClose.size()) != kCountClose) {
        return;
    }
    rest = rest.substr(kCountOpen.size(), rest.size() - kCountOpen.size() - kCountClose.size());
    if (rest.empty() || rest.size() > 4) return;
    int32_t legs = 0;
    for (char ch : rest) {
        if (!std::isdigit(static_cast<unsigned char>(ch))) return;
        legs = legs * 10 + (ch - '0');
    }
    c.marked = true;
    c.legs_named = legs;
}

// Up to `max` runs of characters other than blanks; returns how many were found.
int32_t SplitTokens(std::string_view line, std::string_view* tokens, int32_t max) {
    int32_t n = 0;
    size_t i = 0;
    while (n < max) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i >= line.size()) break;
        const size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        tokens[n++] = line.substr(start, i - start);
    }
    return n;
}

// A decimal number as the writer writes it: [sign] digits [. digits], or a fraction ".5".
bool IsPlainNumber(std::string_view token) {
    size_t i = 0;
    if (i < token.size() && (token[i] == '-' || token[i] == '+')) ++i;
    size_t digits = 0;
    bool point = false;
    for (; i < token.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(token[i]))) {
            ++digits;
        } else if (token[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits > 0 && digits <= 24;
}

double NumberOf(std::string_view token) {
    char buffer[32];
    const size_t n = token.size() < sizeof buffer - 1 ? token.size() : sizeof buffer - 1;
    if (n) std::memcpy(buffer, token.data(), n);  // an absent value is an empty token
    buffer[n] = '\0';
    return ReadLeadingNumber(buffer);
}

int32_t IntegerOf(std::string_view token) {
    char buffer[32];
    const size_t n = token.size() < sizeof buffer - 1 ? token.size() : sizeof buffer - 1;
    if (n) std::memcpy(buffer, token.data(), n);  // an absent value is an empty token
    buffer[n] = '\0';
    return ReadLeadingInteger(buffer);
}

// The procedure line after a leg: "key=value" tokens after kRouteLegMark into the leg just read.
// A number beyond what its field holds leaves the field without a value, as a panel state's leg
// does; a value that is no number, or a tag or role the leg cannot hold, is false.
bool ReadProcedureLegLine(std::string_view rest, FlightPlanLeg& leg) {
    std::string_view tokens[16];
    const int32_t count = SplitTokens(rest, tokens, 16);
    for (int32_t n = 0; n < count; ++n) {
        const size_t equals = tokens[n].find('=');
        if (equals == std::string_view::npos) return false;
        const std::string_view key = tokens[n].substr(0, equals);
        const std::string_view value = tokens[n].substr(equals + 1);
        const auto number = [&](double lo, double hi, double fallback, double& to) {
            if (!IsPlainNumber(value)) return false;
            const double v = NumberOf(value);
            to = v >= lo && v <= hi ? v : fallback;
            return true;
        };
        const auto whole = [&](int32_t hi, int32_t& to) {
            double v = 0.0;
            if (!number(0.0, hi, 0.0, v)) return false;
            to = static_cast<int32_t>(std::trunc(v));
            return true;
        };
        bool ok = true;
        if (key == "proc") {
            ok = !value.empty() && LegProc::Fits(value);
            if (ok) leg.proc = value;
        } else if (key == "alt") {
            ok = number(kNoValue, kCruiseAltMax, kNoValue, leg.alt);
        } else if (key == "restr") {
            ok = whole(3, leg.restr);
        } else if (key == "alt_qual") {
            ok = whole(2, leg.alt_qual);
        } else if (key == "ias") {
            ok = number(kNoValue, kProcedureSpeedMax, kNoValue, leg.ias);
        } else if (key == "crs") {
            ok = number(kNoValue, 360.0, kCourseUnset, leg.crs);
        } else if (key == "flyover") {
            ok = whole(1, leg.flyover);
        } else if (key == "fix_role") {
            ok = LegFixRole::Fits(value);
            if (ok) leg.fix_role = value;
        }
        // Any other key is a later writer's: passed over.
        if (!ok) return false;
    }
    return true;
}

// Key lines: the first two tokens once every "=" is a blank. True when the line named a key.
bool ApplyKeyLine(RouteFileContents& c, std::string_view line) {
    char buffer[kRouteLinePiece + 2];
    const size_t n = line.size() < sizeof buffer - 1 ? line.size() : sizeof buffer - 1;
    for (size_t i = 0; i < n; ++i) buffer[i] = line[i] == '=' ? ' ' : line[i];
    std::string_view tokens[2];
    if (SplitTokens(std::string_view(buffer, n), tokens, 2) < 1) return false;
    const std::string_view key = tokens[0];
    const std::string_view value = tokens[1];
    const bool cruise = EqualsNoCase(key, "CruiseAlt");
    if (!cruise && !EqualsNoCase(key, "TripFuel") && !EqualsNoCase(key, "ResvFuel") &&
        !EqualsNoCase(key, "Fuel")) {
        return false;
    }
    // A value the key cannot mean refuses the file: a cut "CruiseAlt=24" is caught by its
    // missing line end, "Fuel=-1e308" here.
    const double number = NumberOf(value);
    if (!IsPlainNumber(value) || number < 0.0 || number > (cruise ? kCruiseAltMax : kFuelMax)) {
        Refuse(c, "a key line with a value its key cannot mean");
        return true;
    }
    if (cruise) {
        c.cruise_alt = IntegerOf(value);
    } else if (EqualsNoCase(key, "TripFuel")) {
        c.fuel += number;
    } else if (EqualsNoCase(key, "ResvFuel")) {
        c.resv_fuel = number;
        c.fuel += c.resv_fuel;
    } else {
        c.fuel = number;
    }
    return true;
}

// A leg of a route file still without a frequency takes it, and a kind when it has none, from
// the navaid of its ident near its latitude.
void ResolveLegKind(FlightPlanLeg& leg) {
    if (!leg.freq.empty() || leg.type == "APT") return;
    const int32_t n = FindNavaidByIdent(leg.ident.c_str(), leg.type.c_str(), leg.lat, leg.lon);
    if (n <= 0 || n > navaid_count) return;
    const NavDbRecord& navaid = NavDbNavaids(n);
    leg.freq = navaid.info.view();
    if (leg.type == "INT" || leg.type.empty()) leg.type = navaid.kind.view();
    if (leg.type == "V") leg.type = "VOR";
    if (leg.type == "N") leg.type = "NDB";
}

// The fields the readers write into a plan's leg; `rwy` and `mach` stay as they were.
void StoreReadLeg(FlightPlanLeg& to, const FlightPlanLeg& from) {
    const LegRunway rwy = to.rwy;
    CopyLegFields(to, from);
    to.rwy = rwy;
}

// Reads the route file `name` whole into `contents`; false, with `contents.fault` saying why,
// when it is refused.
bool ReadRouteFileContents(const char* name, RouteFileContents& contents) {
    const std::string_view given(name ? name : "");
    BeginRouteRead(contents, route_read_legs);
    if (!IsRouteFileName(given)) {
        Refuse(contents, "a name no route file may carry");
        return false;
    }
    // A simulator plan is told by its extension: "A.PLN.RTE" is a route file.
    if (HasExtension(given, ".PLN")) {
        std::string upper(given);
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        std::string text;
        const char* why = nullptr;
        if (!ConvertSimFlightPlan(upper.c_str(), text, &why)) {
            Refuse(contents, why);
            return false;
        }
        // The copy beside the plan is for the pilot's eyes: the route is read from the text,
        // so a plan in a folder that cannot be written (protected, or a full disk) loads too.
        WriteScratchRoute(text);
        ReadRouteText(contents, text);
        return !contents.malformed;
    }
    std::FILE* file = platform::OpenFile(RouteFilePath(given), "r");
    if (!file) {
        Refuse(contents, kRouteNotOpenFault);
        return false;
    }
    ReadRouteStream(contents, file);
    std::fclose(file);
    return !contents.malformed;
}

// Reads the route file for a reader; a refusal is named in the log, as nothing on the screens
// says why a route is not listed or not loaded.
bool OpenRouteForReading(const char* name, RouteFileContents& contents) {
    if (ReadRouteFileContents(name, contents)) return true;
    LogRefusedRouteFile(name ? name : "", contents.fault);
    return false;
}

// The route state after a load, from the state and the file's cruise altitude. Over an active
// route the file is a modification of it, whatever its cruise altitude: the active route and its
// leg stay as they are until EXEC or ERASE.
void StepRouteStateAfterLoad() {
    const int32_t state = fms_fpln_active;
    if (state == kRouteActive || state == kRouteModPending) {
        PendRouteInPlaceOfActive();
        return;
    }
    if (state == kRouteNone) {
        if (route_cruise_alt > 1000) fms_fpln_active = kRouteEntering;
        StepRouteState();
        stpos = 1;
    } else if (route_cruise_alt < 1000) {
        fms_fpln_active = kRouteNone;
        StepRouteState();
        stpos = 1;
    } else if (state == kRouteEntering) {
        StepRouteState();
        stpos = 1;
    }
}

// One token of a leg line: a run of printable characters without blanks; a token that may be
// absent is empty.
bool IsOneToken(std::string_view text) {
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c <= ' ' || c == 0x7F) return false;
    }
    return true;
}

// The ident a leg of FlightPlan is written under: a runway at an end of the route stands for its
// airport there.
std::string_view WrittenIdent(const FlightPlanLeg& leg, int32_t i, int32_t last, double& lat,
                              double& lon) {
    lat = leg.lat;
    lon = leg.lon;
    const SelectionText* airport = i == 0 ? &DepAptId : i == last ? &DestAptId : nullptr;
    if (airport && leg.type == "APT" && RunwayLegAirportPosition(leg, airport->view(), lat, lon)) {
        return airport->view();
    }
    return leg.ident.view();
}

// Why a leg of FlightPlan cannot be written as a leg line the reader reads back (an ident with a
// blank or a tab, an empty one, one the reader takes for a comment; other fields with blanks), or
// null when every leg can. The GPS uplink takes the host's idents as they come.
const char* LegRouteCannotCarry() {
    const int32_t last = fpln_last < kPlanMaxIndex ? fpln_last : kPlanMaxIndex;
    for (int32_t i = 0; i <= last; ++i) {
        const FlightPlanLeg& leg = FlightPlan[i];
        double lat = 0.0, lon = 0.0;
        const std::string_view ident = WrittenIdent(leg, i, last, lat, lon);
        if (ident.empty()) return "a leg without an ident";
        if (!IsOneToken(ident)) return "a leg ident with a blank, a tab or a control character";
        if (ident[0] == ';') return "a leg ident starting with \";\" (a comment to the reader)";
        if (!IsOneToken(leg.freq.view()) || !IsOneToken(leg.airway.view()) ||
            !IsOneToken(leg.proc.view())) {
            return "a leg frequency, airway or procedure with a blank";
        }
    }
    return nullptr;
}

// What a procedure's leg holds beyond its leg line, on the line after it. A number that is no
// finite number, or a role that is no token, is left out (the reader leaves that field empty).
bool WriteProcedureLegLine(std::FILE* file, const FlightPlanLeg& leg) {
    std::string line(kRouteLegMark);
    line += " proc=";
    line += leg.proc.view();
    char text[48];
    for (const auto& [key, value] :
         {std::pair<const char*, double>{"alt", leg.alt}, {"ias", leg.ias}, {"crs", leg.crs}}) {
        if (!std::isfinite(value) || std::fabs(value) >= 1.0e9) continue;
        std::snprintf(text, sizeof text, " %s=%.2f", key, value);
        line += text;
    }
    std::snprintf(text, sizeof text, " restr=%d alt_qual=%d flyover=%d", leg.restr, leg.alt_qual,
                  leg.flyover);
    line += text;
    if (!leg.fix_role.empty() && IsOneToken(leg.fix_role.view())) {
        line += " fix_role=";
        line += leg.fix_role.view();
    }
    line += '\n';
    return std::fputs(line.c_str(), file) >= 0;
}

void LogUnsavedRouteFile(std::string_view name, const char* why) {
    if (!log_file) return;
    std::fprintf(log_file, "Route file %.*s not saved: %s\n", static_cast<int>(name.size()),
                 name.data(), why);
    std::fflush(log_file);
}

void EmptyModPlanForNextFpl() {
    const int32_t last = mod_fpln_last < kPlanMaxIndex ? mod_fpln_last : kPlanMaxIndex;
    for (int32_t i = 0; i <= last; ++i) {
        FlightPlanLeg& leg = ModFlightPlan[i];
        leg.type.clear();
        leg.freq.clear();
        leg.fix_role.clear();
        leg.proc.clear();
        leg.airway.clear();
    }
    mod_fpln_last = -1;
    KeepBodInPlan(PlanId::Mod);
    FlightPlanLeg& origin = ModFlightPlan[0];
    MakePlaceholderLeg(origin, kEndOfRouteIdent);
    origin.rwy.clear();
    ModFlightPlan[1].ident.clear();
    mod_stpos = 0;
}

}  // namespace

bool IsRouteFileName(std::string_view name) {
    const bool route = HasExtension(name, ".RTE") || HasExtension(name, ".PLN");
    return route && name.size() > 4 && IsSafeFileName(name);
}

bool IsRouteSaveName(std::string_view name) {
    // The import rewrites the scratch route at every look at a .PLN: a route saved under its
    // name would be lost, and the listing hides that name anyway.
    if (EqualsNoCase(name, kScratchRouteName)) return false;
    return HasExtension(name, ".RTE") && name.size() > 4 && IsSafeFileName(name);
}

std::string RouteFilePath(std::string_view name) {
    std::string path(sim_root_folder);
    path += kRouteFolder;
    path += name;
    return path;
}

void BeginRouteRead(RouteFileContents& contents, FlightPlanBuffer& legs) {
    contents = RouteFileContents();
    contents.legs = &legs;
}

void LogRefusedRouteFile(std::string_view name, const char* why) {
    if (!log_file || refused_routes_logged.size() >= kRefusedRoutesLogged) return;
    std::string entry(name);
    entry += '\n';
    entry += why ? why : "";
    if (std::find(refused_routes_logged.begin(), refused_routes_logged.end(), entry) !=
        refused_routes_logged.end()) {
        return;
    }
    refused_routes_logged.push_back(entry);
    std::fprintf(log_file, "Route file %.*s refused: %s\n", static_cast<int>(name.size()),
                 name.data(), why ? why : "");
    std::fflush(log_file);
}

void ForgetRefusedRouteFiles() { refused_routes_logged.clear(); }

bool ReadRouteLine(RouteFileContents& c, std::string_view line) {
    if (c.malformed || !c.legs) return false;
    // An editor's byte-order mark before the first line is no part of it.
    if (!c.first_line_read && line.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) {
        line.remove_prefix(kUtf8ByteOrderMark.size());
    }
    const bool first_line = !c.first_line_read;
    c.first_line_read = true;
    c.line_ended = !line.empty() && line.back() == '\n';
    std::string_view text = line;
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (first_line) ReadRouteFileMark(c, text);
    if (c.marked && text == kRouteEndMark) {
        c.end_seen = true;
        return true;
    }
    // A NUL byte has no place in the text: what follows it would be lost unseen.
    if (line.find('\0') != std::string_view::npos) {
        Refuse(c, "a line holds a NUL byte");
        return false;
    }
    std::string_view tokens[7];
    const int32_t count = SplitTokens(line, tokens, 7);
    if (count == 0) return true;  // a blank line means nothing
    if (text.substr(0, kRouteLegMark.size()) == kRouteLegMark &&
        (text.size() == kRouteLegMark.size() || IsBlank(text[kRouteLegMark.size()]))) {
        // A procedure line belongs to the leg line just before it.
        if (c.end_seen || !c.header_seen || c.last < 0) {
            Refuse(c, "a procedure line without its leg");
            return false;
        }
        FlightPlanLeg& leg = (*c.legs)[c.last];
        if (IsPlaceholderLeg(leg) ||
            !ReadProcedureLegLine(text.substr(kRouteLegMark.size()), leg)) {
            Refuse(c, "a procedure line the format cannot mean");
            return false;
        }
        return true;
    }
    if (tokens[0][0] == ';') return true;
    if (c.end_seen) {
        Refuse(c, "a line after its end");
        return false;
    }

    const bool key_line = ApplyKeyLine(c, line);
    if (c.malformed) return false;

    if (!c.header_seen) {
        if (EqualsNoCase(tokens[0], "[FlightPlan]")) {
            // The header stands alone: a leg run onto its line (a line break lost) would be
            // dropped without a word.
            if (count > 1) {
                Refuse(c, "a [FlightPlan] line with more on it");
                return false;
            }
            c.header_seen = true;
        }
        return true;
    }
    // A key line of too few tokens to be a leg is only a key line.
    if (count < 4 && key_line) return true;

    // Within the section every other line is a leg, whole: ident, position, kind at least.
    const std::string_view freq = tokens[4] == "---" ? std::string_view() : tokens[4];
    if (count < 4 || !IsPlainNumber(tokens[1]) || !IsPlainNumber(tokens[2]) ||
        !LegIdent::Fits(tokens[0]) || !IsKnownLegKind(tokens[3]) || !LegFreq::Fits(freq) ||
        !LegAirway::Fits(tokens[5]) || !LegProc::Fits(tokens[6])) {
        Refuse(c, "a line that is no leg of a route");
        return false;
    }
    const double leg_lat = NumberOf(tokens[1]);
    const double leg_lon = NumberOf(tokens[2]);
    if (!(std::fabs(leg_lat) <= 90.0) || !(std::fabs(leg_lon) <= 180.0)) {
        Refuse(c, "a leg off the globe");
        return false;
    }

    if (c.last >= mod_fpln_capacity) {
        c.too_long = true;
        static_assert(kPlanLegCount == 201, "the refusal names the legs a route holds");
        Refuse(c, "more than 201 legs");
        return false;
    }
    ++c.last;
    FlightPlanLeg& leg = (*c.legs)[c.last];
    MakePlaceholderLeg(leg, "");
    leg.ident = tokens[0];
    leg.lat = leg_lat;
    leg.lon = leg_lon;
    leg.type = tokens[3];
    leg.freq = freq;
    leg.proc = tokens[6];
    leg.airway = tokens[5];
    // A gap comes back a gap, not a waypoint at 0 N 0 E.
    if (IsPlaceholderLeg(leg)) {
        RestorePlaceholderLeg(leg);
    } else {
        ResolveLegKind(leg);
    }
    return true;
}

void FinishRouteRead(RouteFileContents& c) {
    if (c.malformed) return;
    // Every file the writer makes starts its section and ends its last line: a file without
    // either is not a whole route (cut short, or not a route file at all).
    if (!c.header_seen) {
        Refuse(c, "no [FlightPlan] line");
    } else if (!c.line_ended) {
        Refuse(c, "cut short (its last line has no line break)");
    } else if (c.marked && !c.end_seen) {
        Refuse(c, "cut short (no end line)");
    } else if (c.legs_named >= 0 && c.legs_named != c.last + 1) {
        // A leg line run onto another, or turned into a comment, by one damaged byte.
        Refuse(c, kRouteLegCountFault);
    } else if (c.last < 0) {
        // The writer writes the header alone for an empty route, which is nothing to load.
        Refuse(c, "no leg");
    } else if (c.last < 1) {
        // An origin alone is no route to fly, and no listing offers it: loading refuses it too,
        // so that what loads and what is listed are the same files.
        Refuse(c, "one leg, no destination");
    }
}

void ReadRouteText(RouteFileContents& contents, std::string_view text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end + 1;
        if (!ReadRouteLine(contents, text.substr(start, end - start))) break;
        start = end;
    }
    FinishRouteRead(contents);
}

void ReadRouteStream(RouteFileContents& contents, std::FILE* file) {
    // One line is one line: a comment longer than a leg line is a comment, not a comment and a
    // line that is no leg.
    std::string line;
    for (;;) {
        line.clear();
        bool nul_dropped = false;
        int c = std::getc(file);
        for (; c != EOF && c != '\n'; c = std::getc(file)) {
            if (line.size() < kRouteLineKept) {
                line.push_back(static_cast<char>(c));
            } else if (c == '\0') {
                nul_dropped = true;
            }
        }
        if (c == '\n') line.push_back('\n');
        if (line.empty()) break;
        if (nul_dropped) {
            Refuse(contents, "a line holds a NUL byte");
            break;
        }
        if (!ReadRouteLine(contents, line) || c == EOF) break;
    }
    // A read that failed ends the text early: that is the fault, not the end it seems to have.
    if (std::ferror(file) != 0) Refuse(contents, "a read error");
    FinishRouteRead(contents);
}

void PendRouteInPlaceOfActive() {
    if (fms_fpln_active == kRouteActive) StepRouteState();
    loaded_route_pending = 1;
    // A direct-to the replaced change armed is no part of the loaded route.
    direct_from_id.clear();
    mod_saved_stpos = 1;
}

bool LoadRouteFile(const char* name) {
    const std::string_view given(name ? name : "");
    if (given == kNextFplName) {
        gnsxls_plan_pending = 0;
        route_cruise_alt = 0;
        route_resv_fuel = 0.0;
        EmptyModPlanForNextFpl();
        return true;
    }

    RouteFileContents contents;
    if (!OpenRouteForReading(name, contents)) return false;
    // A route loaded in place of the GNS-XLS's list plan is no longer that plan (the GNS-XLS
    // marks its own load afterwards), and the GNS-XLS's pages of that plan let it go.
    if (gnsxls_plan_pending == 1) route_clear_peer_steps.gnsxls_let_go_plan_pages();
    gnsxls_plan_pending = 0;

    // The file is sound. A route being entered makes way for it; an active route is flown on
    // until EXEC takes the file's route over, and ERASE gives it back as it was.
    const bool over_active = fms_fpln_active == kRouteActive || fms_fpln_active == kRouteModPending;
    if (!over_active) ClearFlightPlan();
    loaded_route_pending = over_active ? 1 : 0;
    direct_from_id.clear();  // nor one armed for the change the file replaces
    route_cruise_alt = contents.cruise_alt;
    route_fuel = contents.fuel;
    route_resv_fuel = contents.resv_fuel;
    for (int32_t i = 0; i <= contents.last; ++i) StoreReadLeg(ModFlightPlan[i], route_read_legs[i]);
    mod_fpln_last = contents.last;
    KeepBodInPlan(PlanId::Mod);
    if (contents.last >= 1) mod_stpos = 1;

    StepRouteStateAfterLoad();
    // The modified route is listed from its own first leg, not from the active route's.
    if (contents.header_seen) mod_saved_stpos = 1;

    if (mod_fpln_last > 0) {
        FlightPlanLeg& origin = ModFlightPlan[0];
        if (origin.type == "APT") {
            origin_ident = origin.ident.view();
            TmpDepAptId = origin.ident.view();
            // The file names no runway: one the leg still held was the replaced route's, which
            // activation would take as this airport's departure runway.
            origin.rwy.clear();
            // The active route's airports stay its own until EXEC takes the pending ones over.
            if (!over_active) DepAptId = origin.ident.view();
            SidId = kUnsetText;
            SidTransId = kUnsetText;
            DepAptRwyId = kUnsetText;
            LoadAirportProcedures(origin_ident.c_str(), 1);
            TmpSidId = kUnsetText;
            TmpSidTransId = kUnsetText;
            TmpDepAptRwyId = kUnsetText;
        }
        FlightPlanLeg& dest = ModFlightPlan[mod_fpln_last];
        if (dest.type == "APT") {
            dest_ident = dest.ident.view();
            TmpDestAptId = dest.ident.view();
            dest.rwy.clear();  // as the origin's
            if (!over_active) DestAptId = dest.ident.view();
            for (SelectionText* text : {&StarId, &StarTransId, &arr_rwy_ident, &TmpStarId,
                                        &TmpStarTransId, &TmpArrRwyId}) {
                *text = kUnsetText;
            }
            LoadAirportProcedures(dest_ident.c_str(), 2);
            TakeRouteApproachFromLegs(ModFlightPlan, mod_fpln_last);
            ModFlightPlan[mod_fpln_last].alt = ReadLeadingNumber(apt_elev_text.c_str());
        }
    }
    return true;
}

const char* RouteFileFault(const char* name) {
    RouteFileContents contents;
    return ReadRouteFileContents(name, contents) ? nullptr : contents.fault;
}

bool LoadRoutePreview(const char* name) {
    RouteFileContents contents;
    if (!OpenRouteForReading(name, contents) || contents.last < 0) {
        preview_fpln_last = -1;
        return false;
    }
    for (int32_t i = 0; i <= contents.last; ++i) {
        StoreReadLeg(PreviewFlightPlan[i], route_read_legs[i]);
    }
    preview_fpln_last = contents.last;
    return true;
}

bool RouteFileExists(std::string_view name) {
    for (const std::string& entry : platform::ListDirectory(RouteFilePath(""))) {
        if (EqualsNoCase(entry, name)) return true;
    }
    return false;
}

RouteSaveResult SaveRouteFile(const char* name, RouteSaveOver over) {
    const std::string_view given(name ? name : "");
    if (!IsRouteSaveName(given)) return RouteSaveResult::kNameRefused;
    if (over == RouteSaveOver::kKeep && RouteFileExists(given)) return RouteSaveResult::kNameTaken;
    // A leg the reader would not read back as it was written is refused before anything is
    // written: the file would be refused at every load, or load without that leg.
    if (const char* why = LegRouteCannotCarry()) {
        LogUnsavedRouteFile(given, why);
        return RouteSaveResult::kLegRefused;
    }

    const std::string path = RouteFilePath(given);
    // A scratch file of this save's own: another simulator saving the same name at once writes
    // its own, and neither moves the other's half-written file into place.
    const std::string scratch = SaveScratchPath(path, ".tmp");
    std::FILE* file = platform::OpenFile(scratch, "w");
    if (!file) {
        LogUnsavedRouteFile(given, WhyFileNotCreated(RouteFilePath("")).c_str());
        return RouteSaveResult::kWriteFailed;
    }

    const int32_t last = fpln_last < kPlanMaxIndex ? fpln_last : kPlanMaxIndex;
    std::string mark(kRouteFileMark);
    mark += ", " + std::to_string(last + 1) + " legs\n[FlightPlan]\n";
    bool ok = std::fputs(mark.c_str(), file) >= 0;
    for (int32_t i = 0; i <= last && ok; ++i) {
        FlightPlanLeg& leg = FlightPlan[i];
        const char* freq = leg.freq.empty() ? "---" : leg.freq.c_str();
        const char* proc = leg.airway.empty() ? "" : leg.proc.c_str();
        // A gap keeps its own kind in the route; the file carries it as a "WPT", which every
        // reader takes and the reader here makes a gap again.
        const bool gap = IsPlaceholderLeg(leg);
        if (!gap &&
            !(leg.type == "APT" || leg.type == "VOR" || leg.type == "NDB" || leg.type == "INT")) {
            leg.type = "WPT";
        }
        const char* type = gap ? "WPT" : leg.type.c_str();
        // A runway that a departure or an approach made an end of the route stands there for its
        // airport: the file holds no runway, and its readers take the end legs for the route's
        // airports (to name it in the list, and to load their procedures again).
        double lat = 0.0, lon = 0.0;
        const std::string ident(WrittenIdent(leg, i, last, lat, lon));
        ok = std::fprintf(file, "%-16s %-2.5f  %-3.5f  %-3s %-6s %-7s %-s\n", ident.c_str(), lat,
                          lon, type, freq, leg.airway.c_str(), proc) > 0;
        if (ok && !gap && !leg.proc.empty()) ok = WriteProcedureLegLine(file, leg);
    }
    const std::string end = std::string(kRouteEndMark) + "\n";
    ok = ok && std::fputs(end.c_str(), file) >= 0;
    ok = platform::CloseFileDurably(file) && ok;
    if (!ok || !platform::MoveFileOver(scratch, path)) {
        platform::RemoveFile(scratch);
        LogUnsavedRouteFile(given, "writing it failed");
        return RouteSaveResult::kWriteFailed;
    }
    return RouteSaveResult::kSaved;
}

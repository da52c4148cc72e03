// The simulator's own flight plans (".PLN", in the XML form or the older key=value form) turned
// into the scratch route file "temp.rte" of the route folder, which the route readers then read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int32_t kImportFailed = -99;

// Converts the plan `name` of the route folder into "temp.rte". 0 after converting; -99 when the
// plan does not open, "temp.rte" cannot be written, a waypoint the converter recognises has no
// usable ident, a line holds a NUL byte, the plan is not whole, or it gives fewer than two
// waypoints (no departure and destination: the readers would otherwise load a stale, a broken,
// a cut or an empty route). Every waypoint is written: a plan longer than a route is refused by
// the route reader.
int32_t ImportSimFlightPlan(const char* name);

// Unsigned degrees from the normalised texts "N47:26:56" and "W122:18:33" (hemisphere letter,
// degrees, ":", minutes, ":", seconds); the caller applies the hemisphere.
void ParsePlnCoordinate(std::string_view lat_text, std::string_view lon_text, double& lat,
                        double& lon);

// The converter line by line, apart from the files so that it can be tested and fuzzed with text.
class PlnConverter {
public:
    // Takes one line of the plan (its newline removed or not); output lines go to `out`.
    void FeedLine(std::string_view line, std::string& out);
    // False once a recognised waypoint had an ident the route format cannot carry, or a
    // key=value waypoint line was out of its place in the numbering.
    bool ok() const { return ok_; }
    // After the last line: whether the plan was whole. It must have given two waypoints at
    // least (its departure and destination); an XML plan must have closed its flight plan
    // element; a key=value plan must end its last line, its waypoint lines numbered from 0
    // without a gap. `last_line_ended`: the file's last line ended with its line break.
    bool Finish(bool last_line_ended);

private:
    void FeedXmlLine(std::string_view line, std::string& out);
    void FeedKeyValueLine(std::string_view line, std::string& out);
    void WriteWaypoint(std::string_view ident, double lat, double lon, const char* kind,
                       std::string& out);

    bool xml_ = false;
    bool ok_ = true;
    int32_t waypoints_ = 0;  // lines written
    // XML form: the waypoint open between its start and end tags.
    bool wpt_open_ = false;
    bool wpt_complete_ = false;
    std::string wpt_ident_, wpt_type_, wpt_lat_, wpt_lon_;
    bool xml_closed_ = false;
    // Key=value form.
    std::string departure_ident_;
    bool layout_b_ = false;
    int32_t next_waypoint_number_ = 0;
};

// The XML position text of one coordinate ("N47\xB0 26' 56.22") in the form ParsePlnCoordinate
// reads ("N47:26:56").
std::string XmlPositionToPlnText(std::string_view text);
// A key=value position field ("N47* 26.95'", degrees and decimal minutes) as signed degrees;
// false when the field is not a position.
bool ReadKeyValuePosition(std::string_view field, double& degrees);

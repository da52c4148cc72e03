// The simulator's own flight plans (".PLN", in the XML form or the older key=value form) turned
// into the text of a route file, which the route readers read; the scratch route file "temp.rte"
// of the route folder keeps a copy when the folder can be written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int32_t kImportFailed = -99;

// Converts the plan `name` of the route folder into "temp.rte". 0 after converting; -99 when the
// plan does not open, "temp.rte" cannot be written, a waypoint the converter recognises has no
// usable ident, a line holds a NUL byte, the plan is not whole (a key=value plan whose last
// waypoint is not its destination included), or it gives fewer than two waypoints (no departure
// and destination: the readers would otherwise load a broken, a cut or an empty route), or a line
// is longer than 1 MiB. A line is read whole, however long, before it is split at its tags (a
// whole plan on one line reads as one laid out on many). Every waypoint is written: a plan longer
// than a route is refused by the route reader.
int32_t ImportSimFlightPlan(const char* name);
// The conversion alone, into `route_text` (a route file's text): false when the plan is refused,
// with `why` saying for what (a text for the log). The readers read this text, so that a plan
// loads whatever the route folder allows to be written.
bool ConvertSimFlightPlan(const char* name, std::string& route_text, const char** why);
// Writes a converted plan as "temp.rte" beside it, moved over the old one whole; 0 or -99.
int32_t WriteScratchRoute(const std::string& route_text);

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
    // Why the plan is refused, once ok() or Finish() said so (a text for the log).
    const char* fault() const { return fault_; }
    // After the last line: whether the plan was whole. It must have given two waypoints at
    // least (its departure and destination); an XML plan must have closed its flight plan
    // element and every waypoint it opened, each before the next opened; a key=value plan must end
    // its last line, its waypoint lines numbered from 0 without a gap, and its last waypoint be the
    // "destination_id" it names (when it names one). `last_line_ended`: the file's last line ended
    // with its line break.
    bool Finish(bool last_line_ended);

private:
    void FeedXmlLine(std::string_view line, std::string& out);
    void FeedXmlPiece(std::string_view piece, std::string& out);
    void FeedKeyValueLine(std::string_view line, std::string& out);
    void WriteWaypoint(std::string_view ident, double lat, double lon, const char* kind,
                       std::string& out);
    void Refuse(const char* why);

    bool xml_ = false;
    bool ok_ = true;
    const char* fault_ = "";
    std::string last_ident_;  // of the last waypoint written
    int32_t waypoints_ = 0;   // lines written
    // XML form: the waypoint open between its start and end tags.
    bool wpt_open_ = false;
    bool wpt_complete_ = false;
    std::string wpt_ident_, wpt_type_, wpt_lat_, wpt_lon_;
    bool xml_closed_ = false;
    // Key=value form.
    std::string departure_ident_;
    std::string destination_ident_;  // from "destination_id=", empty when the plan has none
    bool layout_b_ = false;
    int32_t next_waypoint_number_ = 0;
};

// The XML position text of one coordinate ("N47\xB0 26' 56.22") in the form ParsePlnCoordinate
// reads ("N47:26:56").
std::string XmlPositionToPlnText(std::string_view text);
// A key=value position field ("N47* 26.95'", degrees and decimal minutes) as signed degrees;
// false when the field is not a position.
bool ReadKeyValuePosition(std::string_view field, double& degrees);

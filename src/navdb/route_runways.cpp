// The route's airports outside the procedure slots: the elevation and runways of the route's
// origin or destination, and the GNS-XLS runway list of a typed airport.
#include <cstdio>
#include <string>

#include "frame/module_entry.h"
#include "frame/text_numbers.h"
#include "navdb/airport_file.h"
#include "navdb/airport_procedures.h"
#include "navdb/flight_plan.h"
#include "platform/fs.h"

CheckedArray<RunwayRecord, max_runways + 1> RouteRunways;
int32_t route_runway_count = 0;
CheckedArray<RunwayRecord, max_runways + 1> GnsRunways;
int32_t gns_runway_count = 0;
ElevationText dest_elev_text;

void InitPlanOriginRunways(std::string_view ident_arg, int32_t which) {
    // The ident is the route leg's own text: keep a copy, the leg may change below.
    FixedText<31> ident_copy;
    if (!decltype(ident_copy)::Fits(ident_arg)) return;
    ident_copy = ident_arg;
    const std::string_view ident = ident_copy.view();

    AirportFileReader reader(kRouteAirportLineLimit);
    if (!reader.Open()) return;
    std::string_view rest;
    if (!reader.FindAirport(ident, rest)) return;

    route_runway_count = 0;
    AirportLineColumns columns;
    SplitAirportLineColumns(rest, columns);
    // Subfields 0 to 5 that a column lacks are those of the column before it.
    RunwaySubfields fields;
    for (int c = 4; c < AirportLineColumns::kCount; ++c) {
        if (columns.column[c].empty()) continue;
        if (route_runway_count >= max_runways) break;
        fields.field[6] = {};
        fields.field[7] = {};
        SplitRunwaySubfields(columns.column[c], fields);
        RunwayRecord& runway = RouteRunways[++route_runway_count];
        RunwayFromSubfields(fields, runway);
        if (runway.extra_value == 0.0) runway.extra_value = runway.heading;
        runway.recip_heading = 0.0;
    }

    const std::string_view elevation = columns.column[1];
    char number[128];
    CopyText(elevation, number);
    const double elevation_ft = ReadLeadingNumber(number);
    apt_elev_text = elevation;
    if (which == 0) {
        FlightPlan[0].alt = elevation_ft;
    } else if (which == 1) {
        dest_elev_text = elevation;
        // The caller guarantees a route with a destination leg; an index outside the plan is
        // no leg to change.
        if (fpln_last >= 0 && fpln_last <= kFlightPlanCapacity) {
            FlightPlanLeg& dest = FlightPlan[fpln_last];
            if (dest.type == "APT" && dest.ident == ident) {
                dest.alt = elevation_ft;
                dest.restr = 0;
                dest.alt_qual = 0;
                dest.ias = -999.0;
            }
        }
    }
}

bool ReadAirportPosition(std::string_view ident, double& lat, double& lon) {
    AirportFileReader reader(kRouteAirportLineLimit);
    if (ident.empty() || !reader.Open()) return false;
    std::string_view rest;
    if (!reader.FindAirport(ident, rest)) return false;
    AirportLineColumns columns;
    SplitAirportLineColumns(rest, columns);
    char number[128];
    CopyText(columns.column[2], number);
    lat = ReadLeadingNumber(number);
    CopyText(columns.column[3], number);
    lon = ReadLeadingNumber(number);
    return true;
}

void LoadRunwayListFixedColumns(std::string_view ident) {
    gns_runway_count = 0;
    // The fixed-column runway lines stand in the airway file, whose own airway lines are too short
    // to be read as runway lines.
    FILE* file =
        platform::OpenFile(std::string(sim_root_folder) + "\\Zarvelle\\Navdata\\awys.txt", "rb");
    if (!file) return;
    constexpr size_t kLineLimit = 1698;
    char line[kLineLimit + 2];
    while (std::fgets(line, static_cast<int>(kLineLimit + 1), file)) {
        size_t n = 0;
        for (; line[n] != '\0'; ++n) {
            if (line[n] >= 'a' && line[n] <= 'z') line[n] = static_cast<char>(line[n] - 'a' + 'A');
        }
        const bool has_line_end = n > 0 && line[n - 1] == '\n';
        size_t content = has_line_end ? n - 1 : n;
        if (content > 0 && line[content - 1] == '\r') --content;
        FixedColumnRunway runway;
        if (!ReadFixedColumnRunwayLine(std::string_view(line, content), has_line_end, runway)) {
            continue;
        }
        if (ident.empty() || runway.airport != ident) continue;
        if (gns_runway_count >= max_runways) continue;
        RunwayRecord& record = GnsRunways[++gns_runway_count];
        record = RunwayRecord();
        record.ident = runway.runway;
        record.lat = runway.lat;
        record.lon = runway.lon;
    }
    std::fclose(file);
}

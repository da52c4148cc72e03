// Route files: the pilot's stored routes in the route folder below the simulator, their reader
// into the modifiable or the preview plan, their writer from the active plan, and the values a
// loaded route file brings besides its legs.
//
// A route file is "[FlightPlan]" followed by one leg line per leg (ident, latitude, longitude,
// kind "APT", "VOR", "NDB", "INT" or "WPT", frequency or "---", airway, procedure tag); key lines
// ("CruiseAlt", "TripFuel", "ResvFuel", "Fuel", each with a number it can mean) may stand
// anywhere; every line ends with a line break. A file is read whole into scratch storage first:
// a file that does not open, that is not whole, or that holds a line the format cannot mean
// (a NUL byte included), changes nothing; nor does a file of fewer than two legs, which no
// listing offers.
//
// The writer opens its files with the comment line kRouteFileMark, followed by the number of legs
// (", 12 legs"), and closes them with the comment line kRouteEndMark: a file cut after one of its
// line breaks looks like a shorter route, and only the missing end tells; a leg line run onto
// another or turned into a comment by one damaged byte, only the count. A file that opens with
// the mark must end with the end line, and hold the legs its first line names when it names them
// (files written before the count are read as before); files without the mark (older ones, and
// those made elsewhere) are read as before, and readers that know neither line skip both as
// comments (a reader that knows the mark without the count reads the file as one without the
// mark). The "[FlightPlan]" line stands alone on its line.
//
// A leg of a procedure (a SID, a STAR or an approach) is followed by the comment line
// kRouteLegMark with what its leg line cannot hold: "; ZVBae146 leg proc=SID alt=3000.00
// ias=-999.00 crs=-1.00 restr=1 alt_qual=2 flyover=0 fix_role=IAF". Read back, the leg is the
// procedure's leg again, its restrictions and its tag with it, so that the procedure chosen again
// replaces it. Readers that know no such line skip it as a comment and read the leg as before; a
// key this reader does not know is passed over, a value it cannot mean refuses the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "navdb/flight_plan.h"

extern int32_t route_cruise_alt;            // feet, 0 none
extern double route_fuel, route_resv_fuel;  // pounds
// 1 while ModFlightPlan holds a route file loaded over the active route (state 4): EXEC starts
// the new route at its first leg, ERASE drops it with the file's cruise altitude.
extern int32_t loaded_route_pending;

inline constexpr const char* kRouteFolder = "\\Zarvelle\\flightplans\\";
inline constexpr const char* kNextFplName = "NEXT FPL";       // empties the modifiable plan
inline constexpr const char* kScratchRouteName = "temp.rte";  // written by the .PLN import
inline constexpr std::string_view kRouteFileMark = "; ZVBae146 route";
inline constexpr std::string_view kRouteEndMark = "; end of route";
inline constexpr std::string_view kRouteLegMark = "; ZVBae146 leg";

// Names the pilot gives a route become file names: a base name of 1..64 characters that makes a
// safe file name (frame/file_names.h) with the extension; blanks and dots inside are accepted.
inline constexpr size_t kRouteBaseNameMax = 64;
inline constexpr size_t kRouteFileNameMax = kRouteBaseNameMax + 4;
// A name of the route folder that may be read: a safe file name of a base name and ".RTE" or
// ".PLN" (any case); the ".PLN" extension alone makes it a simulator plan.
bool IsRouteFileName(std::string_view name);
// A name a route may be saved under: a safe file name of a base name and ".RTE" (any case).
bool IsRouteSaveName(std::string_view name);
// The path of a file of the route folder, in the simulator's form.
std::string RouteFilePath(std::string_view name);

// The loader and the preview are one reader, so that a file is listed exactly when it loads: they
// take a line whole, whatever its length (a long comment is a comment), and both know key lines,
// which the preview reads without using. A key line's value is read from its first this many
// characters.
inline constexpr size_t kRouteLinePiece = 148;
// The most of a line kept, far beyond any leg or key line: the rest, up to the line's break, is
// read and dropped, so that one line stays one line without the whole of a huge one in memory.
inline constexpr size_t kRouteLineKept = 4096;

// What a route file holds, read into scratch storage before anything of the route changes.
struct RouteFileContents {
    FlightPlanBuffer* legs = nullptr;  // legs 0..last
    int32_t last = -1;
    bool header_seen = false;
    int32_t cruise_alt = 0;
    double fuel = 0.0;
    double resv_fuel = 0.0;
    bool malformed = false;  // a line the format cannot mean: the whole file is refused
    const char* fault = "";  // once malformed: why, a text for the log
    bool too_long = false;   // more legs than the plan holds: refused whole too (malformed)
    bool first_line_read = false;
    bool line_ended = false;  // the last line read ended with its line break
    bool marked = false;      // opened with kRouteFileMark: it must end with kRouteEndMark
    bool end_seen = false;
    int32_t legs_named = -1;  // the legs the first line names; -1 when it names none
};
// Starts reading into `legs`.
void BeginRouteRead(RouteFileContents& contents, FlightPlanBuffer& legs);
// Reads one line (one piece of a longer line, its newline included or not). Returns false once
// reading stops: the file is malformed, or holds a leg beyond legs 0..200 (a route cut there
// would lose its destination unseen).
bool ReadRouteLine(RouteFileContents& contents, std::string_view line);
// After the last line: a file without its "[FlightPlan]" line, whose last line lacks its line
// break, marked but without its end line, or of fewer than two legs is not a whole route and is
// refused.
void FinishRouteRead(RouteFileContents& contents);
// Reads a whole text in the pieces a file is read in, and finishes the read.
void ReadRouteText(RouteFileContents& contents, std::string_view text);
// Reads a whole open file line by line (see kRouteLineKept), and finishes the read; a read
// that fails refuses the file for that, whatever the text before it lacks.
void ReadRouteStream(RouteFileContents& contents, std::FILE* file);

// Reads a stored route into ModFlightPlan and takes over its values; "NEXT FPL" empties
// ModFlightPlan instead. A name containing ".PLN" is imported first. False, with the route, its
// state and stpos left as they were, when the name is refused, the import fails, or the file does
// not open or is malformed. A route being entered (state 0 to 2) is emptied for the file's; an
// active route (state 3 or 4) stays active, with its leg, airports and holds, and the file becomes
// its pending modification (state 4, its airports in TmpDepAptId and TmpDestAptId). A refused
// file is named in the log with the reason, by both readers (LogRefusedRouteFile). A plan is read
// from its conversion, whether or not "temp.rte" could be written beside it.
bool LoadRouteFile(const char* name);
// A whole route in ModFlightPlan (a route file, the GNS-XLS's new plan, an uplink) becomes the
// pending change in place of the active route (state 4). The MOD pages list it, and EXEC flies
// it, from its own first leg: the leg flown when the change began is a place in the route it
// replaces, not in this one.
void PendRouteInPlaceOfActive();
// Reads a stored route into PreviewFlightPlan only; preview_fpln_last is -1 when that fails.
bool LoadRoutePreview(const char* name);

// The refusal of a route file whose leg lines are not as many as its first line names (a file
// edited by hand, or a line lost or joined by one damaged byte).
inline constexpr const char* kRouteLegCountFault = "not the number of legs its first line names";
// The refusal of a route file that is not there (or cannot be opened).
inline constexpr const char* kRouteNotOpenFault = "does not open";
// Why the route file `name` is refused (its log reason), or null when it reads whole; nothing is
// logged and no route changes.
const char* RouteFileFault(const char* name);

// A route file that is refused, or that the stored-route list leaves out, is named in the log
// with the reason: once for each file and reason until ForgetRefusedRouteFiles (module reset).
void LogRefusedRouteFile(std::string_view name, const char* why);
void ForgetRefusedRouteFiles();

enum class RouteSaveResult {
    kSaved,
    kNameRefused,  // not a base name with ".RTE": the page shows its error text
    kWriteFailed,  // the folder or the file could not be written: the old file is as it was
    kLegRefused,   // a leg the reader would not read back (logged); nothing was written
    kNameTaken,    // a route is stored under the name and the save keeps it: nothing written
};
// What a save does with a route already stored under its name. A name the pilot typed replaces
// it, as asked; a name a unit made up itself (from the route's airports) keeps it: the stored
// route is the pilot's own, made on another day under that name.
enum class RouteSaveOver { kReplace, kKeep };
// A file of that name is in the route folder (any case).
bool RouteFileExists(std::string_view name);
// Writes FlightPlan to the route folder under `name` (the callers append ".RTE"). A leg whose
// ident is empty, holds a blank or a tab, or starts with ";" (or whose other fields hold a blank)
// would not read back: the save is refused whole, with a log line, and nothing is written. The file
// is written beside its final name and moved over it, so a failed write never leaves half a route.
// An end of the route that is a runway of the route's airport there (IsLegOfAirport) is written
// as that airport, so the file names the route by its airports and loads with them.
RouteSaveResult SaveRouteFile(const char* name, RouteSaveOver over = RouteSaveOver::kReplace);

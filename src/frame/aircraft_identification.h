// Which simulator generation the module runs in, and which variant of the aircraft is loaded.
#pragma once

#include <cstddef>
#include <cstdint>

// The longest aircraft title kept. No "title=" line of an Aircraft.cfg file can hold more
// (lines are read 499 characters at a time), so a title cut at this length never matches one.
constexpr size_t kAircraftTitleSize = 499;
// Longest cabin-announcement sub-folder name.
constexpr size_t kAnnounceSubfolderSize = 51;
// Longest text value of an Aircraft.cfg line.
constexpr size_t kAircraftCfgValueSize = 499;
constexpr size_t kAircraftModelSize = 31;
// Identification attempts before the module gives up for the rest of its life.
constexpr int32_t kIdentifyMaxAttempts = 10;
// Aircraft folders scanned at most in one attempt.
constexpr int kIdentifyMaxFolders = 8001;
// Longest file path the simulator's platform can open.
constexpr size_t kMaxPathChars = 259;

// The names that only the newer simulator generation's root folder holds: a root folder that holds
// kNewerGenerationMinNames of them (in any letter case) is the newer generation's.
inline constexpr const char* kNewerGenerationNames[] = {
    "fsx.exe", "prepar3d.exe", "acontain.dll", "api.dll", "ace.exe", "simobjects", "Missions",
};
inline constexpr int kNewerGenerationMinNames = 3;

// The loaded aircraft's title as the simulator reports it, in lower case.
extern char aircraft[kAircraftTitleSize + 1];
// 1 once an attempt has identified the variant.
extern int32_t aircraft_identified;
extern int32_t identify_attempts;
// "AVRO-RJ70", "AVRO-RJ85" or "AVRO-RJ100"; empty until identified.
extern char aircraft_model[kAircraftModelSize + 1];
// "LF507-1F"; empty until identified.
extern char engine_model[kAircraftModelSize + 1];
// The folder below "\Zarvelle\Sounds\ZV146\VoRur\" whose cabin announcements play first; always
// a single folder name (no separators, no "..") or empty.
extern char announce_subfolder[kAnnounceSubfolderSize + 1];
// Whether a name from outside may become one folder of a path: 1..kAnnounceSubfolderSize
// characters, no separator, drive mark or control character, not "." or "..".
bool IsSafeSubfolderName(const char* name);

// One section of an Aircraft.cfg file, as far as the identification reads it.
struct AircraftCfgSection {
    char title[kAircraftCfgValueSize + 1];
    char sim[kAircraftCfgValueSize + 1];
    char model[kAircraftCfgValueSize + 1];
    char panel[kAircraftCfgValueSize + 1];
    char atc_parking_codes[kAircraftCfgValueSize + 1];
    int32_t title_found;
    int32_t sim_found;
    int32_t model_found;
    int32_t panel_found;
    int32_t atc_parking_codes_found;
};

// Raises simver from 9 to 10 when the root folder holds the newer generation's files.
void DetectSimulatorGeneration();

// Reads the loaded aircraft's title into `aircraft`, lower-cased; empty when the simulator gives
// none. A longer title than `aircraft` holds is cut.
void ReadAircraftTitle();

// One identification attempt: 1 when the variant was identified, 0 otherwise (also once the
// attempts are used up: see IdentificationGaveUp).
int32_t IdentifyAircraftVariant();

// The identification step of the gauges that try it: an attempt while the aircraft is not
// identified and attempts are left; the result lands in `aircraft_identified`.
void RunIdentificationStep();

// True once every attempt has been made without identifying the aircraft.
bool IdentificationGaveUp();

// Turns one raw line of an Aircraft.cfg file into the form the section reader compares:
// lower case, blanks around a key's "=" removed, trailing blanks and line break removed. Tabs
// count as blanks.
void NormaliseAircraftCfgLine(char* line);

// Feeds one line (already normalised) to a section reader; true when the section matches
// `title`. `in_section` is the reader's state across lines of one file.
bool ReadAircraftCfgLine(const char* line, const char* title, AircraftCfgSection* section,
                         bool* in_section);

// Whether a section read so far is the loaded aircraft's (title, sim and panel found, title
// equal).
bool AircraftCfgSectionMatches(const AircraftCfgSection& section, const char* title);

// Reads one Aircraft.cfg file; true when a section matches `title` (left in `section`).
bool ScanAircraftCfgFile(const char* path, const char* title, AircraftCfgSection* section);

// Resets the identification state to the module's initial state.
void ResetAircraftIdentification();

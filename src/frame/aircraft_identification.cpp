#include "frame/aircraft_identification.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/driver_state.h"
#include "frame/host_services.h"
#include "frame/key_value_line.h"
#include "frame/module_entry.h"
#include "frame/settings.h"
#include "platform/fs.h"

char aircraft[kAircraftTitleSize + 1] = "";
int32_t aircraft_identified = 0;
int32_t identify_attempts = 0;
char aircraft_model[kAircraftModelSize + 1] = "";
char engine_model[kAircraftModelSize + 1] = "";
char announce_subfolder[kAnnounceSubfolderSize + 1] = "";

namespace {

// Classic-locale lower case: only A..Z change, so titles compare the same on every system.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        if (LowerAscii(*a) != LowerAscii(*b)) return false;
    }
    return *a == *b;
}

bool StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// A path the simulator's platform can still open.
bool PathFits(const std::string& path) { return path.size() <= kMaxPathChars; }

// Aircraft types of the family beside the RJ that the IDENT page can name (shown with blanks
// around the hyphen); recognising one does not identify the aircraft.
constexpr const char* kOtherFamilyDesignations[] = {"bae146-100", "bae146-200", "bae146-300"};

struct VariantRow {
    const char* model;
    const char* aircraft_type;
};
constexpr VariantRow kVariants[] = {
    {"rj70", "AVRO-RJ70"},
    {"rj85", "AVRO-RJ85"},
    {"rj100", "AVRO-RJ100"},
};
constexpr const char* kRjEngine = "LF507-1F";

}  // namespace

bool IsSafeSubfolderName(const char* name) {
    const size_t n = std::strlen(name);
    if (n == 0 || n > kAnnounceSubfolderSize) return false;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
    for (size_t i = 0; i < n; ++i) {
        const char c = name[i];
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

namespace {

void ClearSection(AircraftCfgSection* section) { std::memset(section, 0, sizeof *section); }

// Copies the value after a "key=" prefix into a field of the section, bounded.
void SetValue(const char* value, char (&field)[kAircraftCfgValueSize + 1], int32_t* found) {
    CopyString(value, field);
    *found = 1;
}

bool AllFound(const AircraftCfgSection& s) {
    return s.title_found && s.sim_found && s.model_found && s.panel_found &&
           s.atc_parking_codes_found;
}

std::string AircraftFolder() {
    return std::string(sim_root_folder) +
           (simver == kSimOlderGeneration ? "\\Aircraft\\" : "\\SimObjects\\Airplanes\\");
}

}  // namespace

void DetectSimulatorGeneration() {
    // The listing's order is the file system's: every entry counts, "." and ".." never do.
    int count = 0;
    for (const std::string& name : platform::ListDirectory(sim_root_folder)) {
        for (const char* known : kNewerGenerationNames) {
            if (EqualsIgnoringCase(name.c_str(), known)) ++count;
        }
        if (count >= 4) break;
    }
    if (count >= kNewerGenerationMinNames) simver = kSimNewerGeneration;
}

void ReadAircraftTitle() {
    const char* text = nullptr;
    execute_calculator_code("(A:TITLE,string)", nullptr, nullptr, &text);
    CopyString(text, aircraft);
    for (char* c = aircraft; *c; ++c) *c = LowerAscii(*c);
}

void NormaliseAircraftCfgLine(char* line) {
    for (char* c = line; *c; ++c) *c = LowerAscii(*c);
    if (char* equals = std::strchr(line, '=')) {
        // A tab counts as a blank: the simulator reads "title<TAB>= x" as its title line.
        const size_t key_length = static_cast<size_t>(equals - line);
        if (std::memchr(line, ' ', key_length) || std::memchr(line, '\t', key_length)) {
            // "title = x" becomes "title=x": blanks before the "=" go, and those right after it.
            char* out = line;
            const char* in = line;
            for (; in < equals; ++in) {
                if (*in != ' ' && *in != '\t') *out++ = *in;
            }
            *out++ = *in++;  // the "="
            while (*in == ' ' || *in == '\t') ++in;
            while (*in) *out++ = *in++;
            *out = '\0';
        }
    } else if (std::strchr(line, '[')) {
        const char* in = line;
        while (*in == ' ' || *in == '\t') ++in;
        std::memmove(line, in, std::strlen(in) + 1);
    }
    size_t n = std::strlen(line);
    while (n > 0 && (line[n - 1] == ' ' || line[n - 1] == '\t' || line[n - 1] == '\n' ||
                     line[n - 1] == '\r')) {
        line[--n] = '\0';
    }
}

bool AircraftCfgSectionMatches(const AircraftCfgSection& section, const char* title) {
    return section.title_found && section.sim_found && section.panel_found &&
           std::strcmp(section.title, title) == 0;
}

bool ReadAircraftCfgLine(const char* line, const char* title, AircraftCfgSection* section,
                         bool* in_section) {
    if (line[0] == '[') {
        if (*in_section && AircraftCfgSectionMatches(*section, title)) return true;
        ClearSection(section);
        *in_section = true;
        return false;
    }
    if (!*in_section) return false;
    bool keyed = true;
    if (StartsWith(line, "title=")) {
        SetValue(line + 6, section->title, &section->title_found);
    } else if (StartsWith(line, "sim=")) {
        SetValue(line + 4, section->sim, &section->sim_found);
    } else if (StartsWith(line, "model=")) {
        SetValue(line + 6, section->model, &section->model_found);
    } else if (StartsWith(line, "panel=")) {
        SetValue(line + 6, section->panel, &section->panel_found);
    } else if (StartsWith(line, "atc_parking_codes=")) {
        SetValue(line + 18, section->atc_parking_codes, &section->atc_parking_codes_found);
    } else {
        keyed = false;
    }
    return keyed && AllFound(*section) && std::strcmp(section->title, title) == 0;
}

namespace {

// Whether the file opens with the byte-order mark of UTF-16 (an editor's "Unicode"), and which
// byte of a character comes first.
bool IsUtf16File(const char* path, bool* big_endian) {
    FILE* file = platform::OpenFile(path, "rb");
    if (!file) return false;
    unsigned char mark[2] = {};
    const bool read = std::fread(mark, 1, sizeof mark, file) == sizeof mark;
    std::fclose(file);
    *big_endian = read && mark[0] == 0xFE && mark[1] == 0xFF;
    return read && ((mark[0] == 0xFF && mark[1] == 0xFE) || *big_endian);
}

// The largest UTF-16 file read: far beyond any aircraft.cfg.
constexpr long kUtf16CfgMaxBytes = 8L * 1024 * 1024;

// A UTF-16 file as the 8-bit text the reader takes: a character beyond ASCII becomes "?", which
// no key the reader looks for holds. False when the file cannot be read whole.
bool ReadUtf16Text(const char* path, bool big_endian, std::string* text) {
    FILE* file = platform::OpenFile(path, "rb");
    if (!file) return false;
    unsigned char pair[2];
    bool ok = std::fread(pair, 1, 2, file) == 2;  // the mark
    while (ok && std::fread(pair, 1, 2, file) == 2) {
        const unsigned unit = big_endian ? (pair[0] << 8 | pair[1]) : (pair[1] << 8 | pair[0]);
        text->push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
        ok = static_cast<long>(text->size()) <= kUtf16CfgMaxBytes / 2;
    }
    ok = ok && std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

void LogAircraftCfg(const char* path, const char* what) {
    if (!log_file) return;
    std::fprintf(log_file, "Aircraft file %s %s\n", path, what);
    std::fflush(log_file);
}

}  // namespace

bool ScanAircraftCfgFile(const char* path, const char* title, AircraftCfgSection* section) {
    ClearSection(section);
    bool in_section = false;
    bool matched = false;
    // 499 characters a line; the rest of a longer line reads as a line of its own.
    char line[kAircraftCfgValueSize + 1];
    bool big_endian = false;
    if (IsUtf16File(path, &big_endian)) {
        // Saved as UTF-16, every other byte of the text is a zero: read as bytes, no line would
        // match and the aircraft would go unidentified without a word.
        std::string text;
        if (!ReadUtf16Text(path, big_endian, &text)) {
            LogAircraftCfg(path, "(UTF-16) could not be read whole: not identified from it");
            return false;
        }
        size_t at = 0;
        while (!matched && at < text.size()) {
            size_t n = 0;
            while (at + n < text.size() && n + 1 < sizeof line && text[at + n] != '\0') {
                line[n] = text[at + n];
                if (text[at + n++] == '\n') break;
            }
            line[n] = '\0';
            at += n == 0 ? 1 : n;  // a NUL character ends nothing but itself
            NormaliseAircraftCfgLine(line);
            matched = ReadAircraftCfgLine(line, title, section, &in_section);
        }
    } else {
        FILE* file = platform::OpenFile(path, "r");
        if (!file) return false;
        // An editor's byte-order mark would hide the first section's "[".
        SkipByteOrderMark(file);
        while (!matched && std::fgets(line, sizeof line, file)) {
            NormaliseAircraftCfgLine(line);
            matched = ReadAircraftCfgLine(line, title, section, &in_section);
        }
        std::fclose(file);
    }
    if (!matched) {
        matched = in_section && AircraftCfgSectionMatches(*section, title);
        if (!matched) ClearSection(section);
    }
    return matched;
}

int32_t IdentifyAircraftVariant() {
    // Past the last attempt the module has given up: that is a failure, never an identification.
    if (identify_attempts > kIdentifyMaxAttempts) return 0;
    ++identify_attempts;
    if (identify_attempts > kIdentifyMaxAttempts) return 0;

    static AircraftCfgSection section;  // large: kept off the host thread's stack
    ClearSection(&section);
    bool matched = false;
    if (aircraft[0] != '\0') {
        const std::string folder = AircraftFolder();
        int scanned = 0;
        for (const std::string& name : platform::ListDirectory(folder)) {
            if (scanned++ >= kIdentifyMaxFolders) break;
            // A name that a path would split (possible on systems where "\" is a plain
            // character) is no aircraft folder.
            if (name.find_first_of("\\/") != std::string::npos) continue;
            // The folder as listed: the simulator's file system ignores letter case, and the
            // exact name spares a case-insensitive search of the folder on systems that do not.
            const std::string path = folder + name + "\\Aircraft.cfg";
            if (!PathFits(path)) continue;
            if (ScanAircraftCfgFile(path.c_str(), aircraft, &section)) {
                matched = true;
                break;
            }
        }
    }
    if (!matched) ClearSection(&section);

    if (section.sim[0] == '\0') return 0;
    int32_t identified = 0;
    for (const VariantRow& row : kVariants) {
        if (EqualsIgnoringCase(section.model, row.model)) {
            CopyString(kRjEngine, engine_model);
            CopyString(row.aircraft_type, aircraft_model);
            identified = 1;
        }
    }
    if (section.atc_parking_codes[0] != '\0') {
        // The value comes from a third-party file and becomes a folder of a path.
        const char* codes = section.atc_parking_codes;
        const std::string path =
            std::string(sim_root_folder) + "\\Zarvelle\\Sounds\\ZV146\\VoRur\\" + codes;
        if (IsSafeSubfolderName(codes) && PathFits(path) && platform::IsDirectory(path)) {
            CopyString(codes, announce_subfolder);
        } else {
            announce_subfolder[0] = '\0';
        }
    }
    for (const char* designation : kOtherFamilyDesignations) {
        if (!std::strstr(section.sim, designation)) continue;
        char shown[kAircraftModelSize + 1];
        size_t out = 0;
        for (const char* c = designation; *c && out + 3 < sizeof shown; ++c) {
            if (*c == '-') {
                shown[out++] = ' ';
                shown[out++] = '-';
                shown[out++] = ' ';
            } else {
                shown[out++] = *c >= 'a' && *c <= 'z' ? static_cast<char>(*c - 'a' + 'A') : *c;
            }
        }
        shown[out] = '\0';
        CopyString(shown, aircraft_model);
    }
    return identified;
}

void RunIdentificationStep() {
    if (aircraft_identified == 0 && identify_attempts < kIdentifyMaxAttempts) {
        aircraft_identified = IdentifyAircraftVariant();
    }
}

bool IdentificationGaveUp() {
    return aircraft_identified == 0 && identify_attempts >= kIdentifyMaxAttempts;
}

void ResetAircraftIdentification() {
    aircraft[0] = '\0';
    aircraft_identified = 0;
    identify_attempts = 0;
    aircraft_model[0] = '\0';
    engine_model[0] = '\0';
    announce_subfolder[0] = '\0';
}

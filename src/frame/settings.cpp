#include "frame/settings.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "frame/cockpit_settings.h"
#include "frame/driver_state.h"
#include "frame/key_value_line.h"
#include "frame/module_entry.h"
#include "frame/speed_entries.h"
#include "frame/text_numbers.h"
#include "platform/fs.h"

// The ranges below are what each value can mean: a flag is 0 or 1, a speed 0 to 999 kt, an
// altitude 0 to 60000 ft, a rate of climb within 9900 ft/min. A value outside its range, or no
// number at all, is refused with a log line and the setting keeps what it held, so that no
// setting can drive the guidance's arithmetic past what it was made for.
constexpr int32_t kSpeedMax = 999;           // knots
constexpr int32_t kAltitudeMax = 60000;      // feet
constexpr int32_t kVerticalSpeedMax = 9900;  // feet per minute
constexpr double kMachMax = 0.99;
constexpr double kRunwayDistanceMax = 52800.0;  // feet: 10 statute miles
constexpr int32_t kSwitchPositionMax = 9;

// Settings whose key is their name and whose value is read as a whole number: default, lowest
// and highest value.
#define ZV_INTEGER_SETTINGS(X)                                        \
    X(FlightDirectorType, 0, 0, 1)                                    \
    X(V1, 0, 0, kSpeedMax)                                            \
    X(VR, 0, 0, kSpeedMax)                                            \
    X(V2, 0, 0, kSpeedMax)                                            \
    X(VREF, 0, 0, kSpeedMax)                                          \
    X(ToFlaps, 15, 0, 33)                                             \
    X(LdgFlaps, 33, 0, 33)                                            \
    X(ArmPauseAtTod, 0, 0, 1)                                         \
    X(Arm1xAtTod, 0, 0, 1)                                            \
    X(TransAlt, 18000, 0, kAltitudeMax)                               \
    X(SetSpdOffwhenAPMasterSetOff, 0, 0, 1)                           \
    X(LoadPanelStateonAcLoad, 1, 0, 1)                                \
    X(SavePanelStateonFlightSave, 1, 0, 1)                            \
    X(LoadFuelonAircraftLoad, 1, 0, 1)                                \
    X(LoadFuelonFlightPlanLoad, 1, 0, 1)                              \
    X(LogFlightData, 0, 0, 1)                                         \
    X(AutoLandApDiscSpd, 60, 0, kSpeedMax)                            \
    X(ExtPwrAvailWithApuOn, 0, 0, 1)                                  \
    X(AltCallApprMins, 1, 0, 1)                                       \
    X(AltCallMins, 1, 0, 1)                                           \
    X(AltCall10, 1, 0, 1)                                             \
    X(AltCall20, 1, 0, 1)                                             \
    X(AltCall30, 1, 0, 1)                                             \
    X(AltCall40, 1, 0, 1)                                             \
    X(AltCall50, 1, 0, 1)                                             \
    X(AltCall60, 1, 0, 1)                                             \
    X(AltCall100, 1, 0, 1)                                            \
    X(AltCall200, 1, 0, 1)                                            \
    X(AltCall300, 1, 0, 1)                                            \
    X(AltCall400, 1, 0, 1)                                            \
    X(AltCall500, 1, 0, 1)                                            \
    X(AltCall1000, 1, 0, 1)                                           \
    X(AltCall2500, 1, 0, 1)                                           \
    X(ActLnavWoIntHdg, 0, 0, 1)                                       \
    X(DisplayLdgChkLst, 0, 0, 1)                                      \
    X(FmcDispDragReqMsg, 1, 0, 1)                                     \
    X(DisplayExtRwy, 0, 0, 1)                                         \
    X(ShowExtDestCtrlineRwyId, 0, 0, 1)                               \
    X(AutoCalcToVSpeeds, 0, 0, 1)                                     \
    X(LdgCheckList, 0, 0, 1)                                          \
    X(DisplayDescentArc, 0, 0, 1)                                     \
    X(IrsAlignSecs, 10, 0, 3600)                                      \
    X(EadiRefreshRate, 18, 0, 99)                                     \
    X(FmsRefreshRate, 12, 0, 99)                                      \
    X(EhsiRefreshRate, 18, 0, 99)                                     \
    X(PedRefreshRate, 18, 0, 99)                                      \
    X(ShowPushBackTruck, 0, 0, 1)                                     \
    X(PlayCockpitSounds, 1, 0, 1)                                     \
    X(PlayEventSounds, 1, 0, 1)                                       \
    X(PlayGpwsSounds, 1, 0, 1)                                        \
    X(PlayCoolingSounds, 1, 0, 1)                                     \
    X(PlayGearDragSounds, 1, 0, 1)                                    \
    X(PlayWarningSounds, 1, 0, 1)                                     \
    X(PlayTakeoffCalloutSounds, 1, 0, 1)                              \
    X(PlaySpoilersSounds, 1, 0, 1)                                    \
    X(SetTakeoffTrimOnACLoad, 0, 0, 1)                                \
    X(DefaultVerticalSpeed, 0, -kVerticalSpeedMax, kVerticalSpeedMax) \
    X(SetHdgBugToAcHdgOnButtonPress, 0, 0, 1)                         \
    X(FullThrottleLockThrustMode, 1, 0, 9)                            \
    X(CRTDisplay, 1, 0, 1)                                            \
    X(FmsAlwaysOn, 0, 0, 1)

// Settings whose key is their name and whose value is read as a decimal number: default, lowest
// and highest value.
#define ZV_NUMBER_SETTINGS(X)                   \
    X(ClbAltRest, 10000.0, 0.0, kAltitudeMax)   \
    X(ClbSpdRest, 250.0, 0.0, kSpeedMax)        \
    X(DescAltRest, 10000.0, 0.0, kAltitudeMax)  \
    X(DescSpdRest, 250.0, 0.0, kSpeedMax)       \
    X(climb_fpa, 3.7, 0.5, 10.0)                \
    X(descent_fpa, 3.2, 0.5, 10.0)              \
    X(app_pitch_max, 1.8, -20.0, 20.0)          \
    X(app_pitch_min, 1.2, -20.0, 20.0)          \
    X(app_flare_radio_height, 55.0, 0.0, 500.0) \
    X(app_thrust_idle_alt, 30.0, 0.0, 500.0)

// Settings that a key sets in a way of its own, with their defaults.
#define ZV_OTHER_INTEGERS(X)       \
    X(simver, kSimOlderGeneration) \
    X(PauseAtTod, 0)               \
    X(OneXAtTod, 0)                \
    X(TcasVertRange, 140)          \
    X(ClimbIas, 240)               \
    X(CruiseIas, 260)              \
    X(DescentIas, 220)             \
    X(EADISkyColor_r, 0)           \
    X(EADISkyColor_g, 85)          \
    X(EADISkyColor_b, 175)         \
    X(EADIGndColor_r, 123)         \
    X(EADIGndColor_g, 46)          \
    X(EADIGndColor_b, 20)          \
    X(EADITapeColor_r, 76)         \
    X(EADITapeColor_g, 74)         \
    X(EADITapeColor_b, 77)
#define ZV_OTHER_NUMBERS(X)       \
    X(ClimbMach, 0.62)            \
    X(CruiseMach, 0.70)           \
    X(DescentMach, 0.60)          \
    X(SDMinRwyDist, 0.56)         \
    X(VoRurFASeatedRwyDist, 0.28) \
    X(climb_tas_est, 260.0)       \
    X(descent_tas_est, 250.0)

#define ZV_DEFINE_INTEGER(name, value, ...) int32_t name = value;
#define ZV_DEFINE_NUMBER(name, value, ...) double name = value;
ZV_INTEGER_SETTINGS(ZV_DEFINE_INTEGER)
ZV_OTHER_INTEGERS(ZV_DEFINE_INTEGER)
ZV_NUMBER_SETTINGS(ZV_DEFINE_NUMBER)
ZV_OTHER_NUMBERS(ZV_DEFINE_NUMBER)
#undef ZV_DEFINE_INTEGER
#undef ZV_DEFINE_NUMBER

char WeightUnit[kWeightUnitSize] = "KGS";
char PanelState[kPanelStateSize] = "";
char DisplayFont[kDisplayFontSize] = "Zarvelle146_gnlu";
char16_t gnlu_font_family[kDisplayFontSize] = u"Zarvelle146_gnlu";
char airac_cycle_text[kAiracTextSize] = "";
char airac_valid_text[kAiracTextSize] = "";
int32_t airac_file_read = 0;

namespace {

struct IntegerSetting {
    const char* key;
    int32_t* target;
    int32_t default_value;
    int32_t lo = 0, hi = 0;
};
struct NumberSetting {
    const char* key;
    double* target;
    double default_value;
    double lo = 0.0, hi = 0.0;
};

#define ZV_INTEGER_ENTRY(name, value, ...) {#name, &name, value __VA_OPT__(, ) __VA_ARGS__},
#define ZV_NUMBER_ENTRY(name, value, ...) {#name, &name, value __VA_OPT__(, ) __VA_ARGS__},
const IntegerSetting kIntegerSettings[] = {ZV_INTEGER_SETTINGS(ZV_INTEGER_ENTRY)};
const NumberSetting kNumberSettings[] = {ZV_NUMBER_SETTINGS(ZV_NUMBER_ENTRY)};
const IntegerSetting kOtherIntegers[] = {ZV_OTHER_INTEGERS(ZV_INTEGER_ENTRY)};
const NumberSetting kOtherNumbers[] = {ZV_OTHER_NUMBERS(ZV_NUMBER_ENTRY)};
#undef ZV_INTEGER_ENTRY
#undef ZV_NUMBER_ENTRY

// The ranges of the keys that set their values in ways of their own.
const SettingRange kSpecialRanges[] = {
    {"PauseAtTod", 0, 1},
    {"1xAtTod", 0, 1},
    {"TcasVertRange", 0, kAltitudeMax},  // feet; under 1000 ft is not taken
    {"PlayAnnouncements", 0, 1},
    {"ClimbIas", 0, kSpeedMax},
    {"ClimbMach", 0.0, kMachMax},
    {"CruiseIas", 0, kSpeedMax},
    {"CruiseMach", 0.0, kMachMax},
    {"DescentIas", 0, kSpeedMax},
    {"DescentMach", 0.0, kMachMax},
    {"LiteMode", 0, 1},
    {"Tcas", INT32_MIN, INT32_MAX},  // 1 steps the knob up, any other whole number down
    {"ehsi_crs_mode", 0, kSwitchPositionMax},
    {"tcas_knob", kTcasStandby, kTcasTraffic},
    {"VoRurSafetyDemoMinRwyDist", 0.0, kRunwayDistanceMax},
    {"VoRurFASeatedRwyDist", 0.0, kRunwayDistanceMax},
    {"Gen1Power", 0, 1},
};

const SettingRange& SpecialRange(const char* key) {
    for (const SettingRange& r : kSpecialRanges) {
        if (KeyEquals(key, r.key)) return r;
    }
    static const SettingRange kNone{"", 0.0, -1.0};  // refuses every value
    return kNone;
}

// Lines of the settings file that were refused, kept until the log is open: the file is read
// before the driver gauge opens the log. Bounded, so that a file of garbage cannot grow it.
constexpr size_t kRefusedLinesMax = 4096;
std::string refused_settings;
int32_t refused_settings_dropped = 0;  // refusals past the bound: the log says how many

void LogRefused(const char* key, const char* value, const char* why) {
    char line[2 * kKeyValueLineSize + 64];
    std::snprintf(line, sizeof line, "Setting %s=%s refused: %s\n", key, value, why);
    if (log_file) {
        std::fputs(line, log_file);
        std::fflush(log_file);
    } else if (refused_settings.size() + std::strlen(line) <= kRefusedLinesMax) {
        refused_settings += line;
    } else {
        ++refused_settings_dropped;
    }
}

// The whole number of a value when the value is one, blanks aside, and lies in [lo, hi];
// otherwise logged and false. A decimal gives its whole part ("250.0" is 250, as the digits read
// as far as they go); "1e5" or "250kt" read in part would set another value.
bool CheckedInteger(const char* key, const char* value, double lo, double hi, int32_t* out) {
    if (!IsPlainDecimal(value)) {
        LogRefused(key, value, StartsWithNumber(value) ? "not a whole number" : "not a number");
        return false;
    }
    const int32_t number = ReadLeadingInteger(value);
    if (number < lo || number > hi) {
        LogRefused(key, value, "out of range");
        return false;
    }
    *out = number;
    return true;
}

bool CheckedNumber(const char* key, const char* value, double lo, double hi, double* out) {
    if (!IsWholeNumber(value)) {
        LogRefused(key, value, "not a number");
        return false;
    }
    const double number = ReadLeadingNumber(value);
    if (!(number >= lo && number <= hi)) {
        LogRefused(key, value, "out of range");
        return false;
    }
    *out = number;
    return true;
}

// The same for a key of its own ways, with its range from the table.
bool CheckedInteger(const char* key, const char* value, int32_t* out) {
    const SettingRange& r = SpecialRange(key);
    return CheckedInteger(key, value, r.lo, r.hi, out);
}
bool CheckedNumber(const char* key, const char* value, double* out) {
    const SettingRange& r = SpecialRange(key);
    return CheckedNumber(key, value, r.lo, r.hi, out);
}

void ToUpper(char* text) {
    for (; *text != '\0'; ++text) {
        if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
    }
}

// Up to three whole numbers separated by commas, into red, green and blue in turn; an empty part
// ends the reading and leaves the rest as it was. A part that is no whole number refuses the
// colour; parts the reading stopped before are named in the log, as they set nothing.
void ReadColour(const char* key, const char* value, int32_t* red, int32_t* green, int32_t* blue) {
    int32_t* components[3] = {red, green, blue};
    int32_t read[3] = {};
    int32_t count = 0;
    const std::string text = std::string(value) + ", ";
    size_t pos = 0;
    for (; count < 3; ++count) {
        const size_t comma = text.find(',', pos);
        if (comma == std::string::npos || comma == pos) break;
        const std::string part = text.substr(pos, comma - pos);
        if (!IsWholeInteger(part.c_str())) {
            LogRefused(key, value, "a colour component that is not a whole number");
            return;
        }
        read[count] = ReadLeadingInteger(part.c_str());
        pos = comma + 1;
    }
    for (int32_t i = 0; i < count; ++i) *components[i] = read[i];
    if (text.find_first_not_of(" \t,", pos) != std::string::npos) {
        LogRefused(key, value, "components after an empty one or the third are not taken");
    } else if (count == 0) {
        LogRefused(key, value, "no colour component");
    }
}

// A speed key sets the working speed and its configured value.
template <typename T>
void SetSpeedPair(T value, T* working, T* configured) {
    *working = value;
    *configured = value;
}

void ApplySpecialKey(const char* key, const char* value) {
    int32_t integer = 0;
    double number = 0.0;
    if (KeyEquals(key, "WeightUnit")) {
        CopyString(value, WeightUnit);
        ToUpper(WeightUnit);
    } else if (KeyEquals(key, "simver")) {
        // Any generation outside the two is taken as the nearer one.
        if (!CheckedInteger(key, value, INT32_MIN, INT32_MAX, &integer)) return;
        simver = integer < kSimOlderGeneration   ? kSimOlderGeneration
                 : integer > kSimNewerGeneration ? kSimNewerGeneration
                                                 : integer;
    } else if (KeyEquals(key, "PauseAtTod")) {
        if (!CheckedInteger(key, value, &PauseAtTod)) return;
        ArmPauseAtTod = 1;
    } else if (KeyEquals(key, "1xAtTod")) {
        if (!CheckedInteger(key, value, &OneXAtTod)) return;
        Arm1xAtTod = 1;
    } else if (KeyEquals(key, "TcasVertRange")) {
        // Given in feet, held in hundreds; a window under 1000 ft is not taken.
        if (!CheckedInteger(key, value, &integer)) return;
        if (integer >= 1000) {
            TcasVertRange = integer / 100;
        } else {
            LogRefused(key, value, "under 1000 ft, not taken");
        }
    } else if (KeyEquals(key, "PanelState")) {
        CopyString(value, PanelState);
    } else if (KeyEquals(key, "PlayAnnouncements")) {
        CheckedInteger(key, value, &play_announcements);
    } else if (KeyEquals(key, "DisplayFont")) {
        CopyString(value, DisplayFont);
    } else if (KeyEquals(key, "ClimbIas")) {
        if (CheckedInteger(key, value, &integer)) {
            SetSpeedPair(integer, &climb_ias, &ClimbIas);
        }
    } else if (KeyEquals(key, "ClimbMach")) {
        if (CheckedNumber(key, value, &number)) {
            SetSpeedPair(number, &climb_mach, &ClimbMach);
        }
    } else if (KeyEquals(key, "CruiseIas")) {
        if (CheckedInteger(key, value, &integer)) {
            SetSpeedPair(integer, &cruise_ias, &CruiseIas);
        }
    } else if (KeyEquals(key, "CruiseMach")) {
        if (CheckedNumber(key, value, &number)) {
            SetSpeedPair(number, &cruise_mach, &CruiseMach);
        }
    } else if (KeyEquals(key, "DescentIas")) {
        if (CheckedInteger(key, value, &integer)) {
            SetSpeedPair(integer, &descent_ias, &DescentIas);
        }
    } else if (KeyEquals(key, "DescentMach")) {
        if (CheckedNumber(key, value, &number)) {
            SetSpeedPair(number, &descent_mach, &DescentMach);
        }
    } else if (KeyEquals(key, "Irs")) {
        irs1 = 1;
        irs2 = 1;
    } else if (KeyEquals(key, "LiteMode")) {
        CheckedInteger(key, value, &lite_mode);
    } else if (KeyEquals(key, "Tcas")) {
        // Any whole number selects: 1 steps the knob up, every other value down.
        if (!CheckedInteger(key, value, &integer)) return;
        tcas_knob = kTcasOn;
        click_tcas_knob(integer == 1 ? 2 : 1);
    } else if (KeyEquals(key, "ehsi_crs_mode")) {
        CheckedInteger(key, value, &ehsi_crs_mode);
    } else if (KeyEquals(key, "tcas_knob")) {
        CheckedInteger(key, value, &tcas_knob);
    } else if (KeyEquals(key, "EADISkyColor")) {
        ReadColour(key, value, &EADISkyColor_r, &EADISkyColor_g, &EADISkyColor_b);
    } else if (KeyEquals(key, "EADIGndColor")) {
        ReadColour(key, value, &EADIGndColor_r, &EADIGndColor_g, &EADIGndColor_b);
    } else if (KeyEquals(key, "EADITapeColor")) {
        ReadColour(key, value, &EADITapeColor_r, &EADITapeColor_g, &EADITapeColor_b);
    } else if (KeyEquals(key, "VoRurSafetyDemoMinRwyDist")) {
        if (CheckedNumber(key, value, &number)) {
            SDMinRwyDist = number / 5280.0;
        }
    } else if (KeyEquals(key, "VoRurFASeatedRwyDist")) {
        if (CheckedNumber(key, value, &number)) {
            VoRurFASeatedRwyDist = number / 5280.0;
        }
    } else if (KeyEquals(key, "Gen1Power")) {
        if (!CheckedInteger(key, value, &GEN1)) return;
        AC_PWR = kAcPwrExternal;
    }
}

// The display font as wide text for the GNLU's fonts. Family names are plain ASCII; any other
// byte is taken as the Latin-1 character of that code.
void BuildGnluFontFamily() {
    size_t i = 0;
    for (; DisplayFont[i] != '\0' && i + 1 < kDisplayFontSize; ++i) {
        gnlu_font_family[i] = static_cast<unsigned char>(DisplayFont[i]);
    }
    gnlu_font_family[i] = u'\0';
}

// The "n"-th (from 1) character of a field, as the cycle line's fixed positions count them.
void AppendChars(std::string* out, const std::string& field, size_t first, size_t count) {
    out->append(field, first - 1, count);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

bool IsFourDigits(const std::string& field) {
    return field.size() == 4 && std::all_of(field.begin(), field.end(), IsDigit);
}

// "10DEC26-06JAN27": day, month and year of the first and the last day.
bool IsDatePair(const std::string& field) {
    constexpr const char* kShape = "99AAA99-99AAA99";
    if (field.size() != std::strlen(kShape)) return false;
    for (size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        const bool fits = kShape[i] == '9' ? IsDigit(c) : kShape[i] == 'A' ? IsUpper(c) : c == '-';
        if (!fits) return false;
    }
    return true;
}

}  // namespace

void ApplySettingsLine(const char* line) {
    KeyValueLine split;
    if (!SplitKeyValueLine(line, &split)) return;
    for (const IntegerSetting& s : kIntegerSettings) {
        if (KeyEquals(split.key, s.key)) CheckedInteger(s.key, split.value, s.lo, s.hi, s.target);
    }
    for (const NumberSetting& s : kNumberSettings) {
        if (KeyEquals(split.key, s.key)) CheckedNumber(s.key, split.value, s.lo, s.hi, s.target);
    }
    ApplySpecialKey(split.key, split.value);
    climb_tas_est = EstimateTas(climb_ias, 15000.0);
    descent_tas_est = EstimateTas(descent_ias, 15000.0);
}

bool ApplyAiracLine(const char* line) {
    if (!line) return false;
    // Up to seven blank-separated fields; missing ones are empty.
    std::string fields[7];
    size_t pos = 0;
    for (std::string& field : fields) {
        while (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\n' || line[pos] == '\r' ||
               line[pos] == '\v' || line[pos] == '\f') {
            ++pos;
        }
        while (line[pos] != '\0' && line[pos] != ' ' && line[pos] != '\t' && line[pos] != '\n' &&
               line[pos] != '\r' && line[pos] != '\v' && line[pos] != '\f') {
            field += line[pos++];
        }
    }
    if (!KeyEquals(fields[0].c_str(), ";AIRAC")) return false;

    // The short form the navigation data files and their documentation write, ";AIRAC 2612
    // valid 10DEC26-06JAN27 ...": the cycle right after the key, the validity as one field of
    // two dates, shown "DEC10JAN06/27".
    if (IsFourDigits(fields[1])) {
        CopyString(("AIRAC " + fields[1]).c_str(), airac_cycle_text);
        std::string valid;
        for (size_t i = 2; i < std::size(fields); ++i) {
            if (!IsDatePair(fields[i])) continue;
            AppendChars(&valid, fields[i], 3, 3);
            AppendChars(&valid, fields[i], 1, 2);
            AppendChars(&valid, fields[i], 11, 3);
            AppendChars(&valid, fields[i], 9, 2);
            valid += '/';
            AppendChars(&valid, fields[i], 14, 2);
            break;
        }
        CopyString(valid.c_str(), airac_valid_text);
        return true;
    }

    CopyString(("AIRAC " + fields[3]).c_str(), airac_cycle_text);

    // Field 5 is the first day, "(10-JAN": a leading character, the day, a separator, the month.
    // Field 7 is the last day, "06-FEB-2013". The compact form is "JAN10FEB06/13"; a field too
    // short for its positions gives an empty text rather than a garbled one.
    const std::string& start = fields[4];
    const std::string& end = fields[6];
    std::string valid;
    if (start.size() >= 7 && end.size() >= 11) {
        AppendChars(&valid, start, 5, 3);
        AppendChars(&valid, start, 2, 2);
        AppendChars(&valid, end, 4, 3);
        AppendChars(&valid, end, 1, 2);
        valid += '/';
        AppendChars(&valid, end, 10, 2);
    }
    CopyString(valid.c_str(), airac_valid_text);
    return true;
}

void ReadConfiguration() {
    const std::string root = sim_root_folder;
    if (FILE* file = platform::OpenFile(root + "\\Zarvelle\\ZV146.cfg", "r")) {
        // An editor's byte-order mark is no part of the first line's key.
        SkipByteOrderMark(file);
        char line[kKeyValueLineSize];
        WholeLineRead read;
        while (ReadWholeKeyValueLine(file, line, &read)) {
            // A NUL byte would cut the line short and apply what stood before it.
            if (read.piece.holds_nul) {
                LogRefused(line, "", "a NUL byte in the line");
                continue;
            }
            // A comment is a comment to its end; a setting cut short would set another value.
            if (read.too_long) {
                KeyValueLine split;
                if (SplitKeyValueLine(line, &split)) {
                    LogRefused(split.key, split.value, "a line longer than 298 characters");
                }
                continue;
            }
            ApplySettingsLine(line);
        }
        std::fclose(file);
    }
    BuildGnluFontFamily();

    if (FILE* file = platform::OpenFile(root + "\\Zarvelle\\Navdata\\navs.txt", "r")) {
        // The cycle line's own limit: 299 characters, the rest of a longer line read as the next.
        char line[300];
        while (std::fgets(line, sizeof line, file)) {
            if (ApplyAiracLine(line)) break;
        }
        std::fclose(file);
    }
    airac_file_read = 1;
}

std::vector<SettingRange> NumericSettingRanges() {
    std::vector<SettingRange> ranges;
    for (const IntegerSetting& s : kIntegerSettings)
        ranges.push_back({s.key, double(s.lo), double(s.hi)});
    for (const NumberSetting& s : kNumberSettings) ranges.push_back({s.key, s.lo, s.hi});
    for (const SettingRange& r : kSpecialRanges) ranges.push_back(r);
    return ranges;
}

namespace {

std::string Decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string Range(double lo, double hi) {
    if (lo == INT32_MIN && hi == INT32_MAX) return "any whole number";
    return Decimal(lo) + " to " + Decimal(hi);
}

// The value a key of its own ways stands at now, in the key's units; "none" for a key that only
// acts.
std::string SpecialDefault(const char* key) {
    const struct {
        const char* key;
        double value;
    } kNow[] = {
        {"PauseAtTod", double(PauseAtTod)},
        {"1xAtTod", double(OneXAtTod)},
        {"TcasVertRange", TcasVertRange * 100.0},
        {"PlayAnnouncements", double(play_announcements)},
        {"ClimbIas", double(ClimbIas)},
        {"ClimbMach", ClimbMach},
        {"CruiseIas", double(CruiseIas)},
        {"CruiseMach", CruiseMach},
        {"DescentIas", double(DescentIas)},
        {"DescentMach", DescentMach},
        {"LiteMode", double(lite_mode)},
        {"ehsi_crs_mode", double(ehsi_crs_mode)},
        {"tcas_knob", double(tcas_knob)},
        {"VoRurSafetyDemoMinRwyDist", SDMinRwyDist * 5280.0},
        {"VoRurFASeatedRwyDist", VoRurFASeatedRwyDist * 5280.0},
    };
    for (const auto& n : kNow) {
        if (KeyEquals(key, n.key)) return Decimal(n.value);
    }
    return "none";
}

std::string Colour(int32_t r, int32_t g, int32_t b) {
    return std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
}

}  // namespace

std::vector<SettingReference> SettingsReference() {
    std::vector<SettingReference> keys;
    for (const IntegerSetting& s : kIntegerSettings) {
        keys.push_back({s.key, std::to_string(*s.target), Range(s.lo, s.hi)});
    }
    for (const NumberSetting& s : kNumberSettings) {
        keys.push_back({s.key, Decimal(*s.target), Range(s.lo, s.hi)});
    }
    for (const SettingRange& r : kSpecialRanges) {
        keys.push_back({r.key, SpecialDefault(r.key), Range(r.lo, r.hi)});
    }
    const std::string colour = "red, green, blue: whole numbers";
    keys.push_back({"WeightUnit", WeightUnit, "any text"});
    keys.push_back(
        {"PanelState", PanelState[0] ? PanelState : "none", "a panel state's file name"});
    keys.push_back({"DisplayFont", DisplayFont, "a font family, at most 51 characters"});
    keys.push_back(
        {"EADISkyColor", Colour(EADISkyColor_r, EADISkyColor_g, EADISkyColor_b), colour});
    keys.push_back(
        {"EADIGndColor", Colour(EADIGndColor_r, EADIGndColor_g, EADIGndColor_b), colour});
    keys.push_back(
        {"EADITapeColor", Colour(EADITapeColor_r, EADITapeColor_g, EADITapeColor_b), colour});
    keys.push_back({"Irs", "none", "any value"});
    keys.push_back(
        {"simver", std::to_string(simver), "any whole number: 9 or less is 9, 10 or more is 10"});
    return keys;
}

void WriteRefusedSettings(FILE* log) {
    if (log && !refused_settings.empty()) {
        std::fputs(refused_settings.c_str(), log);
        if (refused_settings_dropped > 0) {
            std::fprintf(log, "Settings: %d more refused, not named\n", refused_settings_dropped);
        }
        std::fflush(log);
    }
    refused_settings.clear();
    refused_settings_dropped = 0;
}

void RestoreSettingDefaults() {
    refused_settings.clear();
    refused_settings_dropped = 0;
    for (const IntegerSetting& s : kIntegerSettings) *s.target = s.default_value;
    for (const IntegerSetting& s : kOtherIntegers) *s.target = s.default_value;
    for (const NumberSetting& s : kNumberSettings) *s.target = s.default_value;
    for (const NumberSetting& s : kOtherNumbers) *s.target = s.default_value;
    CopyString("KGS", WeightUnit);
    CopyString("", PanelState);
    CopyString("Zarvelle146_gnlu", DisplayFont);
    BuildGnluFontFamily();
    CopyString("", airac_cycle_text);
    CopyString("", airac_valid_text);
    airac_file_read = 0;
    climb_ias = ClimbIas;
    cruise_ias = CruiseIas;
    descent_ias = DescentIas;
    climb_mach = ClimbMach;
    cruise_mach = CruiseMach;
    descent_mach = DescentMach;
    tcas_knob = kTcasOn;
    irs1 = irs2 = 1;
    GEN1 = 0;
    AC_PWR = kAcPwrNone;
    lite_mode = 0;
    play_announcements = 1;
    ehsi_crs_mode = kEhsiCrsOff;
}

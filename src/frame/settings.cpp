#include "frame/settings.h"

#include <cstdio>
#include <string>

#include "frame/cockpit_settings.h"
#include "frame/key_value_line.h"
#include "frame/module_entry.h"
#include "frame/speed_entries.h"
#include "frame/text_numbers.h"
#include "platform/fs.h"

// Settings whose key is their name and whose value is read as a whole number, with defaults.
#define ZV_INTEGER_SETTINGS(X)          \
    X(FlightDirectorType, 0)            \
    X(V1, 0)                            \
    X(VR, 0)                            \
    X(V2, 0)                            \
    X(VREF, 0)                          \
    X(ToFlaps, 15)                      \
    X(LdgFlaps, 33)                     \
    X(ArmPauseAtTod, 0)                 \
    X(Arm1xAtTod, 0)                    \
    X(TransAlt, 18000)                  \
    X(SetSpdOffwhenAPMasterSetOff, 0)   \
    X(LoadPanelStateonAcLoad, 1)        \
    X(SavePanelStateonFlightSave, 1)    \
    X(LoadFuelonAircraftLoad, 1)        \
    X(LoadFuelonFlightPlanLoad, 1)      \
    X(LogFlightData, 0)                 \
    X(AutoLandApDiscSpd, 60)            \
    X(ExtPwrAvailWithApuOn, 0)          \
    X(AltCallApprMins, 1)               \
    X(AltCallMins, 1)                   \
    X(AltCall10, 1)                     \
    X(AltCall20, 1)                     \
    X(AltCall30, 1)                     \
    X(AltCall40, 1)                     \
    X(AltCall50, 1)                     \
    X(AltCall60, 1)                     \
    X(AltCall100, 1)                    \
    X(AltCall200, 1)                    \
    X(AltCall300, 1)                    \
    X(AltCall400, 1)                    \
    X(AltCall500, 1)                    \
    X(AltCall1000, 1)                   \
    X(AltCall2500, 1)                   \
    X(ActLnavWoIntHdg, 0)               \
    X(DisplayLdgChkLst, 0)              \
    X(FmcDispDragReqMsg, 1)             \
    X(DisplayExtRwy, 0)                 \
    X(ShowExtDestCtrlineRwyId, 0)       \
    X(AutoCalcToVSpeeds, 0)             \
    X(LdgCheckList, 0)                  \
    X(DisplayDescentArc, 0)             \
    X(IrsAlignSecs, 10)                 \
    X(EadiRefreshRate, 18)              \
    X(FmsRefreshRate, 12)               \
    X(EhsiRefreshRate, 18)              \
    X(PedRefreshRate, 18)               \
    X(ShowPushBackTruck, 0)             \
    X(PlayCockpitSounds, 1)             \
    X(PlayEventSounds, 1)               \
    X(PlayGpwsSounds, 1)                \
    X(PlayCoolingSounds, 1)             \
    X(PlayGearDragSounds, 1)            \
    X(PlayWarningSounds, 1)             \
    X(PlayTakeoffCalloutSounds, 1)      \
    X(PlaySpoilersSounds, 1)            \
    X(SetTakeoffTrimOnACLoad, 0)        \
    X(DefaultVerticalSpeed, 0)          \
    X(SetHdgBugToAcHdgOnButtonPress, 0) \
    X(FullThrottleLockThrustMode, 1)    \
    X(CRTDisplay, 1)                    \
    X(FmsAlwaysOn, 0)

// Settings whose key is their name and whose value is read as a decimal number, with defaults.
#define ZV_NUMBER_SETTINGS(X)       \
    X(ClbAltRest, 10000.0)          \
    X(ClbSpdRest, 250.0)            \
    X(DescAltRest, 10000.0)         \
    X(DescSpdRest, 250.0)           \
    X(climb_fpa, 3.7)               \
    X(descent_fpa, 3.2)             \
    X(app_pitch_max, 1.8)           \
    X(app_pitch_min, 1.2)           \
    X(app_flare_radio_height, 55.0) \
    X(app_thrust_idle_alt, 30.0)

// Settings that a key sets in a way of its own, with their defaults.
#define ZV_OTHER_INTEGERS(X) \
    X(simver, 9)             \
    X(PauseAtTod, 0)         \
    X(OneXAtTod, 0)          \
    X(TcasVertRange, 140)    \
    X(ClimbIas, 240)         \
    X(CruiseIas, 260)        \
    X(DescentIas, 220)       \
    X(EADISkyColor_r, 0)     \
    X(EADISkyColor_g, 85)    \
    X(EADISkyColor_b, 175)   \
    X(EADIGndColor_r, 123)   \
    X(EADIGndColor_g, 46)    \
    X(EADIGndColor_b, 20)    \
    X(EADITapeColor_r, 76)   \
    X(EADITapeColor_g, 74)   \
    X(EADITapeColor_b, 77)
#define ZV_OTHER_NUMBERS(X)       \
    X(ClimbMach, 0.62)            \
    X(CruiseMach, 0.70)           \
    X(DescentMach, 0.60)          \
    X(SDMinRwyDist, 0.56)         \
    X(VoRurFASeatedRwyDist, 0.28) \
    X(climb_tas_est, 260.0)       \
    X(descent_tas_est, 250.0)

#define ZV_DEFINE_INTEGER(name, value) int32_t name = value;
#define ZV_DEFINE_NUMBER(name, value) double name = value;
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
};
struct NumberSetting {
    const char* key;
    double* target;
    double default_value;
};

#define ZV_INTEGER_ENTRY(name, value) {#name, &name, value},
#define ZV_NUMBER_ENTRY(name, value) {#name, &name, value},
const IntegerSetting kIntegerSettings[] = {ZV_INTEGER_SETTINGS(ZV_INTEGER_ENTRY)};
const NumberSetting kNumberSettings[] = {ZV_NUMBER_SETTINGS(ZV_NUMBER_ENTRY)};
const IntegerSetting kOtherIntegers[] = {ZV_OTHER_INTEGERS(ZV_INTEGER_ENTRY)};
const NumberSetting kOtherNumbers[] = {ZV_OTHER_NUMBERS(ZV_NUMBER_ENTRY)};
#undef ZV_INTEGER_ENTRY
#undef ZV_NUMBER_ENTRY

void ToUpper(char* text) {
    for (; *text != '\0'; ++text) {
        if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
    }
}

// Up to three whole numbers separated by commas, into red, green and blue in turn; an empty part
// ends the reading and leaves the rest as it was.
void ReadColour(const char* value, int32_t* red, int32_t* green, int32_t* blue) {
    int32_t* components[3] = {red, green, blue};
    const std::string text = std::string(value) + ", ";
    size_t pos = 0;
    for (int32_t* component : components) {
        const size_t comma = text.find(',', pos);
        if (comma == std::string::npos || comma == pos) return;
        *component = ReadLeadingInteger(text.substr(pos, comma - pos).c_str());
        pos = comma + 1;
    }
}

// Feet to statute miles.
double StatuteMiles(const char* value) { return ReadLeadingNumber(value) / 5280.0; }

void ApplySpecialKey(const char* key, const char* value) {
    const int32_t integer = ReadLeadingInteger(value);
    if (KeyEquals(key, "WeightUnit")) {
        CopyString(value, WeightUnit);
        ToUpper(WeightUnit);
    } else if (KeyEquals(key, "simver")) {
        simver = integer < 9 ? 9 : (integer > 10 ? 10 : integer);
    } else if (KeyEquals(key, "PauseAtTod")) {
        PauseAtTod = integer;
        ArmPauseAtTod = 1;
    } else if (KeyEquals(key, "1xAtTod")) {
        OneXAtTod = integer;
        Arm1xAtTod = 1;
    } else if (KeyEquals(key, "TcasVertRange")) {
        // Given in feet, held in hundreds; a window under 1000 ft is not taken.
        if (integer >= 1000) TcasVertRange = integer / 100;
    } else if (KeyEquals(key, "PanelState")) {
        CopyString(value, PanelState);
    } else if (KeyEquals(key, "PlayAnnouncements")) {
        play_announcements = integer;
    } else if (KeyEquals(key, "DisplayFont")) {
        CopyString(value, DisplayFont);
    } else if (KeyEquals(key, "ClimbIas")) {
        climb_ias = ClimbIas = integer;
    } else if (KeyEquals(key, "ClimbMach")) {
        climb_mach = ClimbMach = ReadLeadingNumber(value);
    } else if (KeyEquals(key, "CruiseIas")) {
        cruise_ias = CruiseIas = integer;
    } else if (KeyEquals(key, "CruiseMach")) {
        cruise_mach = CruiseMach = ReadLeadingNumber(value);
    } else if (KeyEquals(key, "DescentIas")) {
        descent_ias = DescentIas = integer;
    } else if (KeyEquals(key, "DescentMach")) {
        descent_mach = DescentMach = ReadLeadingNumber(value);
    } else if (KeyEquals(key, "Irs")) {
        irs1 = 1;
        irs2 = 1;
    } else if (KeyEquals(key, "LiteMode")) {
        lite_mode = integer;
    } else if (KeyEquals(key, "Tcas")) {
        tcas_knob = 1;
        click_tcas_knob(integer == 1 ? 2 : 1);
    } else if (KeyEquals(key, "ehsi_crs_mode")) {
        ehsi_crs_mode = integer;
    } else if (KeyEquals(key, "tcas_knob")) {
        tcas_knob = integer;
    } else if (KeyEquals(key, "EADISkyColor")) {
        ReadColour(value, &EADISkyColor_r, &EADISkyColor_g, &EADISkyColor_b);
    } else if (KeyEquals(key, "EADIGndColor")) {
        ReadColour(value, &EADIGndColor_r, &EADIGndColor_g, &EADIGndColor_b);
    } else if (KeyEquals(key, "EADITapeColor")) {
        ReadColour(value, &EADITapeColor_r, &EADITapeColor_g, &EADITapeColor_b);
    } else if (KeyEquals(key, "VoRurSafetyDemoMinRwyDist")) {
        SDMinRwyDist = StatuteMiles(value);
    } else if (KeyEquals(key, "VoRurFASeatedRwyDist")) {
        VoRurFASeatedRwyDist = StatuteMiles(value);
    } else if (KeyEquals(key, "Gen1Power")) {
        GEN1 = integer;
        AC_PWR = 4;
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

}  // namespace

void ApplySettingsLine(const char* line) {
    KeyValueLine split;
    if (!SplitKeyValueLine(line, &split)) return;
    for (const IntegerSetting& s : kIntegerSettings) {
        if (KeyEquals(split.key, s.key)) *s.target = ReadLeadingInteger(split.value);
    }
    for (const NumberSetting& s : kNumberSettings) {
        if (KeyEquals(split.key, s.key)) *s.target = ReadLeadingNumber(split.value);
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
        char line[kKeyValueLineSize];
        while (ReadKeyValueLine(file, line)) ApplySettingsLine(line);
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

void RestoreSettingDefaults() {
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
    tcas_knob = 1;
    irs1 = irs2 = 1;
    GEN1 = AC_PWR = 0;
    lite_mode = 0;
    play_announcements = 1;
    ehsi_crs_mode = 0;
}

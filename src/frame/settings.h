// The user's settings, read from "\Zarvelle\ZV146.cfg" below the simulator's root folder, and the
// navigation data cycle texts. Each setting is a global that holds its default until a key in the
// file replaces it, and keeps its key's name. Nothing writes the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The simulator generation the module runs in, held in `simver`; the settings key "simver"
// gives the number.
enum SimGeneration : int32_t {
    kSimOlderGeneration = 9,   // aircraft under "\Aircraft\"; the older token set
    kSimNewerGeneration = 10,  // aircraft under "\SimObjects\Airplanes\"; more variables readable
};
extern int32_t simver;  // a SimGeneration

extern int32_t FlightDirectorType;  // EADI flight-director presentation, 0 or 1
// "KGS" shows fuel weights in kilograms, any other text in pounds; held in upper case.
constexpr size_t kWeightUnitSize = 32;
extern char WeightUnit[kWeightUnitSize];

// Default speeds and flaps copied into the takeoff and reference entries on route activation.
extern int32_t V1;
extern int32_t VR;
extern int32_t V2;
extern int32_t VREF;
extern int32_t ToFlaps;
extern int32_t LdgFlaps;

// Top of descent: pause, and simulation rate 1x, and their armed flags. The key "1xAtTod" sets
// `OneXAtTod` (a name cannot begin with a digit).
extern int32_t ArmPauseAtTod;
extern int32_t Arm1xAtTod;
extern int32_t PauseAtTod;
extern int32_t OneXAtTod;

// Speed restrictions below an altitude (feet, knots).
extern double ClbAltRest;
extern double ClbSpdRest;
extern double DescAltRest;
extern double DescSpdRest;

extern int32_t TransAlt;       // transition altitude, feet
extern int32_t TcasVertRange;  // hundreds of feet
extern int32_t SetSpdOffwhenAPMasterSetOff;
extern int32_t LoadPanelStateonAcLoad;
// Panel state loaded at start-up when the last saved one cannot be opened.
constexpr size_t kPanelStateSize = 299;
extern char PanelState[kPanelStateSize];
extern int32_t SavePanelStateonFlightSave;
extern int32_t LoadFuelonAircraftLoad;
extern int32_t LoadFuelonFlightPlanLoad;

// Font family of the GNLU screen: at most 51 characters, and its wide-character copy.
constexpr size_t kDisplayFontSize = 52;
extern char DisplayFont[kDisplayFontSize];
extern char16_t gnlu_font_family[kDisplayFontSize];

// Configured speeds; the working values live with the flight plan (climb_ias, ...).
extern int32_t ClimbIas;
extern double ClimbMach;
extern int32_t CruiseIas;
extern double CruiseMach;
extern int32_t DescentIas;
extern double DescentMach;
// True airspeeds estimated from the working climb and descent speeds at 15000 ft (knots).
extern double climb_tas_est;
extern double descent_tas_est;

extern int32_t LogFlightData;
extern int32_t AutoLandApDiscSpd;  // knots
extern int32_t ExtPwrAvailWithApuOn;

// Altitude callouts.
extern int32_t AltCallApprMins;
extern int32_t AltCallMins;
extern int32_t AltCall10;
extern int32_t AltCall20;
extern int32_t AltCall30;
extern int32_t AltCall40;
extern int32_t AltCall50;
extern int32_t AltCall60;
extern int32_t AltCall100;
extern int32_t AltCall200;
extern int32_t AltCall300;
extern int32_t AltCall400;
extern int32_t AltCall500;
extern int32_t AltCall1000;
extern int32_t AltCall2500;

extern int32_t ActLnavWoIntHdg;
extern int32_t DisplayLdgChkLst;
extern int32_t FmcDispDragReqMsg;
extern int32_t DisplayExtRwy;
extern int32_t ShowExtDestCtrlineRwyId;
extern int32_t AutoCalcToVSpeeds;
extern int32_t LdgCheckList;
extern int32_t DisplayDescentArc;
extern int32_t IrsAlignSecs;  // seconds

// Redraw rates of the refresh gate.
extern int32_t EadiRefreshRate;
extern int32_t FmsRefreshRate;
extern int32_t EhsiRefreshRate;
extern int32_t PedRefreshRate;

extern int32_t ShowPushBackTruck;
extern int32_t PlayCockpitSounds;
extern int32_t PlayEventSounds;
extern int32_t PlayGpwsSounds;
extern int32_t PlayCoolingSounds;
extern int32_t PlayGearDragSounds;
extern int32_t PlayWarningSounds;
extern int32_t PlayTakeoffCalloutSounds;
extern int32_t PlaySpoilersSounds;
extern int32_t SetTakeoffTrimOnACLoad;
extern int32_t DefaultVerticalSpeed;  // feet per minute
extern int32_t SetHdgBugToAcHdgOnButtonPress;
extern int32_t FullThrottleLockThrustMode;

// EADI colours, red, green and blue.
extern int32_t EADISkyColor_r;
extern int32_t EADISkyColor_g;
extern int32_t EADISkyColor_b;
extern int32_t EADIGndColor_r;
extern int32_t EADIGndColor_g;
extern int32_t EADIGndColor_b;
extern int32_t EADITapeColor_r;
extern int32_t EADITapeColor_g;
extern int32_t EADITapeColor_b;
extern int32_t CRTDisplay;

// Runway distances of the cabin announcements, statute miles.
extern double SDMinRwyDist;
extern double VoRurFASeatedRwyDist;

// VNAV flight-path angles, degrees.
extern double climb_fpa;
extern double descent_fpa;
extern int32_t FmsAlwaysOn;
// Autoland.
extern double app_pitch_max;           // degrees
extern double app_pitch_min;           // degrees
extern double app_flare_radio_height;  // feet
extern double app_thrust_idle_alt;     // feet

// The active navigation data cycle: "AIRAC " and the cycle, and its validity in the compact form
// "JAN10FEB06/13"; empty until the cycle line of "navs.txt" is read.
constexpr size_t kAiracTextSize = 40;
extern char airac_cycle_text[kAiracTextSize];
extern char airac_valid_text[kAiracTextSize];
// 1 once ReadConfiguration has run, whether or not the files could be opened.
extern int32_t airac_file_read;

// Reads the settings file, then the cycle line of the navigation data, then sets
// `airac_file_read`. A missing file leaves everything as it is. The driver gauge calls it before
// initialisation; the GNS-XLS gauge on connect while `airac_file_read` is 0.
void ReadConfiguration();

// Applies one line of the settings file (a comment line does nothing). A numeric setting takes
// a value only when it is a number within the setting's range; any other value is refused with a
// line in the log and the setting keeps what it held.
void ApplySettingsLine(const char* line);

// The range of a numeric setting's key: a whole-number setting takes the whole numbers in it.
struct SettingRange {
    const char* key;
    double lo, hi;
};
// Every numeric key with its range, but for the simulator generation (any value is made 9 or 10)
// and the colours (whole numbers, as they are).
std::vector<SettingRange> NumericSettingRanges();

// One key of the settings file as docs/settings.md gives it: its default and the values it takes,
// in words, from the tables the reader uses.
struct SettingReference {
    std::string key;
    std::string default_value;
    std::string values;
};
// Every key the reader takes, in the order of its tables: the numeric settings, the keys that set
// their values in ways of their own, then the texts, colours and the simulator generation. The
// defaults are the settings' values now (a fresh module's after RestoreSettingDefaults).
std::vector<SettingReference> SettingsReference();

// The settings file is read before the log opens: the driver gauge hands the log over once open,
// and the lines refused so far are written to it (and forgotten).
void WriteRefusedSettings(FILE* log);

// Reads the cycle line of a "navs.txt" line; false when it is not the ";AIRAC" line.
bool ApplyAiracLine(const char* line);

// Every setting and cycle text back to its value at module load (a fresh module, for tests).
void RestoreSettingDefaults();

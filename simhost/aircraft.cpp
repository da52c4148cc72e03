/*
 * Flies a simple four-engine aircraft for a simulated host and its panel. Enable hooks the panel's
 * frame callback and the host's key-event callback; key events then change selections, levers and
 * switches, and Step moves engines, attitude, speed and position towards them. The results go out
 * as host tokens and expressions, rewritten at the end of each step and partly after a key event.
 * Set, Get and the script commands reach the same fields by name, whether the aircraft is enabled
 * or not. Pedestal tokens stay as the scenario left them until an event or a Set takes their group
 * over.
 */
#include "aircraft.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>

namespace simhost {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
// One degree of latitude on the module's sphere (radius 3437.7467707849396 NM) is 60 NM.
constexpr double kNmPerDegree = 60.0;
// Raw values are made by dividing by these units: 45 degrees of latitude becomes about 5,000,875,
// and 1000 ft/min about 1300.5.
constexpr double kLatitudeUnit = 8.998425275459816e-06;   // degrees per raw unit
constexpr double kLongitudeUnit = 1.278976924368144e-12;  // degrees per raw unit
constexpr double kVsUnit = 0.7689468503937007;            // ft/min per raw unit
constexpr double kGroundSpeedUnit = 0.5924837511331251;   // kt per raw unit (ft/s)
constexpr double kFeetPerMetre = 3.2808399;
constexpr double kG = 9.80665;
constexpr double kMetresPerSecondPerKnot = 1852.0 / 3600.0;
// Acceleration (kt/s) per per cent of N1 above what level flight needs.
constexpr double kThrustPerN1 = 0.05;

// fmod keeps the sign of its first argument, so a negative remainder needs a full turn added: -30
// gives 330, 370 gives 10 and 360 gives 0.
double Wrap360(double a) {
    a = std::fmod(a, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

// Signed shortest angle from a to b, -180..180.
double AngleTo(double a, double b) {
    // From 350 to 10 the difference of -340 wraps to 20, a right turn; from 10 to 350 it wraps to
    // 340 and becomes -20. Exactly opposite headings give +180.
    double d = Wrap360(b - a);
    return d > 180.0 ? d - 360.0 : d;
}

// Moves by at most `step`, which must not be negative, and stops on the target itself. Callers
// rely on that exact arrival, as when StepEngines compares N2 with idle.
double Toward(double value, double target, double step) {
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

// A 32-bit key-event value carries a signed number.
double Signed(uint32_t value) { return static_cast<double>(static_cast<int32_t>(value)); }

// The NAV radios' tokens: active and standby frequencies (four BCD digits without the leading
// 1) and selected courses.
constexpr uint32_t kNav1ActiveToken = TokenId(Token::nav1_active_freq);
constexpr uint32_t kNav2ActiveToken = TokenId(Token::nav2_active_freq);
constexpr uint32_t kNav1StandbyToken = TokenId(Token::nav1_stby_freq);
constexpr uint32_t kNav2StandbyToken = TokenId(Token::nav2_stby_freq);
constexpr uint32_t kNav1CourseToken = TokenId(Token::nav1_obs);
constexpr uint32_t kNav2CourseToken = TokenId(Token::nav2_obs);
// 108.00 to 117.95 MHz in BCD: the receivers' band; other codes leave the radio as it was.
constexpr uint32_t kNavBandLow = 0x10800, kNavBandHigh = 0x11795;

// Accepts a word only if the number takes up all of it: "12" passes, "12kt" and an empty word do
// not. The value is written even on a refusal, so test the result first. strtod also reads "nan"
// and "inf", which Set turns away.
bool ParseDouble(const std::string& text, double* value) {
    char* end = nullptr;
    *value = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}
}  // namespace

double FlapAngleOfHandle(double handle) {
    static constexpr double kDetentAngles[] = {0.0, 18.0, 24.0, 30.0, 33.0};
    // The detents lie 4096 apart with straight lines between them: a handle at 6144 is 1.5,
    // halfway from 18 to 24, so 21 degrees.
    const double at = std::clamp(handle, 0.0, 16384.0) / 4096.0;
    // The limit of 3 keeps the upper neighbour inside the table. A full handle of 16384 gives 4.0,
    // and so 30 plus one whole interval, 33.
    const int below = std::min(static_cast<int>(at), 3);
    return kDetentAngles[below] + (at - below) * (kDetentAngles[below + 1] - kDetentAngles[below]);
}

// The N1 that holds a speed in level flight: 50 per cent at 150 kt, 60 at 250 kt. Step uses it
// both ways, to get acceleration from N1 and to get the N1 a speed hold needs.
double LevelFlightN1(double ias) { return 50.0 + 0.1 * (ias - 150.0); }

namespace {
constexpr double kIdleN1 = 22.0;
constexpr double kAmbient = 15.0;  // degrees Celsius, for the engines' temperatures
constexpr double kHectopascalsPerInHg = 33.8638866667;
// A 1/16 hPa in the altimeter-setting event's value.
constexpr double kKohlsmanUnitsPerHectopascal = 16.0;

// The engines' tokens, engine by engine.
struct EngineTokens {
    uint32_t n1, n2, corrected_n1, corrected_n2, egt, fuel_flow, oil_pressure, oil_temp;
};
// Indexed by engine from 0, like the event tables below. The rows of all of them must keep the
// same engine order, because one index serves for state, tokens and events.
constexpr EngineTokens kEngineTokens[Aircraft::kEngines] = {
    {TokenId(Token::n1_1), TokenId(Token::n2_1), TokenId(Token::corrected_n1_1),
     TokenId(Token::corrected_n2_1), TokenId(Token::egt_1), TokenId(Token::fuel_flow_1),
     TokenId(Token::oil_press_1), TokenId(Token::oil_temp_1)},
    {TokenId(Token::n1_2), TokenId(Token::n2_2), TokenId(Token::corrected_n1_2),
     TokenId(Token::corrected_n2_2), TokenId(Token::egt_2), TokenId(Token::fuel_flow_2),
     TokenId(Token::oil_press_2), TokenId(Token::oil_temp_2)},
    {TokenId(Token::n1_3), TokenId(Token::n2_3), TokenId(Token::corrected_n1_3),
     TokenId(Token::corrected_n2_3), TokenId(Token::egt_3), TokenId(Token::fuel_flow_3),
     TokenId(Token::oil_press_3), TokenId(Token::oil_temp_3)},
    {TokenId(Token::n1_4), TokenId(Token::n2_4), TokenId(Token::corrected_n1_4),
     TokenId(Token::corrected_n2_4), TokenId(Token::egt_4), TokenId(Token::fuel_flow_4),
     TokenId(Token::oil_press_4), TokenId(Token::oil_temp_4)},
};
constexpr uint32_t kLeverEvents[Aircraft::kEngines] = {kKeyThrottle1Set, kKeyThrottle2Set,
                                                       kKeyThrottle3Set, kKeyThrottle4Set};
constexpr uint32_t kStarterEvents[Aircraft::kEngines] = {
    kKeyEngine1StarterToggle, kKeyEngine2StarterToggle, kKeyEngine3StarterToggle,
    kKeyEngine4StarterToggle};
constexpr uint32_t kFuelRestoreEvents[Aircraft::kEngines] = {
    kKeyEngine1FuelRestore, kKeyEngine2FuelRestore, kKeyEngine3FuelRestore, kKeyEngine4FuelRestore};
constexpr uint32_t kFuelCutoffEvents[Aircraft::kEngines] = {
    kKeyEngine1FuelCutoff, kKeyEngine2FuelCutoff, kKeyEngine3FuelCutoff, kKeyEngine4FuelCutoff};

// 15 degrees Celsius gives 518.67.
double Rankine(double celsius) { return (celsius + 273.15) * 1.8; }

// What an engine's N2 and N1 give: its burning part (exhaust temperature, fuel flow) and its oil.
void SetEngineReadings(Aircraft::EngineState& e, double dt) {
    // Burning needs both fuel and enough N2, so a cut-off engine stops burning at once although it
    // still turns.
    const bool burning = e.fuel && e.n2 >= Aircraft::kLightOffN2;
    const double spool = std::min(e.n2 / Aircraft::kIdleN2, 1.0);
    const double above_idle = std::max(e.n1 - kIdleN1, 0.0);
    const double egt = burning ? kAmbient + 420.0 * spool + 5.0 * above_idle : kAmbient;
    // A dt of zero means settle now, as SetEngineRunning asks; otherwise the exhaust temperature
    // moves by 40 degrees a second at most and the oil temperature by half a degree. At idle the
    // exhaust settles at 15 + 420 = 435; at 60 per cent N1, 38 above idle, at 625.
    e.egt = dt > 0.0 ? Toward(e.egt, egt, 40.0 * dt) : egt;
    e.fuel_flow = burning ? 200.0 + 400.0 * spool + 40.0 * above_idle : 0.0;
    e.oil_pressure = 60.0 * spool + 0.2 * above_idle;
    const double oil_temp = burning ? 75.0 : kAmbient;
    e.oil_temp = dt > 0.0 ? Toward(e.oil_temp, oil_temp, 0.5 * dt) : oil_temp;
}
}  // namespace

// A straight line through idle (N1 22, kIdleN2) and the point where both are 97; the slope carries
// on above that. A negative N1 counts as zero.
double RunningN2(double n1) {
    return Aircraft::kIdleN2 +
           (std::max(n1, 0.0) - kIdleN1) * (97.0 - Aircraft::kIdleN2) / (97.0 - kIdleN1);
}

// In knots: about 661.5 at sea level, falling with temperature to about 573.6 at 36,089 ft and
// constant above.
double SpeedOfSound(double altitude_ft) {
    const double h = std::min(altitude_ft, 36089.0);
    const double t = 288.15 - 0.0019812 * h;
    return 38.967854 * std::sqrt(t);
}

// Divides by the square root of the density ratio, so 250 kt at 10,000 ft gives about 291 kt. The
// result is proportional to `ias`, and both MaxSpeed and the Mach hold in Step depend on that to
// convert back.
double TrueAirspeed(double ias, double altitude_ft) {
    // Density ratio of the standard atmosphere (troposphere, then the isothermal layer).
    const double h = std::max(altitude_ft, -1000.0);
    double sigma;
    if (h <= 36089.0) {
        sigma = std::pow(1.0 - 6.8755856e-6 * h, 4.2558797);
    } else {
        sigma = 0.2970764 * std::exp(-4.806346e-5 * (h - 36089.0));
    }
    return ias / std::sqrt(sigma);
}

// The aircraft starts with all engines running but touches neither callbacks nor tokens until
// Enable.
Aircraft::Aircraft(SimHost& host, Panel& panel) : host_(host), panel_(panel) {
    SetEnginesRunning(kEngines);
}

int Aircraft::RunningEngines() const {
    int count = 0;
    for (const EngineState& e : engines) count += e.running ? 1 : 0;
    return count;
}

// Engines are taken from the first: a count of 2 runs engines 1 and 2 and stops 3 and 4.
void Aircraft::SetEnginesRunning(int count) {
    for (int i = 0; i < kEngines; ++i) SetEngineRunning(i, i < count);
}

// Skips the start sequence: N1, N2, temperatures and oil jump to their settled values for the
// lever's position. fuel_told is left alone, so the next Step sends the fuel event if the module
// has not heard of the change.
void Aircraft::SetEngineRunning(int index, bool running) {
    EngineState& e = engines[index];
    e.running = e.fuel = running;
    e.starter = false;
    e.n1 = e.running ? LeverN1(e.lever) : 0.0;
    e.n2 = e.running ? RunningN2(e.n1) : 0.0;
    SetEngineReadings(e, 0.0);
}

// Lever travel maps linearly from idle_n1 to full_n1, with positions outside 0 to 16383 held at
// the ends.
double Aircraft::LeverN1(double raw) const {
    return idle_n1 + std::clamp(raw, 0.0, 16383.0) / 16383.0 * (full_n1 - idle_n1);
}

double Aircraft::Lever() const {
    double sum = 0.0;
    for (const EngineState& e : engines) sum += e.lever;
    return sum / kEngines;
}

void Aircraft::SetLevers(double raw) {
    for (EngineState& e : engines) e.lever = std::clamp(raw, 0.0, 16383.0);
}

// Stopped engines count too: two at 80 and two at 0 average 40. That is how a failed engine costs
// thrust in Step.
double Aircraft::MeanN1() const {
    double sum = 0.0;
    for (const EngineState& e : engines) sum += e.n1;
    return sum / kEngines;
}

// Leaves the levers where they are, so StepThrust moves N1 back towards the lever's value from the
// next step on.
void Aircraft::SetRunningN1(double value) {
    for (EngineState& e : engines) {
        if (e.running) e.n1 = value;
    }
}

// Engines that are not running are skipped, since StepEngines derives their N1 from N2. With
// `at_once` N1 takes the lever's value directly, without the spool rate.
void Aircraft::StepThrust(double dt, bool at_once) {
    for (EngineState& e : engines) {
        if (!e.running) continue;
        const double target = LeverN1(e.lever);
        e.n1 = at_once ? target : Toward(e.n1, target, n1_rate * dt);
    }
}

void Aircraft::StepEngines(double dt) {
    for (EngineState& e : engines) {
        // Without newer_simulator a starter releases itself once its hold time has run down; with
        // it, the starter stays on until another starter event.
        if (!newer_simulator && e.starter) {
            e.starter_hold -= dt;
            e.starter = e.starter_hold > 0.0;
        }
        if (!e.fuel) e.running = false;
        if (e.running) {
            e.n2 = RunningN2(e.n1);
        } else {
            // Lit: running up to idle; else turned by the starter or winding down.
            const bool lit = e.fuel && e.n2 >= kLightOffN2;
            // A lit engine needs no starter and runs up to idle by itself. An unlit one follows
            // its starter or winds down to zero. Fuel restored while N2 is still above light-off
            // therefore relights a turning engine.
            const double target = lit ? kIdleN2 : e.starter ? kStarterN2 : 0.0;
            e.n2 = Toward(e.n2, target, (lit ? 2.5 : e.starter ? 2.0 : 3.0) * dt);
            // Below idle N1 is kept in proportion to N2, so it reaches kIdleN1 just as N2 reaches
            // kIdleN2.
            e.n1 = e.n2 * kIdleN1 / kIdleN2;
            // Toward lands exactly on kIdleN2, so this test is met. From the next step the lever
            // governs N1 and N2 follows it.
            if (lit && e.n2 >= kIdleN2) e.running = true;
        }
        SetEngineReadings(e, dt);
    }
}

void Aircraft::WriteEngineTokens() {
    // A token the scenario set stays as it set it.
    auto write = [this](uint32_t token, double value) {
        if (!host_.TokenSetByScenario(token)) host_.SetToken(token, value);
    };
    for (int i = 0; i < kEngines; ++i) {
        const EngineState& e = engines[i];
        const EngineTokens& t = kEngineTokens[i];
        write(t.n1, e.n1);
        write(t.corrected_n1, e.n1);
        write(t.n2, e.n2);
        write(t.corrected_n2, e.n2);
        write(t.egt, Rankine(e.egt));
        write(t.fuel_flow, e.fuel_flow);
        write(t.oil_pressure, e.oil_pressure * 144.0);
        write(t.oil_temp, Rankine(e.oil_temp));
    }
    // The simulator's generator states, on while their engine runs (the module reads engines 1,
    // 3 and 4; engine 2's has no reader).
    constexpr std::pair<int, uint32_t> kGenerators[] = {{0, TokenId(Token::generator_on_1)},
                                                        {2, TokenId(Token::generator_on_3)},
                                                        {3, TokenId(Token::generator_on_4)}};
    for (const auto& [engine, token] : kGenerators) write(token, engines[engine].running ? 1 : 0);
}

// Both callbacks hold a pointer to this object and must go before it does, so the host and the
// panel have to outlive an enabled aircraft. One that was not enabled leaves the callbacks alone,
// as they are not its own.
Aircraft::~Aircraft() {
    if (enabled_) {
        panel_.before_frame = nullptr;
        host_.on_module_key_event = nullptr;
    }
}

// May be called again: the hooks and the clock are set up the first time, while the airspeed and
// tokens are refreshed on each call. The tokens are written here so that the panel sees the new
// state before the first step.
void Aircraft::Enable() {
    if (!enabled_) {
        enabled_ = true;
        panel_.before_frame = [this](double seconds) { Step(seconds); };
        host_.on_module_key_event = [this](uint32_t id, uint32_t value) { OnKeyEvent(id, value); };
        time_ = panel_.sim_time();
        // Makes the first step record a track point.
        next_track_time_ = time_;
    }
    tas = TrueAirspeed(ias, alt);
    WriteTokens();
}

// A positive variation lowers the magnetic heading: 100 true with a variation of 10 reads 90.
double Aircraft::hdg_magnetic() const { return Wrap360(hdg_true - mag_var); }

double Aircraft::mach() const { return tas / SpeedOfSound(alt); }

double Aircraft::MaxSpeed() const {
    // The indicated airspeed of Mmo here: Mmo's true airspeed brought back by the density ratio
    // (TrueAirspeed is linear in the indicated airspeed).
    const double mmo_ias = mmo * SpeedOfSound(alt) / TrueAirspeed(1.0, alt);
    return std::min(vmo, mmo_ias);
}

double Aircraft::FuelWeight() const {
    return (fuel_left * capacity_left + fuel_right * capacity_right +
            fuel_centre * capacity_centre) /
           100.0 * fuel_density;
}

// Apart from the maximum speed, which depends on altitude, these values are not written by
// WriteTokens. Whatever changes a load quantity must call this itself, as Set and the altimeter
// event do.
void Aircraft::WriteLoad() {
    using namespace aircraft_tokens;
    // The level token's value for a full tank; half full, 50 per cent, writes 4194304.
    constexpr double kTankFull = 8388608.0;
    host_.SetToken(kMaxSpeed, MaxSpeed() * 128.0);
    host_.SetToken(kZuluDay, day_of_year);
    host_.SetToken(kZuluYear, year);
    host_.SetToken(kFuelLeftLevel, fuel_left / 100.0 * kTankFull);
    host_.SetToken(kFuelRightLevel, fuel_right / 100.0 * kTankFull);
    host_.SetToken(kFuelCentreLevel, fuel_centre / 100.0 * kTankFull);
    host_.SetToken(kFuelLeftCapacity, capacity_left);
    host_.SetToken(kFuelRightCapacity, capacity_right);
    host_.SetToken(kFuelCentreCapacity, capacity_centre);
    host_.SetToken(kFuelPoundsPerGallon, fuel_density);
    host_.SetToken(kAltimeterInHg, altimeter);
    host_.SetToken(kAltimeterHpa, altimeter * kHectopascalsPerInHg);
    ExpressionValue value;
    value.number = TotalWeight();
    host_.SetExpression("(A:TOTAL WEIGHT,pounds)", value);
    value.number = empty_weight;
    host_.SetExpression("(A:EMPTY WEIGHT,pounds)", value);
    value.number = payload;
    host_.SetExpression("(A:Payload Station Weight:1,pounds)", value);
}

// Has to run before the event is applied, because toggles and flap steps start from the current
// value. With the handle token at 8192, one step down gives 12288; without the takeover it would
// step from this object's own flap_handle. Each group is read once, and after that the aircraft's
// own values count.
void Aircraft::TakeOverPedestal(uint32_t id) {
    using namespace aircraft_tokens;
    // The first event of a group starts from what the scenario left in the tokens.
    if (id == kKeyParkingBrakes && !brake_known_) {
        brake_known_ = true;
        parking_brake = host_.Token(kParkingBrake) != 0.0;
    }
    const bool flap_event = id == kKeyFlapsUp || id == kKeyFlapsDecr || id == kKeyFlapsDown ||
                            id == kKeyFlapsIncr || id == kKeyFlapsSet || id == kKeyFlapsSetAlt;
    if (flap_event && !flaps_known_) {
        flaps_known_ = true;
        flap_handle = std::clamp(host_.Token(kFlapHandle), 0.0, 16384.0);
        flaps = host_.Token(kFlapAngle);
    }
    if ((id == kKeyGearUp || id == kKeyGearDown) && !gear_known_) {
        gear_known_ = true;
        // The left gear's position stands for all three, and WritePedestalTokens later writes one
        // position to nose, left and right.
        gear_down = host_.Token(kGearHandle) != 0.0;
        gear = host_.Token(kGearLeft);
    }
    if (id == kKeyFlightDirectorToggle && !fd_known_) {
        fd_known_ = true;
        fd = host_.Token(kFlightDirector) != 0.0;
    }
}

// Applies a key event and writes the autopilot and pedestal tokens straight away. Tokens for other
// state, such as levers, battery or pitot heat, follow with the next step. An event that no case
// and no engine table knows returns without writing anything.
void Aircraft::OnKeyEvent(uint32_t id, uint32_t value) {
    TakeOverPedestal(id);
    switch (id) {
        case kKeyApMasterToggle:
            ap_master = !ap_master;
            break;
        case kKeyApMaster:  // the engage buttons' event switches the autopilot on
            ap_master = true;
            break;
        case kKeyApHeadingHoldOn:
            hdg_hold = true;
            break;
        case kKeyApHeadingHoldOff:
            hdg_hold = false;
            break;
        case kKeyApAltitudeHoldOn:
            alt_hold = true;
            break;
        case kKeyApAltitudeHoldOff:
            alt_hold = false;
            break;
        case kKeyApVerticalSpeedSet:
            sel_vs = Signed(value);
            break;
        case kKeyApAirspeedSet:
            sel_speed = Signed(value);
            break;
        case kKeyApMachSet:
            // The event carries hundredths: 84 selects Mach 0.84.
            sel_mach = Signed(value) / 100.0;
            break;
        case kKeyApMachIncr:
            sel_mach += 0.01;
            break;
        case kKeyApMachDecr:
            sel_mach = std::max(sel_mach - 0.01, 0.0);
            break;
        case kKeyHeadingBugSet:
            // Counts events, not changes, so a bug set again to the same heading still adds one.
            // Scenarios read the count as "bug-events".
            ++heading_bug_events;
            hdg_bug = Wrap360(Signed(value));
            break;
        case kKeyApAirspeedHoldOn:
            // Airspeed and Mach hold exclude each other: switching one on drops the other, but
            // switching one off does not bring the other back.
            spd_hold = true;
            mach_hold = false;
            break;
        case kKeyApAirspeedHoldOff:
            spd_hold = false;
            break;
        case kKeyApMachHoldOn:
            mach_hold = true;
            spd_hold = false;
            break;
        case kKeyApMachHoldOff:
        case kKeyApMachHoldRelease:
            mach_hold = false;
            break;
        case kKeyApAltitudeSet:
            sel_alt = Signed(value);
            break;
        case kKeyThrottleSet:
            // From the first throttle event on, speed flown by hand follows the thrust. Until
            // then, with no hold and no climb-out, the airspeed stays constant in the air.
            thrust_model = true;
            SetLevers(Signed(value));
            break;
        case kKeyThrottleUpFast:
        case kKeyThrottleUp:
        case kKeyThrottleDown:
        case kKeyThrottleToIdle:
        case kKeyThrottleDownFast: {
            // A step moves each lever from where it stands.
            thrust_model = true;
            const double steps = id == kKeyThrottleUpFast     ? 4.0
                                 : id == kKeyThrottleUp       ? 1.0
                                 : id == kKeyThrottleDownFast ? -4.0
                                                              : -1.0;
            for (EngineState& e : engines)
                e.lever = std::clamp(e.lever + steps * lever_step, 0.0, 16383.0);
            break;
        }
        case kKeyNav1RadioSet:
        case kKeyNav2RadioSet:
        case kKeyNav1StandbySet:
        case kKeyNav2StandbySet: {
            // BCD digits compare in the same order as the frequencies, so a plain range test works
            // on the coded value.
            if (value < kNavBandLow || value > kNavBandHigh) break;
            const uint32_t token = id == kKeyNav1RadioSet     ? kNav1ActiveToken
                                   : id == kKeyNav2RadioSet   ? kNav2ActiveToken
                                   : id == kKeyNav1StandbySet ? kNav1StandbyToken
                                                              : kNav2StandbyToken;
            // Drops the leading 1 of the frequency: 0x11030 is stored as 0x1030.
            host_.SetTokenInt(token, value - 0x10000);
            break;
        }
        case kKeyVor1ObiSet:
            host_.SetToken(kNav1CourseToken, Wrap360(Signed(value)));
            break;
        case kKeyVor2ObiSet:
            host_.SetToken(kNav2CourseToken, Wrap360(Signed(value)));
            break;
        case kKeyBatteryToggle:
            battery = !battery;
            break;
        case kKeyKohlsmanSet:
            // A value of 16212 is 1013.25 hPa, or about 29.92 inHg. WriteLoad follows because the
            // altimeter tokens are not part of the step's writing.
            altimeter = Signed(value) / kKohlsmanUnitsPerHectopascal / kHectopascalsPerInHg;
            WriteLoad();
            break;
        case kKeyEngineFuelRestoreAll:
        case kKeyEngineFuelCutoffAll:
            // fuel_told changes along with fuel, so that TellFuelLevers does not send the module's
            // own event back to it.
            for (EngineState& e : engines) e.fuel = e.fuel_told = id == kKeyEngineFuelRestoreAll;
            break;
        case kKeyElectricalMasterOn:
            elec_master = true;
            break;
        case kKeyPitotHeatOn:
            pitot_heat = true;
            break;
        case kKeyPitotHeatOff:
            pitot_heat = false;
            break;
        case kKeyAvionicsMasterSet:
            avionics_master = !avionics_master;
            break;
        case kKeyParkingBrakes:
            parking_brake = !parking_brake;
            break;
        case kKeyAutothrottleArmToggle:
            at_arm = !at_arm;
            break;
        case kKeyFlapsUp:
        case kKeyFlapsDecr:
            // Goes to the next detent below, also from between detents: 6000 gives 4096, and so
            // does 8192. Flaps down mirrors this with floor, so 6000 gives 8192.
            flap_handle = std::max((std::ceil(flap_handle / 4096.0) - 1.0) * 4096.0, 0.0);
            break;
        case kKeyFlapsDown:
        case kKeyFlapsIncr:
            flap_handle = std::min((std::floor(flap_handle / 4096.0) + 1.0) * 4096.0, 16384.0);
            break;
        case kKeyFlapsSet:
        case kKeyFlapsSetAlt:
            flap_handle = std::clamp(Signed(value), 0.0, 16384.0);
            break;
        case kKeyGearUp:
            gear_down = false;
            break;
        case kKeyGearDown:
            gear_down = true;
            break;
        case kKeyFlightDirectorToggle:
            fd = !fd;
            break;
        default:
            if (!EngineEvent(id, value)) return;
            break;
    }
    // The simulator has taken the event before the gauges' key handlers see it: a handler that
    // reads the autopilot or a lever back finds the new state.
    WriteAutopilotTokens();
    WritePedestalTokens();
}

// Matches the event against each engine's lever, starter and fuel events and stops at the first
// hit. False tells OnKeyEvent that the event is not the aircraft's.
bool Aircraft::EngineEvent(uint32_t id, uint32_t value) {
    for (int i = 0; i < kEngines; ++i) {
        EngineState& e = engines[i];
        if (id == kLeverEvents[i]) {
            thrust_model = true;
            e.lever = std::clamp(Signed(value), 0.0, 16383.0);
        } else if (id == kStarterEvents[i]) {
            // The newer simulator's starter event is a toggle; for the older one it switches the
            // starter on and renews the hold time that StepEngines counts down.
            e.starter = newer_simulator ? !e.starter : true;
            e.starter_hold = kStarterHold;
        } else if (id == kFuelRestoreEvents[i] || id == kFuelCutoffEvents[i]) {
            e.fuel = e.fuel_told = id == kFuelRestoreEvents[i];
        } else {
            continue;
        }
        return true;
    }
    return false;
}

// Moves flaps and gear even before their group is taken over; WritePedestalTokens keeps the result
// from the tokens until then.
void Aircraft::StepPedestal(double dt) {
    flaps = Toward(flaps, FlapAngleOfHandle(flap_handle), flap_rate * dt);
    gear = Toward(gear, gear_down ? 16383.0 : 0.0, gear_rate * dt);
}

// Writes only the groups taken over by an event or by Set, so a pedestal token the scenario set
// directly survives.
void Aircraft::WritePedestalTokens() {
    using namespace aircraft_tokens;
    if (brake_known_) host_.SetToken(kParkingBrake, parking_brake ? 32767.0 : 0.0);
    if (flaps_known_) {
        host_.SetToken(kFlapHandle, flap_handle);
        host_.SetToken(kFlapAngle, flaps);
    }
    if (gear_known_) {
        host_.SetToken(kGearHandle, gear_down ? 1.0 : 0.0);
        for (uint32_t token : {kGearNose, kGearLeft, kGearRight}) host_.SetToken(token, gear);
    }
    if (fd_known_) {
        host_.SetToken(kFlightDirector, fd ? 1.0 : 0.0);
        // The pilot or the autopilot follows the director: its bars stay centred.
        host_.SetToken(kFdPitch, host_.Token(kPitch));
        // Copied from the attitude tokens, which WriteTokens therefore writes before it calls
        // this. After a key event the copy holds the attitude last written.
        host_.SetToken(kFdBank, host_.Token(kBank));
    }
}

// Sends a fuel event for each engine whose fuel has changed without the module hearing of it, as
// when a scenario stops an engine. While no key handler is connected the levers count as told
// open, so an engine already without fuel gets its cutoff event once a handler appears.
void Aircraft::TellFuelLevers() {
    // A module that connects starts with its fuel levers open.
    if (host_.key_handler_count() == 0) {
        for (EngineState& e : engines) e.fuel_told = true;
        return;
    }
    for (int i = 0; i < kEngines; ++i) {
        EngineState& e = engines[i];
        if (e.fuel == e.fuel_told) continue;
        e.fuel_told = e.fuel;
        host_.SendKeyEvent(e.fuel ? kFuelRestoreEvents[i] : kFuelCutoffEvents[i], 0);
    }
}

// Advances the flight by one frame. The order matters: the turn and vertical speed come first,
// then airspeed from the new climb rate and altitude, then the ground track from both, and last
// the engines and the tokens.
void Aircraft::Step(double seconds) {
    // Written as a negation so that a NaN is turned away along with zero and negative times; the
    // speed hold divides by dt.
    if (!(seconds > 0.0)) return;
    const double dt = seconds;
    time_ += dt;
    TellFuelLevers();
    // Half a foot of margin, and no climb. Taken before the aircraft moves; the ground track tests
    // the condition again with the new altitude.
    const bool on_ground = alt <= ground_elevation + 0.5 && vs <= 0.0;
    StepPedestal(dt);
    // Engaging the autopilot ends the hand-flown climb; the holds then decide.
    if (ap_master) climb_out = false;

    // Lateral: turn towards the heading bug at up to standard rate, rolling in and out.
    double wanted_rate = 0.0;
    if (ap_master && hdg_hold && !on_ground) {
        // Both angles are magnetic. An error of 2 degrees asks for 1.2 degrees a second, and
        // larger errors run into max_turn_rate. Without heading hold the wanted rate stays zero
        // and the turn rolls out.
        const double error = AngleTo(hdg_magnetic(), hdg_bug);
        // Rate proportional to the error close in, so that the bug is met without overshoot.
        wanted_rate = std::clamp(error * 0.6, -max_turn_rate, max_turn_rate);
    }
    turn_rate = Toward(turn_rate, wanted_rate, turn_accel * dt);
    hdg_true = Wrap360(hdg_true + turn_rate * dt);

    // The rotation: the wheels leave once the nose is at the take-off pitch.
    bool lift_off = false;
    if (on_ground) {
        climb_out = false;
        if (rotating_) {
            pitch = std::min(pitch + rotate_rate * dt, takeoff_pitch);
            lift_off = pitch >= takeoff_pitch;
        }
    }

    // Vertical: capture the selected altitude at the selected rate while altitude hold is on;
    // by hand after the lift-off, the director's climb.
    double wanted_vs = vs;
    if (ap_master && alt_hold) {
        // The sign of the selected rate is ignored, since the altitude error gives the direction;
        // a selected rate of zero falls back to default_vs. The error counts ten times: 50 ft to
        // go asks for 500 ft/min, which eases the level-off.
        const double limit = std::fabs(sel_vs) > 0.0 ? std::fabs(sel_vs) : default_vs;
        wanted_vs = std::clamp((sel_alt - alt) * 10.0, -limit, limit);
    } else if (lift_off || climb_out) {
        // The hand-flown climb accepts a positive selected rate only, or else climb_vs.
        const double rate = sel_vs > 0.0 ? sel_vs : climb_vs;
        // An altitude selected close above the runway is no target for the climb-out.
        wanted_vs = sel_alt > ground_elevation + 400.0
                        ? std::clamp((sel_alt - alt) * 10.0, -rate, rate)
                        : rate;
    }
    // Done after the vertical speed is chosen, so the step that lifts off already climbs. With the
    // autopilot on there is no hand-flown climb-out.
    if (lift_off) {
        rotating_ = false;
        climb_out = !ap_master;
    }
    vs = Toward(vs, wanted_vs, vs_accel * dt);
    alt += vs / 60.0 * dt;
    // The ground stops a descent: altitude is held at the elevation and the sink rate removed,
    // which makes the on-ground test true from here on.
    if (alt < ground_elevation) {
        alt = ground_elevation;
        vs = std::max(vs, 0.0);
    }

    // Speed: towards the selected airspeed or Mach while the hold is on (the simulator moves the
    // lever to match); otherwise thrust against drag and climb.
    const double climb_decel = 0.1883 * vs / std::max(TrueAirspeed(ias, alt), 1.0);  // kt/s
    const double n1_span = full_n1 - idle_n1;
    // With two of four engines running the share is 2, so each has to give double. The lower limit
    // of 1 avoids dividing by zero with all engines stopped.
    const double thrust_share = static_cast<double>(kEngines) / std::max(RunningEngines(), 1);
    if (ap_master && ((spd_hold && sel_speed > 0.0) || (mach_hold && sel_mach > 0.0))) {
        double ias_wanted = sel_speed;
        if (!spd_hold) {
            const double tas_wanted = sel_mach * SpeedOfSound(alt);
            // Airspeed and true airspeed are proportional at one altitude, so scaling by their
            // ratio gives the indicated speed for the wanted Mach number.
            ias_wanted = ias * tas_wanted / std::max(TrueAirspeed(ias, alt), 1.0);
        }
        const double before = ias;
        ias = Toward(ias, ias_wanted, speed_accel * dt);
        // Turns the thrust equation used further down around: level-flight N1 plus what
        // acceleration and climb cost. Gaining 1 kt/s takes 1 / 0.05 = 20 per cent more N1.
        const double n1_wanted =
            LevelFlightN1(ias) + ((ias - before) / dt + climb_decel) / kThrustPerN1;
        // The running engines make up for those that do not.
        SetLevers(std::clamp((n1_wanted * thrust_share - idle_n1) / n1_span, 0.0, 1.0) * 16383.0);
        // The lever has just been worked out from the N1 needed, so N1 takes its value at once and
        // the two agree.
        StepThrust(dt, true);
    } else {
        StepThrust(dt, false);
        const double n1 = MeanN1();
        if (climb_out) {
            // The pilot holds the climb speed with the pitch.
            const double target = climb_speed > 0.0 ? climb_speed : rotate_speed + 15.0;
            ias = Toward(ias, target, speed_accel * dt);
        } else if (on_ground && (thrust_model || parking_brake)) {
            const double before = ias;
            // The parking brake replaces thrust and drag altogether. Otherwise 90 per cent N1 at
            // 150 kt gives 0.05 x (90 - 50) = 2 kt/s, less the rolling drag.
            const double accel = parking_brake
                                     ? -brake_decel
                                     : kThrustPerN1 * (n1 - LevelFlightN1(ias)) - rolling_drag;
            ias = std::max(ias + accel * dt, 0.0);
            // Only a take-off roll passes the rotation speed accelerating.
            if (rotate_speed > 0.0 && before < rotate_speed && ias >= rotate_speed)
                rotating_ = true;
        } else if (thrust_model && !on_ground) {
            ias += (kThrustPerN1 * (n1 - LevelFlightN1(ias)) - climb_decel) * dt;
        }
    }
    ias = std::max(ias, 0.0);
    // Worked out again because both airspeed and altitude have changed in this step; the ground
    // track and the pitch use it.
    tas = TrueAirspeed(ias, alt);
    // During the climb-out the pitch moves by at most 2 degrees a second, and WriteTokens leaves
    // it alone. In other flight WriteTokens sets it directly.
    if (climb_out) pitch = Toward(pitch, FlightPathAngle() + 2.5, 2.0 * dt);

    // Over the ground: the air vector plus the wind (blowing from wind_from); on the wheels,
    // along the heading.
    const double wind_to = (wind_from + 180.0) * kRad;
    double gn, ge;
    if (alt <= ground_elevation + 0.5 && vs <= 0.0) {
        // On the wheels only the wind's part along the heading counts: 20 kt from straight behind
        // adds 20, a pure crosswind nothing.
        const double tailwind = wind_speed * std::cos(wind_to - hdg_true * kRad);
        // Below 1 kt the aircraft stands still, so wind does not push it along, and a headwind
        // cannot roll it backwards.
        const double along = ias < 1.0 ? 0.0 : std::max(tas + tailwind, 0.0);
        gn = along * std::cos(hdg_true * kRad);
        ge = along * std::sin(hdg_true * kRad);
    } else {
        gn = tas * std::cos(hdg_true * kRad) + wind_speed * std::cos(wind_to);
        ge = tas * std::sin(hdg_true * kRad) + wind_speed * std::sin(wind_to);
    }
    gsp = std::hypot(gn, ge);
    // At next to no ground speed the direction of the vector means nothing, so the heading stands
    // in for the track.
    track_true = gsp > 0.01 ? Wrap360(std::atan2(ge, gn) / kRad) : hdg_true;
    if (!(alt <= ground_elevation + 0.5 && vs <= 0.0 && ias < 1.0)) {
        const double hours = dt / 3600.0;
        lat += gn * hours / kNmPerDegree;
        // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees, 60 NM east
        // is 2 degrees. The floor prevents a division by zero at the poles.
        const double coslat = std::max(std::cos(lat * kRad), 1e-6);
        lon += ge * hours / (kNmPerDegree * coslat);
        lat = std::clamp(lat, -89.999, 89.999);
        if (lon > 180.0) lon -= 360.0;
        if (lon < -180.0) lon += 360.0;
    }

    // The small margin absorbs rounding in the summed time. The next point is set from the present
    // time, so a long frame records one point rather than several to catch up.
    if (time_ + 1e-9 >= next_track_time_) {
        track.push_back({lat, lon, alt, time_});
        next_track_time_ = time_ + track_interval;
    }
    // Runs after the thrust, so that N2, temperatures and fuel flow belong to this step's N1.
    StepEngines(dt);
    WriteTokens();
}

double Aircraft::FlightPathAngle() const {
    // The factor turns knots into feet per minute: 1000 ft/min at 100 kt gives about 5.6 degrees.
    // Below about walking pace the angle is taken as zero.
    return tas > 1.0 ? std::atan2(vs, tas * 6076.12 / 60.0) / kRad : 0.0;
}

// Kept apart from WriteTokens so that OnKeyEvent can publish new selections without waiting for
// the next step.
void Aircraft::WriteAutopilotTokens() {
    using namespace aircraft_tokens;
    host_.SetToken(kApMaster, ap_master ? 1.0 : 0.0);
    host_.SetToken(kApHeadingHold, hdg_hold ? 1.0 : 0.0);
    host_.SetToken(kApHeading, hdg_bug);
    host_.SetToken(kApAltitudeHold, alt_hold ? 1.0 : 0.0);
    host_.SetToken(kApAltitude, sel_alt);
    host_.SetToken(kApAirspeedHold, spd_hold ? 1.0 : 0.0);
    host_.SetToken(kApAirspeed, sel_speed);
    host_.SetToken(kApMachHold, mach_hold ? 1.0 : 0.0);
    host_.SetToken(kApMach, sel_mach);
    host_.SetToken(kApVerticalSpeed, sel_vs);
}

void Aircraft::WriteTokens() {
    using namespace aircraft_tokens;
    const bool on_ground = alt <= ground_elevation + 0.5 && vs <= 0.0;
    host_.SetToken(kOnGround, on_ground ? 1.0 : 0.0);
    host_.SetToken(kIas, ias);
    host_.SetToken(kMachRaw, mach() * 20480.0);
    host_.SetToken(kMaxSpeed, MaxSpeed() * 128.0);
    host_.SetToken(kVerticalSpeed, vs / kVsUnit);
    host_.SetToken(kLatitude, lat / kLatitudeUnit);
    // The host's longitude is a 48-bit angle: west longitudes are stored as 360 - |lon|.
    host_.SetToken(kLongitude, (lon < 0.0 ? lon + 360.0 : lon) / kLongitudeUnit);
    host_.SetToken(kAltitude, alt);
    // Nose-up pitch reads negative: the flight path angle plus a little angle of attack; on the
    // wheels level, or where the rotation has brought it.
    if (on_ground) {
        if (!rotating_) pitch = 0.0;
    } else if (!climb_out) {
        pitch = FlightPathAngle() + 2.5;
    }
    host_.SetToken(kPitch, -pitch);
    // The simulator counts bank positive with the left wing down: a right turn (the heading
    // growing) reads negative.
    const double bank = -std::atan(tas * kMetresPerSecondPerKnot * turn_rate * kRad / kG) / kRad;
    // The bank of a coordinated turn, from speed times turn rate over gravity: 250 kt at 3 degrees
    // a second to the right gives about -34.5.
    host_.SetToken(kBank, bank);
    host_.SetToken(kBankOld, bank);
    host_.SetToken(kHeadingMagnetic, hdg_magnetic());
    host_.SetToken(kHeadingTrue, hdg_true);
    host_.SetToken(kMagVar, mag_var);
    WriteAutopilotTokens();
    host_.SetToken(kApAutothrottleArm, at_arm ? 1.0 : 0.0);
    host_.SetToken(kSimRate, 1.0);
    host_.SetToken(kWindSpeed, wind_speed);
    host_.SetToken(kWindDirection, wind_from);
    host_.SetToken(kGroundSpeed, gsp / kGroundSpeedUnit);
    const uint32_t lever_tokens[kEngines] = {kEng1Lever, kEng2Lever, kEng3Lever, kEng4Lever};
    for (int i = 0; i < kEngines; ++i) host_.SetToken(lever_tokens[i], engines[i].lever);
    WriteEngineTokens();
    host_.SetToken(kRadioAltitude, (alt - ground_elevation) / kFeetPerMetre);
    // Wraps at midnight: a start of 86390 seconds plus 20 seconds of simulator time shows
    // 00:00:10.
    const double day_seconds = std::fmod(zulu_start + panel_.sim_time(), 86400.0);
    host_.SetToken(kZuluHour, std::floor(day_seconds / 3600.0));
    host_.SetToken(kZuluMinute, std::floor(std::fmod(day_seconds, 3600.0) / 60.0));
    host_.SetToken(kClockSecond, std::floor(std::fmod(day_seconds, 60.0)));
    host_.SetToken(kBattery, battery ? 1.0 : 0.0);
    host_.SetToken(kElectricalMaster, elec_master ? 1.0 : 0.0);
    host_.SetToken(kPitotHeat, pitot_heat ? 1.0 : 0.0);
    host_.SetToken(kAvionicsMaster, avionics_master ? 1.0 : 0.0);
    // Comes last because the flight director's bars are copied from the pitch and bank tokens
    // written above.
    WritePedestalTokens();
}

namespace {
// One of the two member pointers is set in each row and the other is null; Get and Set branch on
// `number`.
struct Field {
    const char* name;
    double Aircraft::*number;
    bool Aircraft::*flag;
};
// A row here makes a field readable, settable, printed by Describe and part of a saved flight.
// SaveFlight keeps the table's order, and LoadFlight sets the values in that order.
constexpr Field kFields[] = {
    {"lat", &Aircraft::lat, nullptr},
    {"lon", &Aircraft::lon, nullptr},
    {"alt", &Aircraft::alt, nullptr},
    {"hdg-true", &Aircraft::hdg_true, nullptr},
    {"ias", &Aircraft::ias, nullptr},
    {"vs", &Aircraft::vs, nullptr},
    {"elevation", &Aircraft::ground_elevation, nullptr},
    {"magvar", &Aircraft::mag_var, nullptr},
    {"wind-from", &Aircraft::wind_from, nullptr},
    {"wind-speed", &Aircraft::wind_speed, nullptr},
    {"zulu", &Aircraft::zulu_start, nullptr},
    {"hdg-bug", &Aircraft::hdg_bug, nullptr},
    {"sel-alt", &Aircraft::sel_alt, nullptr},
    {"sel-vs", &Aircraft::sel_vs, nullptr},
    {"sel-speed", &Aircraft::sel_speed, nullptr},
    {"sel-mach", &Aircraft::sel_mach, nullptr},
    {"tas", &Aircraft::tas, nullptr},
    {"gsp", &Aircraft::gsp, nullptr},
    {"track", &Aircraft::track_true, nullptr},
    {"ap", nullptr, &Aircraft::ap_master},
    {"hdg-hold", nullptr, &Aircraft::hdg_hold},
    {"alt-hold", nullptr, &Aircraft::alt_hold},
    {"spd-hold", nullptr, &Aircraft::spd_hold},
    {"mach-hold", nullptr, &Aircraft::mach_hold},
    {"thrust-model", nullptr, &Aircraft::thrust_model},
    {"at-arm", nullptr, &Aircraft::at_arm},
    {"battery", nullptr, &Aircraft::battery},
    {"elec-master", nullptr, &Aircraft::elec_master},
    {"pitot-heat", nullptr, &Aircraft::pitot_heat},
    {"avionics-master", nullptr, &Aircraft::avionics_master},
    {"rotate-speed", &Aircraft::rotate_speed, nullptr},
    {"climb-speed", &Aircraft::climb_speed, nullptr},
    {"climb-vs", &Aircraft::climb_vs, nullptr},
    {"takeoff-pitch", &Aircraft::takeoff_pitch, nullptr},
    {"rotate-rate", &Aircraft::rotate_rate, nullptr},
    {"rolling-drag", &Aircraft::rolling_drag, nullptr},
    {"brake-decel", &Aircraft::brake_decel, nullptr},
    {"pitch", &Aircraft::pitch, nullptr},
    {"climb-out", nullptr, &Aircraft::climb_out},
    {"parking-brake", nullptr, &Aircraft::parking_brake},
    {"flap-handle", &Aircraft::flap_handle, nullptr},
    {"flaps", &Aircraft::flaps, nullptr},
    {"gear-down", nullptr, &Aircraft::gear_down},
    {"gear", &Aircraft::gear, nullptr},
    {"fd", nullptr, &Aircraft::fd},
    {"vmo", &Aircraft::vmo, nullptr},
    {"mmo", &Aircraft::mmo, nullptr},
    {"day", &Aircraft::day_of_year, nullptr},
    {"year", &Aircraft::year, nullptr},
    {"fuel-left", &Aircraft::fuel_left, nullptr},
    {"fuel-right", &Aircraft::fuel_right, nullptr},
    {"fuel-centre", &Aircraft::fuel_centre, nullptr},
    {"capacity-left", &Aircraft::capacity_left, nullptr},
    {"capacity-right", &Aircraft::capacity_right, nullptr},
    {"capacity-centre", &Aircraft::capacity_centre, nullptr},
    {"fuel-density", &Aircraft::fuel_density, nullptr},
    {"empty-weight", &Aircraft::empty_weight, nullptr},
    {"payload", &Aircraft::payload, nullptr},
    {"altimeter", &Aircraft::altimeter, nullptr},
};

// The load: set through aircraft-set, written at once whether the aircraft flies or not.
bool IsLoadQuantity(const std::string& name) {
    // These names have to be rows of kFields too, since Set stores the value there before it
    // writes the load.
    static constexpr const char* kLoad[] = {
        "vmo",          "mmo",          "day",           "year",           "fuel-left",
        "fuel-right",   "fuel-centre",  "capacity-left", "capacity-right", "capacity-centre",
        "fuel-density", "empty-weight", "payload",       "altimeter"};
    for (const char* load : kLoad) {
        if (name == load) return true;
    }
    return false;
}

// Read only: derived each step or from the load.
struct Derived {
    const char* name;
    double (*get)(const Aircraft&);
};
constexpr Derived kDerived[] = {
    {"hdg", [](const Aircraft& a) { return a.hdg_magnetic(); }},
    {"bug-events", [](const Aircraft& a) { return static_cast<double>(a.heading_bug_events); }},
    {"mach", [](const Aircraft& a) { return a.mach(); }},
    {"max-speed", [](const Aircraft& a) { return a.MaxSpeed(); }},
    {"fuel", [](const Aircraft& a) { return a.FuelWeight(); }},
    {"weight", [](const Aircraft& a) { return a.TotalWeight(); }},
};
}  // namespace

namespace {
// "engineK", "lever-K", "n1-K" or "n2-K" with K 1..4: the engine's index, else -1.
int EngineIndex(const std::string& name, const std::string& prefix) {
    // The length test alone would let "engines" through as "engine" plus one character; its last
    // letter is no digit from 1 to 4, so it gives -1.
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) return -1;
    const char k = name.back();
    return k >= '1' && k <= '4' ? k - '1' : -1;
}
}  // namespace

// Tries the engine names first, then the derived quantities, then the fields. For an unknown name
// it returns false and leaves *value as it was.
bool Aircraft::Get(const std::string& name, double* value) const {
    if (name == "engines") {
        *value = RunningEngines();
        return true;
    }
    if (const int i = EngineIndex(name, "engine"); i >= 0) {
        *value = engines[i].running ? 1.0 : 0.0;
        return true;
    }
    if (const int i = EngineIndex(name, "n1-"); i >= 0) {
        *value = engines[i].n1;
        return true;
    }
    if (const int i = EngineIndex(name, "lever-"); i >= 0) {
        *value = engines[i].lever;
        return true;
    }
    if (name == "lever" || name == "n1") {
        *value = name == "lever" ? Lever() : MeanN1();
        return true;
    }
    if (const int i = EngineIndex(name, "n2-"); i >= 0) {
        *value = engines[i].n2;
        return true;
    }
    for (const Derived& d : kDerived) {
        if (name != d.name) continue;
        *value = d.get(*this);
        return true;
    }
    for (const Field& f : kFields) {
        if (name != f.name) continue;
        *value = f.number ? this->*f.number : (this->*f.flag ? 1.0 : 0.0);
        return true;
    }
    return false;
}

// Returns false, changing nothing, for a value that is not finite, an unknown name or an engine
// count that is not a whole number from 0 to 4. Lever positions are clamped; plain fields take the
// value as given.
bool Aircraft::Set(const std::string& name, double value) {
    if (!std::isfinite(value)) return false;
    const int engine = EngineIndex(name, "engine");
    const int lever_engine = EngineIndex(name, "lever-");
    if (name == "hdg") {
        // The heading is given as magnetic but stored as true: 90 with a variation of 10 stores
        // 100. A later change of variation therefore shifts the magnetic heading.
        hdg_true = Wrap360(value + mag_var);
    } else if (name == "engines") {
        if (value < 0.0 || value > kEngines || value != std::floor(value)) return false;
        SetEnginesRunning(static_cast<int>(value));
    } else if (engine >= 0) {
        // One engine running at once, or stopped, the others as they are.
        SetEngineRunning(engine, value != 0.0);
    } else if (lever_engine >= 0) {
        engines[lever_engine].lever = std::clamp(value, 0.0, 16383.0);
    } else if (name == "lever") {
        SetLevers(value);
    } else if (name == "n1") {
        SetRunningN1(value);
    } else {
        bool known = false;
        for (const Field& f : kFields) {
            if (name != f.name) continue;
            if (f.number) {
                this->*f.number = value;
            } else {
                this->*f.flag = value != 0.0;
            }
            known = true;
        }
        if (!known) return false;
        // A pedestal quantity set here is the aircraft's to write from now on.
        brake_known_ |= name == "parking-brake";
        // The flags are only ever raised here. Setting "flaps" alone does not hold the angle,
        // because StepPedestal moves it back towards the handle's.
        flaps_known_ |= name == "flap-handle" || name == "flaps";
        gear_known_ |= name == "gear-down" || name == "gear";
        fd_known_ |= name == "fd";
    }
    // Load values go out even before the aircraft is enabled; the flight's tokens wait for Enable.
    if (IsLoadQuantity(name)) WriteLoad();
    if (enabled_) {
        tas = TrueAirspeed(ias, alt);
        WriteTokens();
    }
    return true;
}

std::string Aircraft::Describe() const {
    std::ostringstream s;
    s << std::setprecision(10) << "aircraft";
    auto add = [&](const std::string& name) {
        double value = 0.0;
        Get(name, &value);
        s << " " << name << "=" << value;
    };
    for (const Field& f : kFields) add(f.name);
    add("lever");
    add("n1");
    add("engines");
    for (const char* prefix : {"engine", "lever-", "n1-", "n2-"}) {
        for (int i = 1; i <= kEngines; ++i) add(prefix + std::to_string(i));
    }
    for (const Derived& d : kDerived) add(d.name);
    return s.str();
}

// Stores name and value pairs for LoadFlight: first the fields, then levers and engines. Actual N1
// and N2 are not kept, so a restored running engine starts at its lever's N1 and one caught
// spooling up comes back stopped.
Aircraft::SavedFlight Aircraft::SaveFlight() const {
    SavedFlight flight;
    for (const Field& f : kFields) {
        double value = 0.0;
        if (Get(f.name, &value)) flight.emplace_back(f.name, value);
    }
    // Each lever before its engine, which runs up at its lever's N1.
    for (const char* prefix : {"lever-", "engine"}) {
        for (int i = 1; i <= kEngines; ++i) {
            const std::string name = prefix + std::to_string(i);
            double value = 0.0;
            Get(name, &value);
            flight.emplace_back(name, value);
        }
    }
    return flight;
}

void Aircraft::LoadFlight(const SavedFlight& flight) {
    // Goes through Set, so order counts and the side effects apply: a saved flight names the
    // pedestal fields, and loading it takes those groups over from the scenario.
    for (const auto& [name, value] : flight) Set(name, value);
}

bool Aircraft::IsCommand(const std::string& word) {
    return word == "aircraft" || word == "aircraft-set" || word == "wind" ||
           word == "expect-aircraft" || word == "print-aircraft";
}

// The return value says whether the line was one of the aircraft's commands; *ok says whether it
// succeeded, and *what carries the usage, the result or the complaint. A malformed command thus
// returns true with *ok false.
bool Aircraft::Command(const std::vector<std::string>& w, bool* ok, std::string* what) {
    *ok = false;
    if (w.empty() || !IsCommand(w[0])) return false;
    // Collects just the words that parse as numbers. Comparing its size with the word count
    // exposes a bad argument: "aircraft 10 20 x 90 250" has six words but four numbers and is
    // refused.
    std::vector<double> n;
    for (size_t i = 1; i < w.size(); ++i) {
        double v;
        if (ParseDouble(w[i], &v)) n.push_back(v);
    }
    const std::string& cmd = w[0];
    if (cmd == "aircraft") {
        // aircraft LAT LON ALT HDG IAS: the aircraft flies from here on (heading magnetic).
        *what = "aircraft LAT LON ALT HDG IAS";
        if (w.size() != 6 || n.size() != 5) return true;
        lat = n[0];
        lon = n[1];
        alt = n[2];
        hdg_true = Wrap360(n[3] + mag_var);
        ias = n[4];
        // The selections start at the present heading, altitude and speed, so switching a hold on
        // does not move the aircraft until something else is selected.
        hdg_bug = n[3];
        sel_alt = alt;
        sel_speed = ias;
        Enable();
        *ok = true;
    } else if (cmd == "wind") {
        *what = "wind DIR KT";
        if (w.size() != 3 || n.size() != 2) return true;
        wind_from = Wrap360(n[0]);
        wind_speed = n[1];
        if (enabled_) WriteTokens();
        *ok = true;
    } else if (cmd == "print-aircraft") {
        *what = "print-aircraft";
        if (w.size() != 1) return true;
        *what = Describe();
        *ok = true;
    } else if (cmd == "aircraft-set") {
        *what = "aircraft-set NAME VALUE";
        if (w.size() != 3 || n.size() != 1) return true;
        *ok = Set(w[1], n[0]);
        if (!*ok) *what = "aircraft-set: no quantity named " + w[1];
    } else {
        // expect-aircraft NAME VALUE [TOL]
        *what = "expect-aircraft NAME VALUE [TOL]";
        // The command and the name are the two words that are not numbers; the value and the
        // optional tolerance must both parse.
        if (w.size() < 3 || w.size() > 4 || n.size() != w.size() - 2) return true;
        double got = 0.0;
        if (!Get(w[1], &got)) {
            *what = "expect-aircraft: no quantity named " + w[1];
            return true;
        }
        // Without a tolerance the match has to be all but exact, which suits flags and counts;
        // quantities that change with each step need one given.
        const double tolerance = n.size() > 1 ? n[1] : 1e-9;
        std::ostringstream s;
        s << "aircraft " << w[1] << " = " << w[2] << " (got " << got << ")";
        *what = s.str();
        *ok = std::fabs(got - n[0]) <= tolerance;
    }
    return true;
}

}  // namespace simhost

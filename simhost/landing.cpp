/*
 * Flies a simulated aircraft down an instrument approach and onto the runway, by wrapping the
 * panel's frame callback and the host's key callback. Before the aircraft's own frame it sets the
 * vertical speed and heading bug to follow the beams or the commanded pitch; after it, it detects
 * touchdown, works out pitch and speed and writes the radio and attitude tokens. Start places the
 * aircraft on the glideslope with everything captured, while Listen leaves it where it is and
 * waits for the module's key events and the needles. The reception found while writing tokens
 * feeds the captures of the next step.
 */
#include "landing.h"

#include <algorithm>
#include <cmath>

namespace simhost {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
constexpr double kFeetPerNm = 6076.12;
constexpr double kFeetPerDegreeLat = 60.0 * kFeetPerNm;
// One knot is about 101.27 ft/min, which ties airspeeds to vertical speeds throughout.
constexpr double kFpmPerKnot = kFeetPerNm / 60.0;
constexpr double kFeetPerMetre = 3.2808399;
constexpr double kWheelsBelowReference = 5.0;  // feet

// fmod keeps the sign of its argument, so a negative rest needs a full turn added: -10 gives 350,
// 370 gives 10.
double Wrap360(double a) {
    a = std::fmod(a, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

// Decimal digits as hexadecimal digits: 110.30 MHz is 0x1030.
uint32_t FrequencyBcd(double mhz) {
    // Rounded, because a decimal frequency is seldom exact in binary and cutting could lose a
    // hundredth. The frequency must not be below 100 MHz, as the result is unsigned.
    const auto hundredths = static_cast<uint32_t>(std::lround((mhz - 100.0) * 100.0));
    uint32_t bcd = 0;
    // Takes digits from the right, four bits apart: 1030 gives 0, then 0x30, then nothing, then
    // 0x1000.
    for (uint32_t place = 0, n = hundredths; n > 0; n /= 10, place += 4) bcd |= (n % 10) << place;
    return bcd;
}
}  // namespace

IlsApproach::IlsApproach(SimHost& host, Panel& panel, Aircraft& aircraft, const IlsRunway& runway)
    : host_(host), panel_(panel), aircraft_(aircraft), runway_(runway) {}

// The installed callbacks hold this object's address, so they must go before it does. The host and
// the panel have to outlive it.
IlsApproach::~IlsApproach() {
    if (hooked_) {
        panel_.before_frame = aircraft_frame_;
        host_.on_module_key_event = aircraft_keys_;
    }
}

// Feet past the threshold along the runway, negative on the approach. The earth is taken as flat
// around the threshold, with a degree of longitude shortened by the cosine of the latitude.
double IlsApproach::Along() const {
    const double north = (aircraft_.lat - runway_.threshold_lat) * kFeetPerDegreeLat;
    const double east = (aircraft_.lon - runway_.threshold_lon) * kFeetPerDegreeLat *
                        std::cos(runway_.threshold_lat * kRad);
    const double h = runway_.heading_true * kRad;
    return north * std::cos(h) + east * std::sin(h);
}

// Feet right of the centre line, seen in the landing direction. On a runway heading 90 this is
// minus north, so an aircraft south of the line counts as positive.
double IlsApproach::Cross() const {
    const double north = (aircraft_.lat - runway_.threshold_lat) * kFeetPerDegreeLat;
    const double east = (aircraft_.lon - runway_.threshold_lon) * kFeetPerDegreeLat *
                        std::cos(runway_.threshold_lat * kRad);
    const double h = runway_.heading_true * kRad;
    return -north * std::sin(h) + east * std::cos(h);
}

double IlsApproach::Height() const { return aircraft_.alt - runway_.elevation; }

void IlsApproach::Start(double height, double ias) {
    // The distance at which the glideslope has this height, less the aim point's distance beyond
    // the threshold. For 1500 ft, 3 degrees and an aim point at 1000 ft, it is 28,622 - 1000, so
    // back is about -27,622 ft. The glideslope angle must not be zero.
    const double back = -(height / std::tan(runway_.glideslope * kRad) - runway_.aim_distance);
    const double h = runway_.heading_true * kRad;
    aircraft_.lat = runway_.threshold_lat + back * std::cos(h) / kFeetPerDegreeLat;
    aircraft_.lon =
        runway_.threshold_lon +
        back * std::sin(h) / (kFeetPerDegreeLat * std::cos(runway_.threshold_lat * kRad));
    aircraft_.alt = runway_.elevation + height;
    aircraft_.ground_elevation = runway_.elevation;
    aircraft_.hdg_true = runway_.heading_true;
    aircraft_.hdg_bug = Wrap360(runway_.heading_true - aircraft_.mag_var);
    aircraft_.ias = ias;
    aircraft_.sel_speed = ias;
    aircraft_.sel_alt = 0.0;
    aircraft_.ap_master = aircraft_.hdg_hold = aircraft_.spd_hold = true;
    aircraft_.alt_hold = false;
    aircraft_.at_arm = true;
    aircraft_.Enable();
    // The sink rate that keeps to the glideslope in still air: 140 kt at 3 degrees gives about
    // -743 ft/min.
    aircraft_.vs = -aircraft_.tas * kFpmPerKnot * std::tan(runway_.glideslope * kRad);
    approach_hold = received = loc_captured = gs_captured = true;
    listening_ = false;
    // Pitch less alpha is the flight path angle, which here is the glideslope downwards.
    pitch = pitch_ref = alpha - runway_.glideslope;
    Hook();
    WriteTokens();
}

void IlsApproach::Listen() {
    listening_ = true;
    aircraft_.Enable();
    Hook();
    WriteTokens();
}

void IlsApproach::Hook() {
    // A second hooking would save this object's own callbacks as the aircraft's, and they would
    // then call themselves without end.
    if (hooked_) return;
    hooked_ = true;
    aircraft_frame_ = panel_.before_frame;
    aircraft_keys_ = host_.on_module_key_event;
    panel_.before_frame = [this](double seconds) {
        BeforeStep();
        if (aircraft_frame_) aircraft_frame_(seconds);
        AfterStep(seconds);
    };
    // The aircraft's handler runs first, so what this object sets on the same event stands.
    host_.on_module_key_event = [this](uint32_t id, uint32_t value) {
        if (aircraft_keys_) aircraft_keys_(id, value);
        OnKeyEvent(id, value);
    };
}

void IlsApproach::OnKeyEvent(uint32_t id, uint32_t /*value*/) {
    switch (id) {
        case kKeyPitchNoseUp:
        case kKeyPitchNoseDown: {
            // Listening, the steps take the pitch only in the flare: higher up they are the
            // autopilot's pitch wheel, which the approach hold does not fly.
            if (listening_ && !(gs_captured && Height() < flare_zone) && !pitch_steering) break;
            const bool up = id == kKeyPitchNoseUp;
            (up ? pitch_up_steps : pitch_down_steps)++;
            // The first step takes over from the glideslope at the pitch held at that moment, so
            // there is no jump. Nothing in these methods ends pitch steering again.
            if (!pitch_steering) {
                pitch_steering = true;
                pitch_ref = pitch;
            }
            pitch_ref += up ? pitch_step : -pitch_step;
            // The nose wheel stops the nose on the runway.
            if (touched_down) pitch_ref = std::max(pitch_ref, 0.0);
            break;
        }
        case kKeyThrottleToIdle:
            // Before the glideslope the aircraft's own thrust model takes the lever.
            if (!Flying()) break;
            ++idle_events;
            thrust_idle = true;
            break;
        case kKeyElevatorTrimSet:
            // About -0.73, whatever value the event carries. Being other than zero, it makes
            // WriteTokens send the trim from now on, even when listening.
            trim = -12000.0 / 16383.0;
            break;
        case kKeyApApproachHoldOn:
            if (listening_ && !approach_hold) {
                approach_hold = true;
                // The radio altimeter reads over the destination's ground from here on.
                if (!touched_down) aircraft_.ground_elevation = runway_.elevation;
            }
            break;
        case kKeyApLocalizerHoldOn:
            // This mode alone can capture the localiser, but not the glideslope, for which Capture
            // also wants the approach hold.
            if (listening_) loc_hold = true;
            break;
        case kKeyApApproachOff:
        case kKeyApVorLocOff:
            if (listening_) {
                approach_hold = loc_hold = false;
                // A capture made before touchdown ends with the mode; on the runway the landing
                // goes on without it.
                if (!touched_down) loc_captured = gs_captured = false;
            }
            break;
        default:
            break;
    }
}

// The simulator autopilot's captures, from the needles it receives.
void IlsApproach::Capture() {
    if (!listening_ || touched_down) return;
    // Losing the signal or both modes drops the captures, and they must be earned again from the
    // needles.
    if (!received || !(approach_hold || loc_hold)) {
        loc_captured = gs_captured = false;
        return;
    }
    // The remainder takes the short way round: headings 350 and 10 are 20 degrees apart, not 340.
    // The limit of 90 below keeps an aircraft flying away from the runway from capturing.
    const double heading_off =
        std::fabs(std::remainder(aircraft_.hdg_true - runway_.heading_true, 360.0));
    if (!loc_captured && std::fabs(LocAngle()) < loc_capture_angle && heading_off < 90.0) {
        loc_captured = true;
    }
    if (loc_captured && approach_hold && !gs_captured) {
        if (std::fabs(GsAngle()) < gs_capture_angle) {
            gs_captured = true;
            // The glideslope takes the vertical path over from the altitude hold.
            aircraft_.alt_hold = false;
        }
    }
}

void IlsApproach::BeforeStep() {
    // Kept because AfterStep counts the deceleration from this speed, replacing what the
    // aircraft's own frame made of it.
    ias_before_ = aircraft_.ias;
    Capture();
    if (touched_down) {
        aircraft_.vs = 0.0;
        vs_before_ = 0.0;
        return;
    }
    // At least 1 kt, so that the divisions by it below hold at a standstill.
    const double tas_fpm = std::max(aircraft_.tas, 1.0) * kFpmPerKnot;
    // The correction is 0.02 degrees a foot: 500 ft right of the line turns 10 degrees left, and
    // the limit of 30 is reached at 1500 ft.
    if (aircraft_.ap_master && (approach_hold || loc_hold) && loc_captured) {
        // Localiser: a track towards the centre line, in proportion to the offset, the heading
        // turned into the crosswind.
        const double correction = std::clamp(-Cross() * 0.02, -30.0, 30.0);
        const double crosswind =
            aircraft_.wind_speed * std::sin((aircraft_.wind_from - runway_.heading_true) * kRad);
        // Wind from the right gives a positive angle, a heading further right: 20 kt across at 140
        // kt is about 8.2 degrees. The clamp limits it to 30.
        const double into_wind =
            std::asin(std::clamp(crosswind / std::max(aircraft_.tas, 1.0), -0.5, 0.5)) / kRad;
        aircraft_.hdg_hold = true;
        aircraft_.hdg_bug =
            Wrap360(runway_.heading_true + correction + into_wind - aircraft_.mag_var);
    }
    // Pitch steering is asked first, so a flare overrides the glideslope although that stays
    // captured.
    if (pitch_steering) {
        aircraft_.vs = tas_fpm * std::sin((pitch - alpha) * kRad);
    } else if (aircraft_.ap_master && approach_hold && gs_captured) {
        // Glideslope: the path's sink rate at this ground speed, corrected toward the path.
        const double tan_gs = std::tan(runway_.glideslope * kRad);
        // With 3 degrees and 10,000 ft to the aim point the path is 524 ft high.
        const double path_height = (runway_.aim_distance - Along()) * tan_gs;
        const double path_vs = -aircraft_.gsp * kFpmPerKnot * tan_gs;
        // Each foot off the path changes the rate by 3 ft/min, up to 500: an aircraft 50 ft too
        // high sinks 150 ft/min faster.
        aircraft_.vs = path_vs + std::clamp((path_height - Height()) * 3.0, -500.0, 500.0);
        aircraft_.alt_hold = false;
        // Pitch follows the path flown, so that a flare starts from the true attitude.
        pitch = pitch_ref = alpha + std::asin(std::clamp(aircraft_.vs / tas_fpm, -1.0, 1.0)) / kRad;
    }
    vs_before_ = aircraft_.vs;
}

void IlsApproach::AfterStep(double seconds) {
    const double dt = seconds;
    if (!touched_down && Flying()) {
        max_abs_cross = std::max(max_abs_cross, std::fabs(Cross()));
        // The small margin absorbs rounding, and the sink rate set before the step must be
        // downward, so level flight at runway height is no landing. The touchdown figures are
        // taken once, before the values are reset.
        if (aircraft_.alt <= runway_.elevation + 1e-9 && vs_before_ < 0.0) {
            touched_down = true;
            touchdown_along = Along();
            touchdown_vs = vs_before_;
            touchdown_ias = aircraft_.ias;
            aircraft_.alt = runway_.elevation;
            aircraft_.vs = 0.0;
            aircraft_.hdg_hold = false;
            aircraft_.turn_rate = 0.0;
            // The crab into the crosswind is taken out: the wheels roll along the runway.
            aircraft_.hdg_true = runway_.heading_true;
        }
    }
    if (pitch_steering || touched_down) {
        // Closes a share of the gap a step: with a lag of 0.5 s and a frame of 0.05 s, a tenth.
        // The limit of 1 prevents overshoot on a long frame.
        pitch += (pitch_ref - pitch) * std::min(dt / pitch_lag, 1.0);
    }
    if (touched_down) {
        pitch = std::max(pitch - nose_lower_rate * dt, 0.0);
        // The target comes down with the nose, or the lag above would lift it again.
        pitch_ref = std::min(pitch_ref, pitch);
        aircraft_.ias = std::max(ias_before_ - ground_decel * dt, 0.0);
        aircraft_.spd_hold = false;
    } else if (thrust_idle) {
        aircraft_.ias = std::max(ias_before_ - air_decel * dt, 0.0);
        aircraft_.spd_hold = false;
    }
    // The speed may have changed since the aircraft's own frame, so its true airspeed and tokens
    // are renewed. This object's tokens come last and stand where both write the same one.
    aircraft_.tas = TrueAirspeed(aircraft_.ias, aircraft_.alt);
    aircraft_.WriteTokens();
    WriteTokens();
}

bool IlsApproach::Get(const std::string& name, double* value) const {
    const struct {
        const char* name;
        double value;
    } quantities[] = {
        {"along", Along()},
        {"cross", Cross()},
        {"height", Height()},
        {"received", received ? 1.0 : 0.0},
        {"approach-hold", approach_hold ? 1.0 : 0.0},
        {"loc-captured", loc_captured ? 1.0 : 0.0},
        {"gs-captured", gs_captured ? 1.0 : 0.0},
        {"gs-flag", host_.Token(landing_tokens::kNav1GsFlag)},
        {"pitch-steps", static_cast<double>(pitch_up_steps + pitch_down_steps)},
        {"idle-events", static_cast<double>(idle_events)},
        {"touched-down", touched_down ? 1.0 : 0.0},
        {"touchdown-along", touchdown_along},
        {"touchdown-vs", touchdown_vs},
        {"touchdown-ias", touchdown_ias},
        {"max-cross", max_abs_cross},
    };
    // An unknown name returns false and leaves the value untouched.
    for (const auto& q : quantities) {
        if (name == q.name) {
            *value = q.value;
            return true;
        }
    }
    return false;
}

// The angle is seen from an antenna 1000 ft beyond the runway's far end, positive to the right. At
// the threshold of a 10,000 ft runway, 175 ft right is about 0.91 degrees, and the needle, with
// its sign turned, reads about -46.
double IlsApproach::LocAngle() const {
    const double to_antenna = runway_.length + 1000.0 - Along();
    return std::atan2(Cross(), std::max(to_antenna, 1.0)) / kRad;
}

double IlsApproach::GsAngle() const {
    const double to_gs = std::max(runway_.aim_distance - Along(), 1.0);
    return std::atan2(Height(), to_gs) / kRad - runway_.glideslope;
}

// Ahead of the aim point, within 10 nautical miles and 8 degrees either side.
bool IlsApproach::InGsCoverage() const {
    const double ahead = runway_.aim_distance - Along();
    if (ahead <= 0.0 || std::hypot(ahead, Cross()) > 10.0 * kFeetPerNm) return false;
    return std::abs(std::atan2(Cross(), ahead) / kRad) <= 8.0;
}

// Tells whether this object drives pitch, radio altitude and throttle. While listening, they are
// left to the aircraft until the glideslope is captured.
bool IlsApproach::Flying() const { return !listening_ || gs_captured || touched_down; }

void IlsApproach::WriteTokens() {
    using namespace landing_tokens;
    using namespace aircraft_tokens;
    if (Flying()) {
        host_.SetToken(kPitch, -pitch);
        // The radio altimeter reads from the aircraft's reference point, 5 ft above the wheels.
        host_.SetToken(kRadioAltitude, (Height() + kWheelsBelowReference) / kFeetPerMetre);
    }
    // When not listening, the radio is tuned here, before the frequency is read back below;
    // otherwise the module must tune it.
    if (!listening_) {
        host_.SetToken(kNav1Obs, Wrap360(runway_.heading_true - aircraft_.mag_var));
        host_.SetTokenInt(kNav1FrequencyBcd, FrequencyBcd(runway_.ils_frequency));
    }
    received = static_cast<uint32_t>(host_.Token(kNav1FrequencyBcd)) ==
               FrequencyBcd(runway_.ils_frequency);
    if (received) {
        // Localiser and glideslope needles: full scale (127) at 2.5 and 0.7 degrees.
        host_.SetToken(kNav1LocNeedle, std::clamp(-LocAngle() / 2.5 * 127.0, -127.0, 127.0));
        host_.SetToken(kNav1GsNeedle, std::clamp(GsAngle() / 0.7 * 127.0, -127.0, 127.0));
        host_.SetTokenInt(kNav1Flags, 0xC0);
        host_.SetTokenText(kNav1Ident, runway_.ils_ident);
        host_.SetToken(kNav1Signal, 1.0);
        // Out of its coverage the receiver flags the glideslope invalid.
        host_.SetToken(kNav1GsFlag, InGsCoverage() ? 1.0 : 0.0);
    } else if (was_received_) {
        // Tuned away: the receiver loses the runway's signals once.
        host_.SetToken(kNav1LocNeedle, 0.0);
        host_.SetToken(kNav1GsNeedle, 0.0);
        host_.SetTokenInt(kNav1Flags, 0);
        host_.SetTokenText(kNav1Ident, "");
        host_.SetToken(kNav1Signal, 0.0);
        host_.SetToken(kNav1GsFlag, 0.0);
    }
    // Remembered so that the clearing above happens once; afterwards the tokens are free for
    // whatever else sets them.
    was_received_ = received;
    host_.SetToken(kApApproachHold, aircraft_.ap_master && approach_hold ? 1.0 : 0.0);
    if (!listening_ || trim != 0.0) host_.SetToken(kElevatorTrim, trim);
}

}  // namespace simhost

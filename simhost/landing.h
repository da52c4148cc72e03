// An instrument approach and landing for the simulated aircraft: the simulator autopilot's
// approach hold flies the localiser and the glideslope of a runway, the autopilot's pitch steps
// take over the pitch in the flare, the main wheels touch down, and the aircraft slows on the
// runway. It works beside the aircraft (it runs after each of its steps and overrides what the
// aircraft's own model leaves out) and writes the radio and attitude tokens an approach needs.
// Started on the glideslope (Start) it flies from there at once; listening (Listen), the runway's
// localiser and glideslope are received while NAV1 is tuned to its frequency, and the approach
// hold the module switches on captures the localiser once its needle comes off the stop, then
// the glideslope as the aircraft meets it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "aircraft.h"
#include "frame/key_events.h"
#include "frame/tokens.h"
#include "panel.h"
#include "sim_host.h"

namespace simhost {

// A runway with an instrument landing system.
struct IlsRunway {
    double threshold_lat = 0.0;  // degrees
    double threshold_lon = 0.0;
    double elevation = 0.0;        // feet
    double heading_true = 0.0;     // degrees, the landing direction
    double length = 0.0;           // feet
    double glideslope = 3.0;       // degrees
    double aim_distance = 1000.0;  // feet past the threshold where the glideslope meets it
    std::string ils_ident;
    double ils_frequency = 110.0;  // MHz
};

// Tokens the approach writes.
namespace landing_tokens {
constexpr uint32_t kNav1FrequencyBcd = TokenId(Token::nav1_active_freq);
constexpr uint32_t kNav1LocNeedle = TokenId(Token::nav1_loc_needle);
constexpr uint32_t kNav1GsNeedle = TokenId(Token::nav1_gs_needle);
constexpr uint32_t kNav1Obs = TokenId(Token::nav1_obs);
constexpr uint32_t kNav1Flags =
    TokenId(Token::nav1_station_flags);  // 0x80 localiser, 0x40 glideslope
constexpr uint32_t kNav1Ident = TokenId(Token::nav1_ident);
constexpr uint32_t kNav1Signal = TokenId(Token::nav1_signal_flag);
constexpr uint32_t kNav1GsFlag = TokenId(Token::nav1_gs_flag);  // 1 while the glideslope is valid
constexpr uint32_t kApApproachHold = TokenId(Token::ap_approach_hold_on);
constexpr uint32_t kElevatorTrim = TokenId(Token::elevator_trim);
}  // namespace landing_tokens

class IlsApproach {
public:
    IlsApproach(SimHost& host, Panel& panel, Aircraft& aircraft, const IlsRunway& runway);
    ~IlsApproach();
    IlsApproach(const IlsApproach&) = delete;
    IlsApproach& operator=(const IlsApproach&) = delete;

    // Puts the aircraft on the localiser and the glideslope `height` feet above the runway at
    // `ias` knots, autopilot, approach hold and speed hold on, and starts flying.
    void Start(double height, double ias);
    // Hooks in beside the aircraft where it is, and waits for the module's approach hold.
    void Listen();

    // Where the aircraft is: feet along the runway's direction from the threshold (negative
    // before it), feet right of the centre line, feet above the runway.
    double Along() const;
    double Cross() const;
    double Height() const;

    // The model's parameters.
    double alpha = 4.2;            // degrees: pitch = flight-path angle + alpha in the air
    double pitch_step = 0.1;       // degrees per pitch-step key
    double pitch_lag = 0.5;        // seconds for the pitch to follow its reference
    double air_decel = 1.0;        // kt/s with the thrust at idle in the air
    double ground_decel = 4.0;     // kt/s on the runway
    double nose_lower_rate = 2.0;  // degrees per second after touchdown

    double loc_capture_angle = 2.0;  // degrees off the centre line, seen from the antenna
    double gs_capture_angle = 0.1;   // degrees off the glideslope
    double flare_zone = 100.0;       // feet over the runway where pitch steps flare it

    // State.
    bool approach_hold = false;
    bool loc_hold = false;  // the localiser alone
    bool received = false;  // NAV1 has the runway's localiser and glideslope
    bool loc_captured = false;
    bool gs_captured = false;
    bool pitch_steering = false;  // the pitch steps have taken the pitch over
    bool thrust_idle = false;
    double pitch = 0.0;      // degrees, nose-up positive
    double pitch_ref = 0.0;  // degrees, what the pitch steps set
    double trim = 0.0;       // the elevator trim token's value

    // What happened.
    int pitch_up_steps = 0;
    int pitch_down_steps = 0;
    int idle_events = 0;
    bool touched_down = false;
    double touchdown_along = 0.0;  // feet past the threshold
    double touchdown_vs = 0.0;     // ft/min
    double touchdown_ias = 0.0;
    double max_abs_cross = 0.0;  // feet, from the start to the touchdown

    // A named quantity for scenarios: along, cross, height, the flags and what happened.
    bool Get(const std::string& name, double* value) const;

private:
    void Hook();
    void Capture();
    // Degrees off the centre line seen from the localiser's antenna (right positive), and above
    // the glideslope seen from where it meets the runway.
    double LocAngle() const;
    double GsAngle() const;
    // Within the glideslope's coverage: ahead of its antenna, at most 10 NM from it and 8 degrees
    // either side of the course.
    bool InGsCoverage() const;
    // The approach flies the aircraft: started on it, or the glideslope captured.
    bool Flying() const;
    void BeforeStep();
    void AfterStep(double seconds);
    void OnKeyEvent(uint32_t id, uint32_t value);
    void WriteTokens();

    SimHost& host_;
    Panel& panel_;
    Aircraft& aircraft_;
    IlsRunway runway_;
    std::function<void(double)> aircraft_frame_;
    std::function<void(uint32_t, uint32_t)> aircraft_keys_;
    double vs_before_ = 0.0;
    double ias_before_ = 0.0;
    bool hooked_ = false;
    bool listening_ = false;
    bool was_received_ = false;
};

}  // namespace simhost

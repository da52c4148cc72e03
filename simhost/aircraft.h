// A small kinematic aircraft for the simulated host, so that the module's guidance can be flown:
// it answers the autopilot key events the module sends (heading bug, selected altitude, vertical
// speed and airspeed, the hold switches), turns towards the heading bug at standard rate while
// heading hold is on, captures and holds the selected altitude at the selected vertical speed,
// moves at its airspeed through a settable wind, and writes its state into the token variables
// the module reads, in the host's raw units.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "frame/key_events.h"
#include "frame/tokens.h"
#include "panel.h"
#include "sim_host.h"

namespace simhost {

struct TrackPoint {
    double lat = 0.0;
    double lon = 0.0;
    double alt = 0.0;
    double time = 0.0;  // simulation seconds
};

// Token ids the aircraft writes, by the names the module's simulator-variable readers read them
// by (frame/token_list.inc).
namespace aircraft_tokens {
constexpr uint32_t kOnGround = TokenId(Token::on_ground);
constexpr uint32_t kIas = TokenId(Token::ias);
constexpr uint32_t kMachRaw = TokenId(Token::mach_raw);  // Mach x 20480
constexpr uint32_t kVerticalSpeed =
    TokenId(Token::vertical_speed_fpm);                   // raw: ft/min = raw x 60 / (256 x 0.3048)
constexpr uint32_t kLatitude = TokenId(Token::latitude);  // raw: degrees = raw x 90 / 10001750
constexpr uint32_t kLongitude = TokenId(Token::longitude);  // raw: a 48-bit angle
constexpr uint32_t kAltitude = TokenId(Token::altitude);
constexpr uint32_t kPitch = TokenId(Token::pitch_angle);
constexpr uint32_t kBank = TokenId(Token::bank_angle);
constexpr uint32_t kBankOld = TokenId(Token::bank_angle_sim9);
constexpr uint32_t kHeadingMagnetic = TokenId(Token::heading_magnetic);
constexpr uint32_t kMagVar = TokenId(Token::magnetic_variation);
constexpr uint32_t kHeadingTrue = TokenId(Token::heading_true);
constexpr uint32_t kApMaster = TokenId(Token::autopilot_active);
constexpr uint32_t kApHeadingHold = TokenId(Token::ap_heading_hold_on);
constexpr uint32_t kApHeading = TokenId(Token::ap_selected_heading);
constexpr uint32_t kApAltitudeHold = TokenId(Token::ap_altitude_hold_on);
constexpr uint32_t kApAltitude = TokenId(Token::ap_selected_altitude);
constexpr uint32_t kApAirspeedHold = TokenId(Token::ap_airspeed_hold_on);
constexpr uint32_t kApAirspeed = TokenId(Token::ap_selected_airspeed);
constexpr uint32_t kApMachHold = TokenId(Token::ap_mach_hold_on);
constexpr uint32_t kApMach = TokenId(Token::ap_selected_mach);
constexpr uint32_t kApVerticalSpeed = TokenId(Token::ap_selected_vs);
constexpr uint32_t kApAutothrottleArm = TokenId(Token::ap_autothrottle_arm);
constexpr uint32_t kSimRate = TokenId(Token::sim_rate);
constexpr uint32_t kWindSpeed = TokenId(Token::wind_speed);
constexpr uint32_t kWindDirection = TokenId(Token::wind_direction);
constexpr uint32_t kGroundSpeed = TokenId(Token::ground_speed);           // feet per second
constexpr uint32_t kRadioAltitude = TokenId(Token::radio_altitude);       // metres
constexpr uint32_t kEng1Lever = TokenId(Token::eng1_throttle_lever_pos);  // raw 0..16383
constexpr uint32_t kEng2Lever = TokenId(Token::eng2_throttle_lever_pos);
constexpr uint32_t kEng3Lever = TokenId(Token::eng3_throttle_lever_pos);
constexpr uint32_t kEng4Lever = TokenId(Token::eng4_throttle_lever_pos);
constexpr uint32_t kAltimeterHpa = TokenId(Token::altimeter_setting_mb);
constexpr uint32_t kAltimeterInHg = TokenId(Token::altimeter_setting_inhg);
constexpr uint32_t kClockSecond = TokenId(Token::clock_second);
constexpr uint32_t kZuluHour = TokenId(Token::zulu_hour);
constexpr uint32_t kZuluMinute = TokenId(Token::zulu_minute);
constexpr uint32_t kPitotHeat = TokenId(Token::pitot_heat);
constexpr uint32_t kElectricalMaster = TokenId(Token::read_token_363);
constexpr uint32_t kBattery = TokenId(Token::read_token_364);
constexpr uint32_t kAvionicsMaster = TokenId(Token::avionics_master_on);
constexpr uint32_t kParkingBrake = TokenId(Token::parking_brake_pos);  // 0 released, 32767 set
constexpr uint32_t kFlapHandle = TokenId(Token::flap_handle_pos);  // 0..16384, a detent every 4096
constexpr uint32_t kGearHandle = TokenId(Token::gear_handle_pos);  // 1 down, 0 up
constexpr uint32_t kGearNose = TokenId(Token::gear_nose_pos);      // 0 up .. 16383 down and locked
constexpr uint32_t kGearLeft = TokenId(Token::gear_left_pos);
constexpr uint32_t kGearRight = TokenId(Token::gear_right_pos);
constexpr uint32_t kFlightDirector = TokenId(Token::flight_director_active);
constexpr uint32_t kFdPitch = TokenId(Token::fd_pitch_cmd);  // as the pitch token: nose-up negative
constexpr uint32_t kFdBank = TokenId(Token::fd_bank_cmd);
constexpr uint32_t kFlapAngle = TokenId(Token::flap_angle);        // degrees
constexpr uint32_t kMaxSpeed = TokenId(Token::barber_pole_speed);  // the barber pole: knots x 128
constexpr uint32_t kZuluDay = TokenId(Token::zulu_day);            // UTC day of the year
constexpr uint32_t kZuluYear = TokenId(Token::zulu_year);
constexpr uint32_t kFuelCentreLevel =
    TokenId(Token::fuel_center_level);  // raw: 8388608 is a full tank
constexpr uint32_t kFuelCentreCapacity = TokenId(Token::fuel_center_capacity);  // US gallons
constexpr uint32_t kFuelLeftLevel = TokenId(Token::fuel_left_main_level);
constexpr uint32_t kFuelLeftCapacity = TokenId(Token::fuel_left_main_capacity);
constexpr uint32_t kFuelRightLevel = TokenId(Token::fuel_right_main_level);
constexpr uint32_t kFuelRightCapacity = TokenId(Token::fuel_right_main_capacity);
constexpr uint32_t kFuelPoundsPerGallon = TokenId(Token::fuel_weight_per_gallon);
}  // namespace aircraft_tokens

class Aircraft {
public:
    // State: position (degrees), altitude (ft), heading (degrees true), speeds (kt, ft/min).
    double lat = 0.0;
    double lon = 0.0;
    double alt = 0.0;
    double hdg_true = 0.0;
    double ias = 0.0;
    double vs = 0.0;
    double turn_rate = 0.0;  // degrees per second, positive to the right
    double ground_elevation = 0.0;
    double mag_var = 0.0;               // degrees; magnetic = true - mag_var
    double wind_from = 0.0;             // degrees true
    double wind_speed = 0.0;            // kt
    double zulu_start = 12.0 * 3600.0;  // seconds of the day at simulation time 0

    // The autopilot as the simulator keeps it.
    bool ap_master = false;
    bool hdg_hold = false;
    bool alt_hold = false;
    bool spd_hold = false;
    bool mach_hold = false;
    double hdg_bug = 0.0;  // degrees magnetic
    double sel_alt = 0.0;
    double sel_vs = 0.0;
    double sel_speed = 0.0;
    double sel_mach = 0.0;

    // Thrust: each engine has its own lever (raw 0..16383; the throttle events move all four,
    // the per-engine lever events one) that sets its N1 between idle and full; N1 follows with a
    // lag, and only a running engine turns at it (see EngineState). The thrust is the four
    // engines' mean N1, so a stopped engine takes its quarter away. With the thrust model on (any
    // throttle event turns it on), the airspeed follows the balance of thrust against drag and
    // climb while the simulator's speed hold is off; with the hold on, the simulator moves the
    // levers itself. With it off the airspeed only changes through the speed hold.
    bool thrust_model = false;
    bool at_arm = false;        // the simulator's autothrottle armed
    double lever_step = 160.0;  // raw units per thrust step
    double idle_n1 = 22.0;
    double full_n1 = 97.0;
    double n1_rate = 5.0;  // per cent per second

    // Electrics as the simulator keeps them: the battery (token 364, toggled by 0x102C1), the
    // second electrical master (token 363, switched on by 0x102C2), the pitot heat (token 13,
    // 0x10218 on, 0x10219 off) and the avionics master (token 773, toggled by 0x102F5: the
    // module sends it only while the simulator's switch disagrees with the cockpit's).
    bool battery = false;
    bool elec_master = false;
    bool pitot_heat = false;
    bool avionics_master = false;

    // Take-off. On the ground the thrust, less the rolling drag, accelerates the aircraft along
    // its heading; the parking brake holds it (or stops it). Passing `rotate_speed` while
    // accelerating, the nose comes up at `rotate_rate` to `takeoff_pitch` and the wheels leave.
    // Until the autopilot is engaged the pilot flies the climb-out by hand, as the flight
    // director asks: its selected vertical speed (`climb_vs` when none was selected) up to the
    // selected altitude, at `climb_speed` (V2 + 10; `rotate_speed` + 15 when left at 0).
    double rotate_speed = 0.0;  // kt; 0: the aircraft never rotates
    double climb_speed = 0.0;
    double climb_vs = 2000.0;
    double takeoff_pitch = 8.0;  // degrees nose-up, where the director's take-off bar sits
    double rotate_rate = 3.0;    // degrees per second
    double rolling_drag = 0.2;   // kt per second
    double brake_decel = 4.0;    // kt per second with the parking brake set
    double pitch = 0.0;          // degrees nose-up, as last written
    bool climb_out = false;      // flown by hand after the lift-off, until the autopilot engages

    // The pedestal as the simulator keeps it: parking brake (0x100D8 toggles), flap handle (one
    // detent for each extend or retract event, 0x100A2 sets it) with the flaps following, gear
    // handle (0x1021F up, 0x10220 down) with the gear following, and the flight director
    // (0x102F0 toggles). Scenarios that set these tokens themselves keep them: the aircraft
    // writes each group only once an event or `aircraft-set` has reached it, and a toggle starts
    // from the token's value.
    bool parking_brake = false;
    double flap_handle = 0.0;
    double flaps = 0.0;      // degrees
    double flap_rate = 2.0;  // degrees per second
    bool gear_down = true;
    double gear = 16383.0;           // position, 0 up .. 16383 down
    double gear_rate = 16383.0 / 8;  // per second
    bool fd = false;

    // What the simulator's aircraft configuration and its load give from the start, before any
    // `aircraft` line (WriteLoad): the maximum operating speed and Mach, whose lower (as an
    // indicated airspeed at the present altitude) is the barber pole; the date; the fuel in the
    // wing (main) and centre tanks; the empty weight and the payload. The simulator's total
    // weight is their sum with the fuel.
    double vmo = 300.0;  // kt
    double mmo = 0.73;
    double day_of_year = 349.0;  // UTC: 15 December, inside the test world's data cycle
    double year = 2026.0;
    double fuel_left = 60.0;  // per cent of the tank
    double fuel_right = 60.0;
    double fuel_centre = 0.0;
    double capacity_left = 1150.0;  // US gallons
    double capacity_right = 1150.0;
    double capacity_centre = 800.0;
    double fuel_density = 6.7;      // pounds per gallon
    double empty_weight = 52000.0;  // pounds
    double payload = 15000.0;
    double altimeter = 29.92;  // the altimeter setting, inches of mercury (standard)

    // Limits of the simple dynamics.
    double max_turn_rate = 3.0;  // standard rate, degrees per second
    double turn_accel = 3.0;     // degrees per second per second (roll-in)
    double vs_accel = 1000.0;    // ft/min per second
    double speed_accel = 2.0;    // kt per second
    double default_vs = 1500.0;  // capture rate when no vertical speed is selected

    // Derived each step.
    double tas = 0.0;
    double gsp = 0.0;
    double track_true = 0.0;

    // Each engine as the simulator runs it. A running engine turns at its lever's N1 with its N2,
    // exhaust temperature, fuel flow and oil following. A stopped one winds down; its starter
    // turns it to `kStarterN2`: the newer simulator generation (`newer_simulator`) toggles it on
    // each starter event, the older one turns it while the events keep coming (the module sends
    // them every frame there) and lets go `kStarterHold` seconds after the last; and with its fuel
    // lever open (the fuel restore events; cut-off closes it) it lights from `kLightOffN2` and runs
    // up to idle, where it runs. Every engine runs from the start; `aircraft-set engines 0` stops
    // them all (cold and dark) with their fuel levers shut, which the module hears as fuel events
    // once it runs. An engine token the scenario has set (`token`) is the scenario's:
    // the aircraft leaves it alone.
    struct EngineState {
        double lever = 0.0;  // raw 0..16383
        bool running = true;
        bool fuel = true;
        bool fuel_told = true;  // the fuel lever as the module's cockpit last heard of it
        bool starter = false;
        double starter_hold = 0.0;  // seconds the older generation's starter turns on
        double n1 = 22.0;           // per cent
        double n2 = 0.0;
        double egt = 0.0;           // degrees Celsius
        double fuel_flow = 0.0;     // pounds an hour
        double oil_pressure = 0.0;  // pounds per square inch
        double oil_temp = 0.0;      // degrees Celsius
    };
    static constexpr int kEngines = 4;
    static constexpr double kIdleN2 = 60.0;
    static constexpr double kStarterN2 = 28.0;
    static constexpr double kLightOffN2 = 20.0;
    static constexpr double kStarterHold = 0.5;
    // The simulator generation whose events the aircraft answers: the scenario runner takes it
    // from the root folder as the panel starts, as the module does.
    bool newer_simulator = false;
    EngineState engines[kEngines];
    int RunningEngines() const;
    // 0 to 4: engines 1 to `count` running at once at their levers' N1, the others stopped.
    void SetEnginesRunning(int count);
    // The N1 a running engine turns at with its lever at `raw`.
    double LeverN1(double raw) const;
    // The four levers' mean (raw), and all four moved together.
    double Lever() const;
    void SetLevers(double raw);
    // The four engines' mean N1, the thrust; setting it puts every running engine there at once.
    double MeanN1() const;
    void SetRunningN1(double n1);

    // Heading-bug events seen, and how many changed the bug (an event storm shows here).
    uint64_t heading_bug_events = 0;
    std::vector<TrackPoint> track;  // one point a second of simulation time
    double track_interval = 1.0;

    Aircraft(SimHost& host, Panel& panel);
    ~Aircraft();
    Aircraft(const Aircraft&) = delete;
    Aircraft& operator=(const Aircraft&) = delete;

    // Hooks into the panel's frame and the host's key events, and writes the tokens.
    void Enable();
    bool enabled() const { return enabled_; }

    // One step of `seconds` of simulation time, then the tokens.
    void Step(double seconds);
    void WriteTokens();
    // The autopilot's part of them, written again as soon as an event changes it.
    void WriteAutopilotTokens();
    void OnKeyEvent(uint32_t id, uint32_t value);

    double hdg_magnetic() const;
    double FlightPathAngle() const;  // degrees, climbing positive
    double mach() const;
    // The barber pole: Vmo, or Mmo as an indicated airspeed where that is lower (kt).
    double MaxSpeed() const;
    double FuelWeight() const;  // pounds
    double TotalWeight() const { return empty_weight + payload + FuelWeight(); }
    // The load's tokens and weights, as the simulator sets them when it loads the aircraft and
    // again whenever `aircraft-set` changes one of them.
    void WriteLoad();

    // Scenario commands: "aircraft LAT LON ALT HDG IAS", "wind DIR KT", "aircraft-set NAME VALUE",
    // "expect-aircraft NAME VALUE TOL". Returns false for a line it does not know; otherwise
    // `ok` says whether it ran (and, for an expectation, held) and `what` describes it.
    static bool IsCommand(const std::string& word);
    bool Command(const std::vector<std::string>& words, bool* ok, std::string* what);
    // A named quantity of the state (the names aircraft-set and expect-aircraft take).
    bool Get(const std::string& name, double* value) const;
    bool Set(const std::string& name, double value);
    // Every quantity Get knows, "name=value" in one line.
    std::string Describe() const;

    // The simulator's saved flight: every quantity `aircraft-set` takes, as it stood. Loading it
    // puts the aircraft back as the simulator does when the pilot loads the flight again.
    using SavedFlight = std::vector<std::pair<std::string, double>>;
    SavedFlight SaveFlight() const;
    void LoadFlight(const SavedFlight& flight);

private:
    SimHost& host_;
    Panel& panel_;
    bool enabled_ = false;
    bool rotating_ = false;
    bool brake_known_ = false;
    bool flaps_known_ = false;
    bool gear_known_ = false;
    bool fd_known_ = false;
    double time_ = 0.0;
    double next_track_time_ = 0.0;

    void StepPedestal(double dt);
    void StepEngines(double dt);
    // A thrust lever, starter or fuel lever event of one engine; false for any other.
    bool EngineEvent(uint32_t id, uint32_t value);
    void SetEngineRunning(int index, bool running);
    // The running engines' N1 towards their levers' (`at_once`: there at once).
    void StepThrust(double dt, bool at_once);
    void WriteEngineTokens();
    // The simulator's own fuel events for each engine whose fuel lever `aircraft-set` moved
    // behind the cockpit's back, so that the cockpit's levers follow the aircraft's.
    void TellFuelLevers();
    void TakeOverPedestal(uint32_t id);
    void WritePedestalTokens();
};

// A running engine's N2 (per cent) at an N1.
double RunningN2(double n1);

// The flap angle (degrees) of a flap handle position.
double FlapAngleOfHandle(double handle);

// The N1 (per cent) that holds an indicated airspeed in level flight.
double LevelFlightN1(double ias);

// True airspeed (kt) from indicated airspeed at a pressure altitude, in the standard atmosphere.
double TrueAirspeed(double ias, double altitude_ft);
// The speed of sound (kt) at a pressure altitude.
double SpeedOfSound(double altitude_ft);

}  // namespace simhost

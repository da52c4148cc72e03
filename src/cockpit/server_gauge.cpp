// The hidden driver gauge SERVER: it shows nothing, takes no clicks and drives the module.
#include "cockpit/server_gauge.h"

#include <cmath>
#include <cstring>

#include "cockpit/key_event_interceptor.h"
#include "cockpit/panel_state.h"
#include "cockpit/switch_state.h"
#include "displays/past_tablet.h"
#include "fms/autoflight_state.h"
#include "fms/avionics_update.h"
#include "fms/flight_data_log.h"
#include "fms/fuel_file.h"
#include "fms/waypoint_sequencing.h"
#include "frame/aircraft_identification.h"
#include "frame/avionics_state.h"
#include "frame/cabin_announcements.h"
#include "frame/control_state.h"
#include "frame/display_support.h"
#include "frame/fsv.h"
#include "frame/gauge_declarations.h"
#include "frame/host_services.h"
#include "frame/key_events.h"
#include "frame/module_entry.h"
#include "frame/named_variables.h"
#include "frame/settings.h"
#include "platform/fs.h"
#include "systems/cabin_altitude.h"
#include "systems/sound_scheduler.h"
#include "systems/systems_step.h"

ZV_EMPTY_GAUGE_ELEMENTS(SERVER)

double server_start_time = 0.0;
int32_t startup_done = 0;
int32_t server_initialised = 0;
int32_t key_handler_registered = 0;
GaugeHeader* server_connected = nullptr;
int32_t frame_counter_18 = 0;

const ServerRoutines kDefaultServerRoutines = {
    ServerStartup,         UpdateAvionics, UpdateCabinAltitude,    DispatchClickRequests,
    UpdateAircraftSystems, UpdateSounds,   UpdateGpwsWithoutSound, UpdateAnnunciators,
};
ServerRoutines server_routines = kDefaultServerRoutines;

namespace {
constexpr const char* kLogFileName = "zv146.log";
constexpr double kStartupDelaySeconds = 4.0;
constexpr uint32_t kTakeoffTrimValue = static_cast<uint32_t>(-8000);

void Run(void (*routine)()) {
    if (routine) routine();
}

// Opens the log anew (emptying it) and writes its header line.
void OpenLog(const char* header) {
    log_file = platform::OpenFile(kLogFileName, "w");
    // The route table the first frames wrote went with the emptied file: the flight data log
    // writes it again into this one.
    log_route_written = 0;
    if (!log_file) return;
    std::fprintf(log_file, "%s\n", header);
    std::fflush(log_file);
    WriteRefusedSettings(log_file);
}

void BeforeInstall() {
    FillRootFolder();
    server_start_time = fsv.sim_time();
}

void BeforeInitialise() {
    if (server_initialised != 0) return;
    if (named_vars_registered == 0) RegisterNamedVariables();
    ReadConfiguration();
    InitPastTexts();
    server_initialised = 1;
    RunIdentificationStep();
}

void Connect(GaugeHeader* header) {
    if (!log_file) OpenLog("----------- Begin Log 2 --------------");
    if (!server_connected) {
        server_connected = header;
    } else if (header != server_connected && log_file) {
        // Each placement runs every frame's work: a switch a frame turns on is turned off again
        // (the battery never stays on), and nothing else would say why.
        std::fprintf(log_file,
                     "SERVER is placed more than once in the panel: each placement runs the "
                     "cockpit once a frame and switches act twice; place it once\n");
        std::fflush(log_file);
    }
    server_start_time = fsv.sim_time();
    FillRootFolder();
    if (simver < kSimNewerGeneration) DetectSimulatorGeneration();
    if (key_handler_registered == 0) {
        register_key_event_handler(KeyEventInterceptor, nullptr);
        key_handler_registered = 1;
    }
    if (named_vars_registered == 0) RegisterNamedVariables();
    GdiplusConnect(&SERVER_gauge);
    ReadAircraftTitle();
    RunIdentificationStep();
}

// The module's per-frame order. Each step feeds the next; keep it.
void BeforeUpdate() {
    // The start-up waits 4 s of simulation time, so the values it reads (the altitude for the
    // cabin, the ground speed for the takeoff trim) were written by the avionics updates of the
    // frames before; the panel state and fuel it loads are then in place for this frame's update.
    const double now = fsv.sim_time();
    if (server_start_time == 0.0) server_start_time = now;
    if (startup_done == 0 && now - server_start_time > kStartupDelaySeconds) {
        Run(server_routines.startup);
        if (fsv.on_ground() != 0 && gsp < 5.0 && SetTakeoffTrimOnACLoad == 1) {
            trigger_key_event(kKeyElevatorTrimSet, kTakeoffTrimValue);
        }
    }
    // The avionics values every later step reads.
    Run(server_routines.update_avionics);
    // The first 36-tick cycle of the avionics update is through (VNAV may arm from now on).
    if (global_flash_2_ctr == 35) startup_flag = 0;
    if (++frame_counter_18 > 17) {
        frame_counter_18 = 0;
        Run(server_routines.update_cabin_altitude);
    }
    // Clicks after the avionics update, so that they act on this frame's values; the systems
    // after the clicks, so that a position a click set takes effect in this frame.
    Run(server_routines.dispatch_click_requests);
    Run(server_routines.update_aircraft_systems);
    // Sounds and annunciators last, from the systems' state of this frame; none before start-up.
    if (startup_done == 1) {
        if (direct_sound)
            Run(server_routines.update_sounds);
        else
            Run(server_routines.update_gpws_without_sound);
        Run(server_routines.update_annunciators);
    }
}

void Disconnect(GaugeHeader* header) {
    if (header == server_connected) server_connected = nullptr;
    if (key_handler_registered == 1) {
        unregister_key_event_handler(KeyEventInterceptor, nullptr);
        key_handler_registered = 0;
    }
    if (named_vars_registered != 0) UnregisterNamedVariables();
    GdiplusDisconnect(&SERVER_gauge);
}
}  // namespace

void ServerGaugeCallback(GaugeHeader* header, int32_t service_id, uint32_t) {
    switch (service_id) {
        case kServiceBeforeInstall:
            BeforeInstall();
            break;
        case kServiceBeforeInitialize:
            BeforeInitialise();
            break;
        case kServiceBeforeUpdate:
            BeforeUpdate();
            break;
        case kServiceConnect:
            Connect(header);
            break;
        case kServiceDisconnect:
            Disconnect(header);
            break;
        default:
            break;
    }
}

void ServerStartup() {
    // The flight data trace goes on in the session's log, opened at connection: emptied, it would
    // lose what the session wrote before (refused settings, route refusals, a SERVER placed twice).
    constexpr const char* kTraceHeader = "----------- Begin Log --------------";
    if (LogFlightData == 1 && !log_file) {
        OpenLog(kTraceHeader);
    } else if (LogFlightData == 1) {
        std::fprintf(log_file, "%s\n", kTraceHeader);
        std::fflush(log_file);
    }
    if (fsv.avionics_master_on() == 0) trigger_key_event(kKeyAvionicsMasterSet, 0);
    const bool in_the_air = fsv.on_ground() == 0;
    if (in_the_air) {
        // A flight loaded in the air flies on its engines: its APU stands switched off (a panel
        // state loaded below puts back an APU it had running).
        apu_start_switch = 0;
        // It took off before the module knew it: no take-off time is known (a panel state loaded
        // below puts back the flight's own), and the load is no take-off roll.
        takeoff_state = kAirborne;
        // Past the after-take-off announcement's height the flight is long airborne: that
        // announcement is not made at the load (a panel state puts back the flight's own).
        if (annuncement_mode <= kAnnounceAfterTakeoff && RA > kAfterTakeoffAnnounceHeight) {
            annuncement_mode = kAnnounceSeatbeltsOff;
        }
    }
    PublishSwitchState();
    // The schedule's reference is a selector position (0..8000 ft), not any altitude: a flight
    // loaded at FL350 would otherwise divide the cabin slope by zero.
    cabin_base_alt = ClampCabinBaseAlt(std::trunc(alt * 0.01) * 100.0);
    // On the ground the cabin is open to the outside; a flight loaded in the air has been
    // pressurised all along, its cabin on the schedule for the altitude it flies at.
    if (!in_the_air) {
        cabin_alt = std::isfinite(alt) ? alt : cabin_base_alt;
    } else {
        cabin_alt = CabinScheduleAltitude(alt);
    }
    trp_temp = fsv.outside_air_temp();

    const double announcements = ReadNamedVar(NamedVar::zv_cabin_announcements);
    if (announcements != static_cast<double>(play_announcements)) {
        play_announcements = static_cast<int32_t>(announcements);
    }

    if (LoadPanelStateonAcLoad == 1) {
        if (LoadPanelState("") == 0 && PanelState[0] != '\0') {
            LoadPanelState(PanelState);
        }
    }
    if (flch == 0 && spd_hold_mode == 1) {
        trigger_key_event(speed_mode_select == kSpeedIas ? kKeyApAirspeedHoldOn : kKeyApMachHoldOn,
                          0);
    }
    if (LoadFuelonAircraftLoad == 1 && fsv.on_ground() != 0) LoadFuelFile();

    WriteNamedVar(NamedVar::zv_wt_unit, std::strcmp(WeightUnit, "KGS") == 0 ? 1.0 : 0.0);
    WriteNamedVar(NamedVar::ldg_checklist, LdgCheckList);
    if (ShowPushBackTruck == 1) WriteNamedVar(NamedVar::pushbacktruck, 1.0);
    WriteNamedVar(NamedVar::fd_style, FlightDirectorType);
    flap_handle_last_pos = fsv.flap_handle_pos();
    if (fsv.read_token_848() != 0) zvgp_mode = 1;
    WriteNamedVar(NamedVar::zv_pfd_brt, pfd_brt_knob);
    WriteNamedVar(NamedVar::zv_nd_brt, nd_brt_knob);
    startup_done = 1;
}

#include "systems/crew_callouts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "fms/vertical_profile.h"
#include "fms/vnav_tracking.h"
#include "frame/aircraft_identification.h"
#include "frame/avionics_state.h"
#include "frame/cabin_announcements.h"
#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/fsv.h"
#include "frame/module_entry.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "frame/speed_trend.h"
#include "navdb/airport_procedures.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"
#include "platform/fs.h"
#include "systems/cockpit_timers.h"
#include "systems/sound_scheduler.h"

int32_t seatbelt_sign_event = 0;

namespace {

constexpr const char* kAnnounceFolder = "\\Zarvelle\\Sounds\\ZV146\\VORUR\\";
constexpr double kNoRunwayDistance = 999.0;
constexpr double kGearDownAndLocked = 16380.0;

// A line chosen by one call: the file's full path and the delay it sets.
struct Line {
    std::string path;
    int32_t delay = 0;
};

Line Crew(const char* file, int32_t delay) { return {SoundFilePath(file), delay}; }

bool TakeoffCallout(Line* line) {
    const double flap = fsv.flap_angle();
    switch (to_callout_mode) {
        case 1:
            if (!(ias > 77.0 && ias_trend > 0.025)) return false;
            *line = Crew("80 kts.wav", 3);
            to_callout_mode = 2;
            return true;
        case 2:
            if (!(ias > v1 && ias_trend > 0.005)) return false;
            to_callout_mode = 3;
            // Within 5 kt of VR there is no time to call V1 before rotating.
            if (!(v1 < vr - 5)) return false;
            *line = Crew("V1.wav", 23);
            return true;
        case 3:
            if (!(ias > vr && ias_trend > 0.005)) return false;
            *line = Crew("Rotate.wav", 3);
            to_callout_mode = 4;
            return true;
        case 4:
            if (!(RA > 100.0 && VS > 100.0)) return false;
            *line = Crew("Positive Rate, Gear Up.wav", 40);
            to_callout_mode = 5;
            return true;
        case 5:
            if (!(ias > v2 && ias_trend > 0.005)) return false;
            *line = Crew("V2.wav", 23);
            to_callout_mode = 6;
            return true;
        case 6:
            if (!(ias >= trp_v2 && RA > 100.0 && VS > 100.0 && flap > 1.0)) return false;
            *line = Crew("Flaps Up.wav", 3);
            to_callout_mode = 7;
            return true;
        default:
            return false;
    }
}

bool AntiIceOff() {
    const bool engines_and_outer = eng1_anti_ice_switch == 0 && eng2_anti_ice_switch == 0 &&
                                   eng3_anti_ice_switch == 0 && eng4_anti_ice_switch == 0 &&
                                   outer_wing_anti_ice_switch == 0;
    return engines_and_outer || inner_wing_anti_ice_switch == 0 || tail_anti_ice_switch == 0;
}

bool ChecklistLine(Line* line) {
    const double flap = fsv.flap_angle();
    struct Step {
        const char* file;
        int32_t delay;
    };
    Step step{};
    switch (ldg_chklst_step) {
        case 1:
            step = {"Landing Checklist.wav", 45};
            break;
        case 2:
            step = {"GearQ.wav", 20};
            break;
        case 3:
            if (!(fsv.gear_nose_pos() > kGearDownAndLocked &&
                  fsv.gear_left_pos() > kGearDownAndLocked &&
                  fsv.gear_right_pos() > kGearDownAndLocked)) {
                return false;
            }
            step = {"Down and 3 Green.wav", 40};
            break;
        case 4:
            step = {"FlapsQ.wav", 20};
            break;
        case 5:
            if (land_flap_sel == 33 && flap > 30.0) {
                step = {"Flaps 33.wav", 25};
            } else if (land_flap_sel == 24 && flap > 22.9 && flap < 25.9) {
                step = {"Flaps 24.wav", 25};
            } else {
                return false;
            }
            break;
        case 6:
            step = {"Anti-IceQ.wav", 25};
            break;
        case 7:
            if (!AntiIceOff()) return false;
            step = {"Off.wav", 25};
            break;
        case 8:
            step = {"LandingLightsQ.wav", 25};
            break;
        case 9:
            if (taxi_landing_lights_switch != 1) return false;
            step = {"On.wav", 25};
            break;
        case 10:
            step = {"Landing Checklist Complete.wav", 3};
            ldg_chklst_done_timer = 54;
            break;
        default:
            return false;
    }
    *line = Crew(step.file, step.delay);
    ++ldg_chklst_step;
    return true;
}

bool StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The route's origin and destination idents; false without a destination leg.
bool RouteEnds(const char** origin, const char** destination) {
    if (fpln_last < 1 || fpln_last > kPlanMaxIndex) return false;
    *origin = FlightPlan[0].ident.c_str();
    *destination = FlightPlan[fpln_last].ident.c_str();
    return true;
}

bool DomesticOrigin(const char* origin) {
    return origin[0] == 'K' || origin[0] == 'P' || StartsWith(origin, "NS") ||
           StartsWith(origin, "TI") || StartsWith(origin, "TJ");
}

bool ImmigrationRoute() {
    const char* origin = nullptr;
    const char* destination = nullptr;
    if (!RouteEnds(&origin, &destination)) return false;
    return DomesticOrigin(origin) && (destination[0] == 'E' || destination[0] == 'L');
}

bool CustomsRoute() {
    const char* origin = nullptr;
    const char* destination = nullptr;
    if (!RouteEnds(&origin, &destination)) return false;
    return !DomesticOrigin(origin) && (destination[0] == 'K' || destination[0] == 'P');
}

double DepartureRunwayDistance() {
    if (annuncement_mode > 5 || fms_dep_rwy_pos <= 0) return kNoRunwayDistance;
    const RunwayRecord* runway = SlotRunway(1, fms_dep_rwy_pos);
    if (!runway) return kNoRunwayDistance;
    double distance = 0.0;
    CalcDistCourse(lat, lon, runway->lat, runway->lon, distance, course_scratch);
    return distance;
}

bool Announce(Line* line, const char* file, int32_t delay, int32_t next_mode) {
    *line = {AnnouncementPath(file), delay};
    annuncement_mode = next_mode;
    return true;
}

// The cabin announcements in their order; false when none is due (or the evaluation stops).
bool CabinAnnouncement(Line* line) {
    if (RA > 1000.0 && annuncement_mode <= 4) annuncement_mode = 5;
    const double distance = DepartureRunwayDistance();
    const int32_t mode = annuncement_mode;
    const bool ground = fsv.on_ground() != 0;
    const bool brake = fsv.parking_brake_pos() != 0.0;
    const bool entry_open = l_entry_doors_anun == 1 || r_entry_doors_anun == 1;
    const bool entry_closed = l_entry_doors_anun == 0 && r_entry_doors_anun == 0;
    const double flap = fsv.flap_angle();

    if (mode == 1 && entry_open && stpos != kNoActiveLeg && brake && ground) {
        return Announce(line, "Announce - Boarding.wav", 1375, 2);
    }
    if (mode == 2 && entry_closed && cargo_doors_anun == 0 && brake && ground) {
        return Announce(line, "Announce - Departure.wav", 700, 3);
    }
    if (mode == 3 && entry_closed && ground) {
        if (!g_pDSBufferAnnounce) return false;
        if (distance == kNoRunwayDistance || distance <= SDMinRwyDist) {
            annuncement_mode = 4;
            return false;
        }
        return Announce(line, "ZVSafetyDemo.wav", 825, 4);
    }
    if (mode <= 4 && gsp > 5.0 && gsp < 70.0 && ground && distance < VoRurFASeatedRwyDist) {
        return Announce(line, "FA Departure.wav", 33, 5);
    }
    if (mode <= 5 && (RA > 10500.0 || toc == 1)) {
        return Announce(line, "Announce - After Takeoff.wav", 500, 6);
    }
    if (mode == 6 && toc == 1 && seatbelt_sign_event == 1) {
        seatbelt_sign_event = 0;
        return Announce(line, "Announce - Seatbelts Off.wav", 33, 7);
    }
    if (mode == 7 && seatbelt_sign_event == 2 && sign_chime_countdown == 0) {
        seatbelt_sign_event = 0;
        return Announce(line, "Announce - Seatbelts On.wav", 33, 8);
    }
    const bool before_descent = dist_to_tod <= 23.0 && toc == 1 && tod == 0;
    // A route that is no immigration route is tried as a customs route: stopping at the first
    // test would leave the customs announcement due on no route at all.
    if (mode <= 8 && before_descent && ImmigrationRoute()) {
        return Announce(line, "Announce - Immigration.wav", 1000, 9);
    }
    if (mode <= 9 && before_descent) {
        if (!CustomsRoute()) return false;
        return Announce(line, "Announce - CustomsInfo.wav", 1000, 10);
    }
    if (mode <= 10 && tod == 1) return Announce(line, "Announce - Initial Descent.wav", 33, 11);
    if (mode <= 11 && tod == 1 && RA <= 7000.0 && flap >= 4.9) {
        return Announce(line, "Announce - Final Approach.wav", 33, 12);
    }
    if (mode <= 12 && flap >= 19.9 && fsv.gear_nose_pos() > 16000.0 && tod == 1 && RA < 4000.0) {
        return Announce(line, "FA Arrival.wav", 400, 13);
    }
    if (mode == 13 && ground && gsp < 35.0) {
        return Announce(line, "Announce - After Landing.wav", 500, 14);
    }
    return false;
}

bool FileExists(const std::string& path) {
    FILE* file = platform::OpenFile(path, "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

}  // namespace

std::string AnnouncementPath(const char* file) {
    const std::string common = std::string(sim_root_folder) + kAnnounceFolder;
    if (announce_subfolder[0] != '\0' && IsSafeSubfolderName(announce_subfolder)) {
        const std::string own = common + announce_subfolder + "\\" + file;
        if (FileExists(own)) return own;
    }
    return common + file;
}

// One line a call: a take-off callout goes first and a checklist line due beside it waits for a
// later call, so that each is heard.
void UpdateAnnouncementsAndCallouts() {
    Line line;
    bool chosen = PlayTakeoffCalloutSounds == 1 && TakeoffCallout(&line);
    if (!chosen) chosen = ChecklistLine(&line);
    if (!chosen && play_announcements == 1) chosen = CabinAnnouncement(&line);
    if (!chosen) return;
    announce_delay = line.delay;
    announce_volume = std::clamp(announce_volume, 1, 100);
    PlayReloaded(g_pDSBufferAnnounce, line.path, SoundAttenuation(announce_volume, 100), false);
}

void ResetCrewCallouts() { seatbelt_sign_event = 0; }

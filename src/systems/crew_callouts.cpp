/*
 * Picks at most one spoken line per update and plays it: a take-off callout first, then a landing
 * checklist line, then a cabin announcement. The three sequences keep their places in
 * to_callout_mode, ldg_chklst_step and annuncement_mode, which move on as a line is chosen, before
 * it is played. The chosen line brings its file path and a delay, which is stored in
 * announce_delay. Nothing here tests that delay, so the spacing between lines rests with the
 * caller.
 */
#include "systems/crew_callouts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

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

// Holds the last seat belt sign change until the matching announcement uses it up and sets it back
// to none.
int32_t seatbelt_sign_event = kSeatbeltSignNone;

namespace {

constexpr const char* kAnnounceFolder = "\\Zarvelle\\Sounds\\ZV146\\VORUR\\";
// Stands for an unknown distance. It is compared for exact equality below, so it must be returned
// unchanged.
constexpr double kNoRunwayDistance = 999.0;
constexpr double kGearDownAndLocked = 16380.0;

// A line chosen by one call: the file's full path and the delay it sets.
struct Line {
    std::string path;
    int32_t delay = 0;
};

// Crew lines take their path from SoundFilePath, so the announcement subfolder has no effect on
// them.
Line Crew(const char* file, int32_t delay) { return {SoundFilePath(file), delay}; }

// Tests only the callout that is next in order, so a later one cannot overtake it. False leaves
// the call free for the checklist or the cabin.
bool TakeoffCallout(Line* line) {
    const double flap = fsv.flap_angle();
    switch (to_callout_mode) {
        case kCallout80Kts:
            // The trend test keeps the callout silent while the speed is steady or falling, here
            // and in the other speed callouts that use it.
            if (!(ias > 77.0 && ias_trend > 0.025)) return false;
            *line = Crew("80 kts.wav", 3);
            to_callout_mode = kCalloutV1;
            return true;
        case kCalloutV1:
            if (!(ias > v1 && ias_trend > 0.005)) return false;
            // The mode moves on before the check below, so a skipped V1 does not block the rotate
            // call. With V1 120 and VR 123, 120 < 118 fails and V1 stays silent; with V1 115 it is
            // called.
            to_callout_mode = kCalloutRotate;
            // Within 5 kt of VR there is no time to call V1 before rotating.
            if (!(v1 < vr - 5)) return false;
            *line = Crew("V1.wav", 23);
            return true;
        case kCalloutRotate:
            if (!(ias > vr && ias_trend > 0.005)) return false;
            *line = Crew("Rotate.wav", 3);
            to_callout_mode = kCalloutPositiveRate;
            return true;
        case kCalloutPositiveRate:
            if (!(RA > 100.0 && VS > 100.0)) return false;
            *line = Crew("Positive Rate, Gear Up.wav", 40);
            to_callout_mode = kCalloutV2;
            return true;
        case kCalloutV2:
            if (!(ias > v2 && ias_trend > 0.005)) return false;
            *line = Crew("V2.wav", 23);
            to_callout_mode = kCalloutFlapsUp;
            return true;
        case kCalloutFlapsUp:
            // The speed is compared with trp_v2, not with the v2 of the step before. With the
            // flaps at 1 or less there is nothing to call, and the mode stays here.
            if (!(ias >= trp_v2 && RA > 100.0 && VS > 100.0 && flap > 1.0)) return false;
            *line = Crew("Flaps Up.wav", 3);
            to_callout_mode = kCalloutDone;
            return true;
        default:
            return false;
    }
}

// The answer to "Anti-ice?": off only with every anti-ice switch off.
bool AntiIceOff() {
    for (int32_t sw :
         {eng1_anti_ice_switch, eng2_anti_ice_switch, eng3_anti_ice_switch, eng4_anti_ice_switch,
          outer_wing_anti_ice_switch, inner_wing_anti_ice_switch, tail_anti_ice_switch}) {
        if (sw != 0) return false;
    }
    return true;
}

// Gives the line of the present step and moves to the next. A step whose condition is not met
// returns false without moving, so the answer waits until the aircraft is set as it says.
bool ChecklistLine(Line* line) {
    const double flap = fsv.flap_angle();
    struct Step {
        const char* file;
        int32_t delay;
    };
    Step step{};
    switch (ldg_chklst_step) {
        case kChecklistCall:
            step = {"Landing Checklist.wav", 45};
            break;
        case kChecklistGearCheck:
            step = {"GearQ.wav", 20};
            break;
        case kChecklistGearDown:
            if (!(fsv.gear_nose_pos() > kGearDownAndLocked &&
                  fsv.gear_left_pos() > kGearDownAndLocked &&
                  fsv.gear_right_pos() > kGearDownAndLocked)) {
                return false;
            }
            step = {"Down and 3 Green.wav", 40};
            break;
        case kChecklistFlapsCheck:
            step = {"FlapsQ.wav", 20};
            break;
        case kChecklistFlapsSet:
            // The flaps must be near the selected landing setting: with 33 selected and the flaps
            // at 28 the answer waits, and with 24 selected, flaps at 33 do not pass either.
            if (land_flap_sel == 33 && flap > 30.0) {
                step = {"Flaps 33.wav", 25};
            } else if (land_flap_sel == 24 && flap > 22.9 && flap < 25.9) {
                step = {"Flaps 24.wav", 25};
            } else {
                return false;
            }
            break;
        case kChecklistAntiIceCheck:
            step = {"Anti-IceQ.wav", 25};
            break;
        case kChecklistAntiIceOff:
            // This answer reports either state and so never holds up the checklist, unlike the
            // gear, flap and light answers.
            step = {AntiIceOff() ? "Off.wav" : "On.wav", 25};
            break;
        case kChecklistLightsCheck:
            step = {"LandingLightsQ.wav", 25};
            break;
        case kChecklistLightsOn:
            if (taxi_landing_lights_switch != 1) return false;
            step = {"On.wav", 25};
            break;
        case kChecklistComplete:
            step = {"Landing Checklist Complete.wav", 3};
            // Started as the closing line is chosen; when it runs out the step is set to 12.
            ldg_chklst_done_timer = 54;
            break;
        default:
            return false;
    }
    *line = Crew(step.file, step.delay);
    // Reached only when a line was chosen. The step values must therefore stay consecutive and in
    // spoken order.
    ++ldg_chklst_step;
    return true;
}

bool StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The route's origin and destination idents; false without a destination leg.
bool RouteEnds(const char** origin, const char** destination) {
    // Entry 0 is the origin and entry fpln_last the destination, so at least two entries are
    // needed; the upper limit keeps the index inside the plan. The pointers handed back refer to
    // the plan's own strings and are good only while it is unchanged.
    if (fpln_last < 1 || fpln_last > kPlanMaxIndex) return false;
    *origin = FlightPlan[0].ident.c_str();
    *destination = FlightPlan[fpln_last].ident.c_str();
    return true;
}

// These are ICAO location prefixes: K for the contiguous United States, P for Alaska, Hawaii and
// other Pacific places, NS for Samoa, TI for the US Virgin Islands and TJ for Puerto Rico. An
// empty ident matches none.
bool DomesticOrigin(const char* origin) {
    return origin[0] == 'K' || origin[0] == 'P' || StartsWith(origin, "NS") ||
           StartsWith(origin, "TI") || StartsWith(origin, "TJ");
}

bool ImmigrationRoute() {
    const char* origin = nullptr;
    const char* destination = nullptr;
    if (!RouteEnds(&origin, &destination)) return false;
    // KJFK to EGLL passes, as E and L cover northern and southern Europe; KJFK to KLAX does not.
    return DomesticOrigin(origin) && (destination[0] == 'E' || destination[0] == 'L');
}

bool CustomsRoute() {
    const char* origin = nullptr;
    const char* destination = nullptr;
    if (!RouteEnds(&origin, &destination)) return false;
    // EGLL to KJFK passes. No route can pass both tests, since this one needs an origin outside
    // the domestic prefixes and the other one inside them.
    return !DomesticOrigin(origin) && (destination[0] == 'K' || destination[0] == 'P');
}

double DepartureRunwayDistance() {
    // The distance matters only up to the take-off announcements; later, or with no departure
    // runway chosen, the lookup is spared.
    if (annuncement_mode > kAnnounceAfterTakeoff || fms_dep_rwy_pos <= 0) return kNoRunwayDistance;
    const RunwayRecord* runway = SlotRunway(1, fms_dep_rwy_pos);
    if (!runway) return kNoRunwayDistance;
    double distance = 0.0;
    CalcDistCourse(lat, lon, runway->lat, runway->lon, distance, course_scratch);
    return distance;
}

// Moving the mode together with the choice is what keeps a line from being chosen again on the
// next call.
bool Announce(Line* line, const char* file, int32_t delay, AnnouncementPhase next_mode) {
    *line = {AnnouncementPath(file), delay};
    annuncement_mode = next_mode;
    return true;
}

// The cabin announcements in their order; false when none is due (or the evaluation stops).
bool CabinAnnouncement(Line* line) {
    // Covers a flight first seen in the air: above 1000 ft the ground announcements are passed
    // over. This must come before the mode is copied below, or the tests would run on the old
    // value.
    if (RA > 1000.0 && annuncement_mode <= kAnnounceFaDeparture) {
        annuncement_mode = kAnnounceAfterTakeoff;
    }
    const double distance = DepartureRunwayDistance();
    const int32_t mode = annuncement_mode;
    const bool ground = fsv.on_ground() != 0;
    const bool brake = fsv.parking_brake_pos() != 0.0;
    // Open and closed are not opposites: one open door is enough for open, while closed needs both
    // at 0.
    const bool entry_open = l_entry_doors_anun == 1 || r_entry_doors_anun == 1;
    const bool entry_closed = l_entry_doors_anun == 0 && r_entry_doors_anun == 0;
    const double flap = fsv.flap_angle();

    if (mode == kAnnounceBoarding && entry_open && stpos != kNoActiveLeg && brake && ground) {
        return Announce(line, "Announce - Boarding.wav", 1375, kAnnounceDeparture);
    }
    if (mode == kAnnounceDeparture && entry_closed && cargo_doors_anun == 0 && brake && ground) {
        return Announce(line, "Announce - Departure.wav", 700, kAnnounceSafetyDemo);
    }
    // While this holds, the evaluation ends here. Without a sound buffer the mode stays and the
    // demo waits. With the runway distance unknown or no more than the minimum, the demo is
    // dropped and the next call goes on from the departure call.
    if (mode == kAnnounceSafetyDemo && entry_closed && ground) {
        if (!g_pDSBufferAnnounce) return false;
        if (distance == kNoRunwayDistance || distance <= SDMinRwyDist) {
            annuncement_mode = kAnnounceFaDeparture;
            return false;
        }
        return Announce(line, "ZVSafetyDemo.wav", 825, kAnnounceFaDeparture);
    }
    // From here many tests accept earlier modes too, so an announcement whose moment never came
    // does not block the later ones. This relies on the modes being numbered in flight order.
    if (mode <= kAnnounceFaDeparture && gsp > 5.0 && gsp < 70.0 && ground &&
        distance < VoRurFASeatedRwyDist) {
        return Announce(line, "FA Departure.wav", 33, kAnnounceAfterTakeoff);
    }
    if (mode <= kAnnounceAfterTakeoff && (RA > kAfterTakeoffAnnounceHeight || toc == 1)) {
        return Announce(line, "Announce - After Takeoff.wav", 500, kAnnounceSeatbeltsOff);
    }
    // A sign switched off before toc is 1 leaves its event set, and the announcement follows once
    // toc is 1.
    if (mode == kAnnounceSeatbeltsOff && toc == 1 && seatbelt_sign_event == kSeatbeltSignOff) {
        seatbelt_sign_event = kSeatbeltSignNone;
        return Announce(line, "Announce - Seatbelts Off.wav", 33, kAnnounceSeatbeltsOn);
    }
    // The countdown must have run out, so the announcement does not start ahead of the sign's
    // chime.
    if (mode == kAnnounceSeatbeltsOn && seatbelt_sign_event == kSeatbeltSignOn &&
        sign_chime_countdown == 0) {
        seatbelt_sign_event = kSeatbeltSignNone;
        return Announce(line, "Announce - Seatbelts On.wav", 33, kAnnounceImmigration);
    }
    const bool before_descent = dist_to_tod <= 23.0 && toc == 1 && tod == 0;
    // A route that is no immigration route is tried as a customs route: stopping at the first
    // test would leave the customs announcement due on no route at all.
    if (mode <= kAnnounceImmigration && before_descent && ImmigrationRoute()) {
        return Announce(line, "Announce - Immigration.wav", 1000, kAnnounceCustoms);
    }
    // Ending here on other routes loses nothing: the descent tests below need tod at 1, while
    // before_descent needs it at 0.
    if (mode <= kAnnounceCustoms && before_descent) {
        if (!CustomsRoute()) return false;
        return Announce(line, "Announce - CustomsInfo.wav", 1000, kAnnounceInitialDescent);
    }
    if (mode <= kAnnounceInitialDescent && tod == 1) {
        return Announce(line, "Announce - Initial Descent.wav", 33, kAnnounceFinalApproach);
    }
    if (mode <= kAnnounceFinalApproach && tod == 1 && RA <= 7000.0 && flap >= 4.9) {
        return Announce(line, "Announce - Final Approach.wav", 33, kAnnounceFaArrival);
    }
    // An earlier mode that met these limits would already have met one of the two tests above, so
    // the arrival call comes after the final approach announcement.
    if (mode <= kAnnounceFaArrival && flap >= 19.9 && fsv.gear_nose_pos() > 16000.0 && tod == 1 &&
        RA < 4000.0) {
        return Announce(line, "FA Arrival.wav", 400, kAnnounceAfterLanding);
    }
    if (mode == kAnnounceAfterLanding && ground && gsp < 35.0) {
        return Announce(line, "Announce - After Landing.wav", 500, kAnnounceDone);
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
    // The own folder is tried file by file, so a partial set works: a file it lacks comes from the
    // common folder. The common path is returned without checking that the file exists.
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
    // With the callouts switched off the function is not called at all, so the take-off mode
    // stands still too. The checklist below has no such setting.
    bool chosen = PlayTakeoffCalloutSounds == 1 && TakeoffCallout(&line);
    if (!chosen) chosen = ChecklistLine(&line);
    if (!chosen && play_announcements == 1) chosen = CabinAnnouncement(&line);
    if (!chosen) return;
    announce_delay = line.delay;
    // The limited value is written back to the setting itself, so 0 becomes 1 and 250 becomes 100
    // from then on.
    announce_volume = std::clamp(announce_volume, 1, 100);
    PlayReloaded(g_pDSBufferAnnounce, line.path, SoundAttenuation(announce_volume, 100), false);
}

// Clears only the pending sign event; the three sequence positions are not touched here.
void ResetCrewCallouts() { seatbelt_sign_event = kSeatbeltSignNone; }

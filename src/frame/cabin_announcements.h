// Cabin announcements: the phase the announcement logic is in.
// Written by fms.
#pragma once

#include <cstdint>

// The cabin announcements of a flight, held in `annuncement_mode`: each value names the one due
// next, in their order from the gate to the gate (">" a value is "past it").
enum AnnouncementPhase : int32_t {
    kAnnounceIdle = 0,             // no route activated at the gate yet
    kAnnounceBoarding = 1,         // boarding, with an entry door open
    kAnnounceDeparture = 2,        // departure, once the doors are closed
    kAnnounceSafetyDemo = 3,       // the safety demonstration, before the runway
    kAnnounceFaDeparture = 4,      // the attendants seated, taxiing near the runway
    kAnnounceAfterTakeoff = 5,     // after takeoff, above 10500 ft or at the top of climb
    kAnnounceSeatbeltsOff = 6,     // the seat-belt signs switched off in the cruise
    kAnnounceSeatbeltsOn = 7,      // the seat-belt signs switched on again
    kAnnounceImmigration = 8,      // immigration forms, before the top of descent
    kAnnounceCustoms = 9,          // customs information, before the top of descent
    kAnnounceInitialDescent = 10,  // initial descent
    kAnnounceFinalApproach = 11,   // final approach, below 7000 ft with flaps out
    kAnnounceFaArrival = 12,       // the attendants seated for landing
    kAnnounceAfterLanding = 13,    // after landing, slowing on the ground
    kAnnounceDone = 14,            // every announcement made
};
// The radio altitude above which the after-take-off announcement is due, in feet.
inline constexpr double kAfterTakeoffAnnounceHeight = 10500.0;
// Keeps its spelling: it is the panel-state key "annuncement_mode" too.
extern int32_t annuncement_mode;  // an AnnouncementPhase

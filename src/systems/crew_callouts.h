// The other pilot's take-off callouts, the spoken landing checklist and the cabin announcements:
// three voice sequences on one channel, spaced by `announce_delay`.
#pragma once

#include <cstdint>
#include <string>

// The fasten-seat-belts sign's last turn, held in `seatbelt_sign_event`: its control action sets
// it in the air while the seat-belt announcements are due (kAnnounceSeatbeltsOff, then
// kAnnounceSeatbeltsOn), and the announcement consumes it.
enum SeatbeltSignEvent : int32_t {
    kSeatbeltSignNone = 0,  // nothing to announce
    kSeatbeltSignOff = 1,   // turned off
    kSeatbeltSignOn = 2,    // turned on
};
extern int32_t seatbelt_sign_event;  // a SeatbeltSignEvent

// Starts at most one line: a take-off callout, else a checklist line, else a cabin announcement.
void UpdateAnnouncementsAndCallouts();
// The path of a cabin announcement: the variant's own set first when it holds the file, else
// the common folder. A sub-folder name that could leave the announcement folder is not used.
std::string AnnouncementPath(const char* file);
void ResetCrewCallouts();

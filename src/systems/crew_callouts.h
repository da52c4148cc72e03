// The other pilot's take-off callouts, the spoken landing checklist and the cabin announcements:
// three voice sequences on one channel, spaced by `announce_delay`.
#pragma once

#include <cstdint>
#include <string>

// 1 when the fasten-seat-belts sign was turned off, 2 when turned on (its control action sets it
// in the air in announcement modes 6 and 7); 0 once an announcement consumed it.
extern int32_t seatbelt_sign_event;

// Starts at most one line: a take-off callout, else a checklist line, else a cabin announcement.
void UpdateAnnouncementsAndCallouts();
// The path of a cabin announcement: the variant's own set first when it holds the file, else
// the common folder. A sub-folder name that could leave the announcement folder is not used.
std::string AnnouncementPath(const char* file);
void ResetCrewCallouts();

// The ground proximity warning's aural alerts and the automatic altitude callouts: two players of
// the sound scheduler, each with its own channel and its own spacing counter.
#pragma once

#include <cstdint>

// The callouts in the order they are tried; each sounds once per approach.
enum AltCallout : int32_t {
    kCallApproachingMinimums,
    kCallMinimums,
    kCall2500,
    kCall1000,
    kCall500,
    kCall400,
    kCall300,
    kCall100,
    kCall60,
    kCall50,
    kCall40,
    kCall30,
    kCall20,
    kCall10,
    kAltCalloutCount,
};
// One flag a callout: 1 once it played, until the re-arm clears it.
extern int32_t altcall_done[kAltCalloutCount];

// Raises at most one alert: the first of the priority list whose condition holds. The alert
// lights its lamps and spaces the next one whatever the sound options; it is spoken only with
// `voice`.
void UpdateGpwsAlerts(bool voice);
// Starts at most one callout, only while descending.
void UpdateAltitudeCallouts();
// Clears the flags the aircraft has climbed (or slowed on the ground) away from.
void RearmAltitudeCallouts();
void ResetGpwsCallouts();

/*
 * Holds the announcement phase, which starts idle, before the boarding announcement.
 */
#include "frame/cabin_announcements.h"

int32_t annuncement_mode = kAnnounceIdle;

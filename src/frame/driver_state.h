// What the driver gauge (cockpit/server_gauge) keeps that lower layers read: the log it opens
// and the start-up flag of the avionics update. Written by cockpit only (the driver gauge opens
// the log and clears the flag; a panel-state load sets the flag again).
#pragma once

#include <cstdint>
#include <cstdio>

// The open log "zv146.log", or null; other parts write their trace lines to it.
extern FILE* log_file;
extern int32_t startup_flag;  // 1 until the first 36-tick cycle of the avionics update is through

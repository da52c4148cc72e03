/*
 * Writes printf-style text to the open log as it stands; callers supply their own newlines.
 */
#include "fms/autoflight_trace.h"

#include <cstdarg>
#include <cstdio>

#include "frame/driver_state.h"
#include "frame/settings.h"

void AutoflightTrace(const char* format, ...) {
    if (LogFlightData != 1 || !log_file) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(log_file, format, args);
    va_end(args);
}

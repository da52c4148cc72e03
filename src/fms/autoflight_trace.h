// Trace lines of the autoflight logic: written to the log only while the setting LogFlightData is
// 1 and the log is open.
#pragma once

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
void AutoflightTrace(const char* format, ...);

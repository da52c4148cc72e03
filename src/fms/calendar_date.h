// The calendar date both navigation computers show: the simulator's UTC day of the year turned
// into a day of the month and a month name, with the year.
#pragma once

#include <cstdint>

#include "frame/fixed_text.h"

extern int32_t date_day;         // day of the month
extern FixedText<3> date_month;  // "JAN" .. "DEC"
extern int32_t date_year;        // the simulator's UTC year

// Sets date_day and date_month from day `day` (1-based) of the simulator's UTC year, and
// date_year. February has 29 days in every Gregorian leap year. A day outside 1 to the year's
// number of days keeps date_day and date_month; date_year is always updated.
void ComputeCalendarDate(int32_t day);
// The day-of-year walk alone, for a given year: false (outputs untouched) for a day outside it.
bool CalendarDateOfYear(int32_t year, int32_t day, int32_t* day_of_month, const char** month);

void ResetCalendarDate();

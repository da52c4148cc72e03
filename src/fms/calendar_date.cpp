/*
 * Turns a day of the year into a day and month by walking the month lengths, and stores the result
 * with the simulator's year in globals that ResetCalendarDate blanks.
 */
#include "fms/calendar_date.h"

#include "frame/fsv.h"

int32_t date_day = 0;
FixedText<3> date_month;
int32_t date_year = 0;

namespace {
constexpr const char* kMonthNames[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr int32_t kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsLeapYear(int32_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }
}  // namespace

bool CalendarDateOfYear(int32_t year, int32_t day, int32_t* day_of_month, const char** month) {
    int32_t before = 0;
    for (int32_t m = 0; m < 12; ++m) {
        // The leap day joins February here: day 61 of 2024 passes 31 and 29 days and becomes 1
        // MAR, while in 2023 it is 2 MAR.
        const int32_t length = kMonthDays[m] + (m == 1 && IsLeapYear(year) ? 1 : 0);
        if (day >= before + 1 && day <= before + length) {
            *day_of_month = day - before;
            *month = kMonthNames[m];
            return true;
        }
        before += length;
    }
    return false;
}

void ComputeCalendarDate(int32_t day) {
    // Set first, since the walk needs the year for February's length.
    date_year = TruncateToInt(fsv.zulu_year());
    int32_t day_of_month = 0;
    const char* month = nullptr;
    if (CalendarDateOfYear(date_year, day, &day_of_month, &month)) {
        date_day = day_of_month;
        date_month = month;
    }
}

void ResetCalendarDate() {
    date_day = 0;
    date_month = "";
    date_year = 0;
}

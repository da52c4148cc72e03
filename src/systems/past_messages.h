// The PAST tablet's tables and the system message list. The annunciator logic posts and clears
// the messages; the tablet's display draws every table and edits the row values; the driver gauge
// fills them once before the first frame. Written by: systems (messages), displays (row values,
// `past_list_top`), cockpit (through `InitPastTexts`).
#pragma once

#include <cstdint>

#include "frame/fixed_text.h"

// One system message. Only record 0 of an array uses `count`: the number of records 1..count.
struct PastMessage {
    FixedText<15> category;
    FixedText<47> text;
    int32_t id = 0;
    int32_t count = 0;
};

// 20 records numbered from 1: at most 19 messages. The list holds copies of catalogue records,
// oldest first, each id at most once.
constexpr int32_t kPastMessageRecords = 20;
extern PastMessage PastMessageCatalogue[kPastMessageRecords];
extern PastMessage PastMessageList[kPastMessageRecords];

// A table of the tablet's pages: rows 1..count of a name and a value.
struct PastRow {
    FixedText<23> name;
    int32_t value = 0;
};
struct PastList {
    static constexpr int32_t kRows = 20;
    PastRow rows[kRows];  // row 0 unused
    int32_t count = 0;
};
extern PastList past_menu, past_config_list, past_refresh_list, past_checklist, past_fds_list;
extern int32_t past_list_top;  // the first row the page shows
// The VSI/TCAS display's redraw rate, 1 to 18 (18: every frame), set on the REFRESH RATES page;
// the settings file holds none for it, so each load starts at 18.
extern int32_t tcas_refresh_rate;

// Fills every table and the catalogue; running it again gives the same tables.
void InitPastTexts();
// Appends the catalogue message `id` unless the list holds it or the catalogue does not; an
// append clears `config_warn_ack`, so that a new message announces itself again.
void PostPastMessage(int32_t id);
// Removes the first entry with `id` and closes the gap; an id not posted changes nothing.
void ClearPastMessage(int32_t id);
// Each refresh row shows the rate its display redraws at: the EADI's, the EHSI's, the
// EICAS's, the VSI/TCAS's, the one the GNS-XLS and the GNLU share.
void ShowRefreshRates();
// Writes the rate of refresh row `row` into its own display's rate.
void ApplyRefreshRate(int32_t row);

void ResetPastMessages();

/*
 * Fills fixed global tables with row names and message texts, and keeps a short list of posted
 * messages copied from a catalogue. `InitPastTexts` has to run before `PostPastMessage` can find
 * an id, because posting looks it up in the catalogue filled there. Refresh rates travel both ways
 * by row name: `ShowRefreshRates` copies the displays' settings into the rows, and
 * `ApplyRefreshRate` copies one row back. The counts live beside the data they describe, and the
 * loops that read them back bound them first.
 */
#include "systems/past_messages.h"

#include <string_view>

#include "frame/settings.h"
#include "systems/annunciators.h"

PastMessage PastMessageCatalogue[kPastMessageRecords];
PastMessage PastMessageList[kPastMessageRecords];
PastList past_menu, past_config_list, past_refresh_list, past_checklist, past_fds_list;
int32_t past_list_top = 0;
int32_t tcas_refresh_rate = 18;

namespace {

constexpr int32_t kDefaultRefreshRate = 18;

struct CatalogueEntry {
    int32_t id;
    const char* text;
};
constexpr CatalogueEntry kCatalogue[] = {
    {1, "Spoilers Deployed"},
    {2, "Elevator Trim not within Green Band"},
    {3, "Aileron Trim not within range"},
    {4, "Flaps Not in Takeoff Config (18)"},
    {5, "Parking Brake On"},
};

template <size_t N>
void Fill(PastList& list, const char* const (&names)[N], int32_t value) {
    // Names go to rows 1..N because row 0 is unused, so N may be at most 19; with N = 20 the last
    // name would land past the 20 rows.
    static_assert(N < PastList::kRows);
    for (size_t i = 0; i < N; ++i) {
        list.rows[i + 1].name = names[i];
        // A negative `value` means the rows keep theirs: -1 leaves the menu's values alone, while
        // 18 overwrites the value in each refresh row.
        if (value >= 0) list.rows[i + 1].value = value;
    }
    list.count = static_cast<int32_t>(N);
}

// A count from memory the pages also write, kept inside the array.
int32_t Count(const PastMessage* records) {
    // A stored 25 comes out as 19, the last index of 20 records, and -3 comes out as 0, so a loop
    // from 1 to the result stays inside.
    const int32_t count = records[0].count;
    if (count < 0) return 0;
    return count < kPastMessageRecords - 1 ? count : kPastMessageRecords - 1;
}

}  // namespace

void InitPastTexts() {
    static const char* const kMenu[] = {"CONFIG", "MESSAGE", "REFRESH RATES", "CHECKLIST"};
    static const char* const kRefresh[] = {"EADI", "EHSI", "EICAS", "TCAS", "GNSXLS", "GNLU"};
    static const char* const kChecklist[] = {
        "FLIGHT DECK SAFETY", "BEFORE START", "STARTING",        "AFTER START", "BEFORE TAKEOFF",
        "AFTER TAKEOFF",      "CLIMB",        "DESCENT",         "APPROACH",    "LANDING",
        "AFTER LANDING",      "SHUTDOWN",     "LEAVING AIRCRAFT"};
    static const char* const kFlightDeckSafety[] = {"BATT SWITCH",
                                                    "STBY INV",
                                                    "STBY GEN",
                                                    "GENS 1/4",
                                                    "APU GEN",
                                                    "APU    (if Req)",
                                                    "EXT AC (if Req)",
                                                    "YAW DAMP MSTR 1/2",
                                                    "AP MASTER 1/2",
                                                    "AVIONICS MASTER 1/2",
                                                    "ANTI-SKID",
                                                    "AUTO SPLR",
                                                    "LIFT SPLRS YEL/GRN",
                                                    "PACK 1/2",
                                                    "RAM AIR",
                                                    "APU AIR"};
    // Row values not named here keep what the page set.
    Fill(past_menu, kMenu, -1);
    // These two rows are assigned whole, so running the fill again puts their values back to 1 and
    // 0.
    past_config_list.rows[1] = {"PANEL MODE", 1};
    past_config_list.rows[2] = {"LDG CHKLST", 0};
    past_config_list.count = 2;
    Fill(past_refresh_list, kRefresh, kDefaultRefreshRate);
    Fill(past_checklist, kChecklist, -1);
    Fill(past_fds_list, kFlightDeckSafety, -1);
    int32_t n = 0;
    for (const CatalogueEntry& entry : kCatalogue) {
        // Counting up before the access leaves record 0 free for the count: the five entries take
        // records 1 to 5 and `n` ends at 5.
        PastMessage& record = PastMessageCatalogue[++n];
        record.category = "CONFIG";
        record.text = entry.text;
        record.id = entry.id;
    }
    PastMessageCatalogue[0].count = n;
}

void PostPastMessage(int32_t id) {
    const int32_t posted = Count(PastMessageList);
    for (int32_t k = 1; k <= posted; ++k)
        if (PastMessageList[k].id == id) return;
    // With 19 messages posted the next would need index 20, one past the end, so it is dropped.
    if (posted >= kPastMessageRecords - 1) return;
    const int32_t known = Count(PastMessageCatalogue);
    for (int32_t k = 1; k <= known; ++k) {
        const PastMessage& source = PastMessageCatalogue[k];
        if (source.id != id) continue;
        PastMessage& entry = PastMessageList[posted + 1];
        entry.category = source.category;
        entry.text = source.text;
        entry.id = source.id;
        PastMessageList[0].count = posted + 1;
        // Reached only after a real append; a duplicate, an unknown id or a full list leaves the
        // acknowledgement as it was.
        config_warn_ack = 0;
        return;
    }
}

void ClearPastMessage(int32_t id) {
    const int32_t posted = Count(PastMessageList);
    int32_t found = 0;
    // Records start at 1, so 0 can stand for "not found" and also keeps the loop running until the
    // first match.
    for (int32_t k = 1; k <= posted && found == 0; ++k)
        if (PastMessageList[k].id == id) found = k;
    if (found == 0) return;
    // Moving the later entries down keeps the oldest first. With 4 posted and `found` = 2, records
    // 3 and 4 move to 2 and 3, and the old record 4 is cleared below. If the last entry is the
    // match, nothing moves.
    for (int32_t k = found; k < posted; ++k) {
        PastMessageList[k].category = PastMessageList[k + 1].category;
        PastMessageList[k].text = PastMessageList[k + 1].text;
        PastMessageList[k].id = PastMessageList[k + 1].id;
    }
    PastMessage& last = PastMessageList[posted];
    last.category.clear();
    last.text.clear();
    last.id = 0;
    PastMessageList[0].count = posted - 1;
}

namespace {

// The rate of the display a refresh row names; null for a name no display answers to.
int32_t* RefreshSetting(std::string_view name) {
    // The names must equal the texts `InitPastTexts` puts in the rows; a row renamed on one side
    // only would show 18 and apply nothing.
    if (name == "EADI") return &EadiRefreshRate;
    if (name == "EHSI") return &EhsiRefreshRate;
    if (name == "EICAS" || name == "PED") return &PedRefreshRate;
    if (name == "TCAS") return &tcas_refresh_rate;
    // Two rows share this setting, so applying one changes what both show after the next
    // `ShowRefreshRates`.
    if (name == "GNSXLS" || name == "GNLU") return &FmsRefreshRate;
    return nullptr;
}

// The rate a setting redraws its display at: one outside 1 to 17 (the settings file takes 0 to
// 99) redraws it on every frame, which the page shows as 18.
int32_t RateInForce(int32_t setting) {
    // 5 stays 5, while 0, 18 and 60 all give 18.
    return setting >= 1 && setting < kDefaultRefreshRate ? setting : kDefaultRefreshRate;
}

int32_t RefreshRowCount() {
    if (past_refresh_list.count < 0) return 0;
    return past_refresh_list.count < PastList::kRows ? past_refresh_list.count
                                                     : PastList::kRows - 1;
}

}  // namespace

void ShowRefreshRates() {
    for (int32_t row = 1; row <= RefreshRowCount(); ++row) {
        PastRow& r = past_refresh_list.rows[row];
        const int32_t* setting = RefreshSetting(r.name.view());
        // Replaces the row's value, so an edit that has not gone through `ApplyRefreshRate` is
        // lost here.
        r.value = RateInForce(setting ? *setting : kDefaultRefreshRate);
    }
}

void ApplyRefreshRate(int32_t row) {
    if (row < 1 || row > RefreshRowCount()) return;
    const PastRow& r = past_refresh_list.rows[row];
    if (int32_t* setting = RefreshSetting(r.name.view())) *setting = r.value;
}

// Empties the catalogue and row names too, so `InitPastTexts` must run again before a message can
// be posted. Of the refresh rates only the TCAS one is restored.
void ResetPastMessages() {
    for (PastMessage& record : PastMessageCatalogue) record = PastMessage{};
    for (PastMessage& record : PastMessageList) record = PastMessage{};
    for (PastList* list :
         {&past_menu, &past_config_list, &past_refresh_list, &past_checklist, &past_fds_list})
        *list = PastList{};
    past_list_top = 0;
    tcas_refresh_rate = kDefaultRefreshRate;
}

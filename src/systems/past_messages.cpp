#include "systems/past_messages.h"

#include <string_view>

#include "frame/settings.h"
#include "systems/annunciators.h"

PastMessage PastMessageCatalogue[kPastMessageRecords];
PastMessage PastMessageList[kPastMessageRecords];
PastList past_menu, past_config_list, past_refresh_list, past_checklist, past_fds_list;
int32_t past_list_top = 0;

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
    static_assert(N < PastList::kRows);
    for (size_t i = 0; i < N; ++i) {
        list.rows[i + 1].name = names[i];
        if (value >= 0) list.rows[i + 1].value = value;
    }
    list.count = static_cast<int32_t>(N);
}

// A count from memory the pages also write, kept inside the array.
int32_t Count(const PastMessage* records) {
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
    past_config_list.rows[1] = {"PANEL MODE", 1};
    past_config_list.rows[2] = {"LDG CHKLST", 0};
    past_config_list.count = 2;
    Fill(past_refresh_list, kRefresh, kDefaultRefreshRate);
    Fill(past_checklist, kChecklist, -1);
    Fill(past_fds_list, kFlightDeckSafety, -1);
    int32_t n = 0;
    for (const CatalogueEntry& entry : kCatalogue) {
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
        config_warn_ack = 0;
        return;
    }
}

void ClearPastMessage(int32_t id) {
    const int32_t posted = Count(PastMessageList);
    int32_t found = 0;
    for (int32_t k = 1; k <= posted && found == 0; ++k)
        if (PastMessageList[k].id == id) found = k;
    if (found == 0) return;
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

void ApplyRefreshRates() {
    const int32_t count =
        past_refresh_list.count < PastList::kRows ? past_refresh_list.count : PastList::kRows - 1;
    for (int32_t row = past_list_top < 1 ? 1 : past_list_top; row <= count; ++row) {
        const std::string_view name = past_refresh_list.rows[row].name.view();
        const int32_t rate = past_refresh_list.rows[row].value;
        if (name == "EADI")
            EadiRefreshRate = rate;
        else if (name == "EHSI")
            EhsiRefreshRate = rate;
        else if (name == "PED")
            PedRefreshRate = rate;
        else if (name == "GNSXLS" || name == "GNLU")
            FmsRefreshRate = rate;
    }
}

void ResetPastMessages() {
    for (PastMessage& record : PastMessageCatalogue) record = PastMessage{};
    for (PastMessage& record : PastMessageList) record = PastMessage{};
    for (PastList* list :
         {&past_menu, &past_config_list, &past_refresh_list, &past_checklist, &past_fds_list})
        *list = PastList{};
    past_list_top = 0;
}

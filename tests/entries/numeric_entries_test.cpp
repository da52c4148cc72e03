// Every numeric field of both units in one table: the same mistypes and the field's own entries,
// keyed as a pilot keys them. Each entry is either taken as the field's number, or refused with
// the unit's word (GNLU "INVALID ENTRY" with the entry kept, GNS-XLS "INVALID" in the field) and
// the value from before the entry kept. A field missing here is a field the rule is not held to.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../gnlu/route_edit_support.h"
#include "../gnlu/route_pages_fixture.h"
#include "cockpit/module_state.h"
#include "fms/fuel_figures.h"
#include "fms/holds.h"
#include "fms/route_state.h"
#include "frame/fsv.h"
#include "frame/gnsxls_state.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "gnsxls/gnsxls_frame.h"
#include "gnsxls/gnsxls_keys.h"
#include "gnsxls/gnsxls_route_pages.h"
#include "gnsxls/gnsxls_scratchpad.h"
#include "gnsxls/gnsxls_screen.h"
#include "gnsxls/gnsxls_vnav_pages.h"
#include "navdb/geometry.h"
#include "navdb/waypoint_lookup.h"

namespace gnlutest {
namespace {

enum class Unit { Gnlu, GnsXls };

// What an entry does to its field.
struct Want {
    enum Kind { Takes, Refused, Nothing, NoKey } kind;
    double value = 0.0;
};
Want Takes(double value) { return {Want::Takes, value}; }
const Want R{Want::Refused};
// The field is left as it was and no word is shown (an empty GNLU scratchpad, the GNS-XLS's
// no-code 0000).
const Want N{Want::Nothing};
// The GNS-XLS keypad has no minus and no point: such an entry cannot be keyed there.
const Want K{Want::NoKey};

// The mistypes and edge values every field meets, in this order.
const char* const kCommon[] = {"ABC", "", "0", "-5", "400", "5.5", "5A"};
constexpr size_t kCommonCount = sizeof kCommon / sizeof kCommon[0];

// The OFFSET WPT page's reference fix.
constexpr double kOffsetRefLat = 51.5, kOffsetRefLon = -1.0;

// A value for "no key event of the field's radio was sent".
constexpr double kNoEvent = -1.0;

struct Field {
    const char* name;
    Unit unit;
    std::function<void()> open;                     // the page shown and the field ready
    std::function<void(const std::string&)> enter;  // the entry keyed and entered
    std::function<double()> value;                  // the field's value as stored or sent
    Want common[kCommonCount];                      // for kCommon
    std::vector<std::pair<const char*, Want>> own;  // the field's own entries
    // The GNLU's word for a refusal where it is not INVALID ENTRY: a place typed with a figure
    // that is no bearing or distance names no point, NOT IN DATABASE.
    const char* gnlu_word = "INVALID ENTRY";
};

class NumericEntries : public GnluRoutePages {
protected:
    // A case starts again from a clean module, as a test does.
    void Fresh() {
        TearDown();
        ResetModuleState();
        SetUp();
        std::snprintf(WeightUnit, sizeof WeightUnit, "LBS");
        gnsxls_power_state = 1;
        gnsxls_keys_enabled = 1;
        FmsRefreshRate = 0;
        host.ClearKeyEvents();
    }

    // --- GNLU: a line key with the entry in the scratchpad.
    std::function<void(const std::string&)> GnluKey(int32_t page, int32_t lsk,
                                                    std::string prefix = "") {
        return [this, page, lsk, prefix](const std::string& entry) {
            Key(page, lsk, (prefix + entry).c_str());
        };
    }

    // --- GNS-XLS: one drawn frame after each key.
    static void XlsFrame() {
        gfxtest::Canvas canvas(292, 217);
        DrawGnsXls(GnsXlsDisplay(), canvas.dc(), 292, 217);
    }
    static void XlsLineKey(int32_t latch) {
        SetGnsXlsLineKey(latch);
        XlsFrame();
    }
    static void XlsPress(int32_t (*key)(PixPoint*, uint32_t)) {
        key(nullptr, kMouseLeftSingle);
        XlsFrame();
    }
    // Typed over the field's preset (which the first key replaces); nothing typed clears it.
    static void XlsEnter(const std::string& entry) {
        if (entry.empty()) {
            EditGnsXlsScratchpad(kGnsXlsDeleteKey, 0);
            XlsFrame();
        }
        for (char c : entry) {
            TypeGnsXlsCharacter(c);
            XlsFrame();
        }
        XlsPress(PressGnsXlsEnterKey);
    }

    // Fuel on board above every weight typed: a reserve is not lowered to it.
    void FuelOnBoard() {
        host.SetToken(289, 8388608.0);
        host.SetToken(290, 10000000.0);
        host.SetToken(306, 1.0);
    }

    // The value of the last event `id` the module sent, kNoEvent for none.
    double SentValue(uint32_t id) const {
        double value = kNoEvent;
        for (const auto& e : host.key_events()) {
            if (e.from_module && e.id == id) value = e.value;
        }
        return value;
    }

    // The along-track waypoint next to BBB: its distance from BBB, negative before it; 0 for
    // none.
    static double AlongTrackFromBbb() {
        for (int32_t i = 1; i < mod_fpln_last; ++i) {
            if (ModFlightPlan[i].ident == "BBB01") {
                const int32_t bbb = ModFlightPlan[i - 1].ident == "BBB" ? i - 1 : i + 1;
                const double d = CalcDistance(ModFlightPlan[bbb].lat, ModFlightPlan[bbb].lon,
                                              ModFlightPlan[i].lat, ModFlightPlan[i].lon);
                return bbb < i ? d : -d;
            }
        }
        return 0.0;
    }

    // The leg of the modified route named `ident`.
    static const FlightPlanLeg& ModLegNamed(const char* ident) {
        for (int32_t i = 0; i < mod_fpln_last; ++i) {
            if (ModFlightPlan[i].ident == ident) return ModFlightPlan[i];
        }
        return ModFlightPlan[mod_fpln_last];
    }

    // The distance from BNN of the waypoint (BNN01) a place/bearing/distance entry made; 0 for
    // none.
    static double PlaceBearingDistanceFromBnn() {
        constexpr double kBnnLat = 51.726111, kBnnLon = -0.549722;
        for (int32_t i = 1; i < mod_fpln_last; ++i) {
            if (ModFlightPlan[i].ident.view().substr(0, 4) == "BNN0") {
                return CalcDistance(kBnnLat, kBnnLon, ModFlightPlan[i].lat, ModFlightPlan[i].lon);
            }
        }
        return 0.0;
    }

    std::vector<Field> GnluFields();
    std::vector<Field> GnsXlsFields();

    void Check(const Field& f, const std::string& entry, const Want& want) {
        SCOPED_TRACE(std::string(f.name) + " \"" + entry + "\"");
        if (want.kind == Want::NoKey) return;
        Fresh();
        f.open();
        const double before = f.value();
        host.ClearKeyEvents();
        gnlu_scratchpad_msg.clear();
        f.enter(entry);
        const double after = f.value();
        const bool gnlu = f.unit == Unit::Gnlu;
        const bool word =
            gnlu ? gnlu_scratchpad_msg == f.gnlu_word : gnsxls_scratchpad == kGnsXlsInvalidText;
        switch (want.kind) {
            case Want::Takes:
                EXPECT_NEAR(after, want.value, 1e-6);
                EXPECT_FALSE(word);
                break;
            case Want::Refused:
                EXPECT_EQ(after, before);
                EXPECT_TRUE(word) << (gnlu ? gnlu_scratchpad_msg.c_str()
                                           : gnsxls_scratchpad.c_str());
                // The GNLU keeps the mistype for the pilot to mend (a flight level's "FL" aside).
                if (gnlu) {
                    const std::string kept = entry.rfind("FL", 0) == 0 ? entry.substr(2) : entry;
                    EXPECT_NE(gnlu_scratchpad.view().find(kept), std::string_view::npos);
                }
                break;
            case Want::Nothing:
            case Want::NoKey:
                EXPECT_EQ(after, before);
                EXPECT_FALSE(word);
                break;
        }
    }
};

std::vector<Field> NumericEntries::GnluFields() {
    const auto nav_radio = [this](const char* name, int32_t lsk, uint32_t event, bool frequency,
                                  std::vector<std::pair<const char*, Want>> own) {
        Field f{name,
                Unit::Gnlu,
                [] {},
                GnluKey(kGnluNavRadioPage, lsk),
                [this, event] { return SentValue(event); },
                {R, N, frequency ? R : Takes(0), R, R, R, R},
                std::move(own)};
        return f;
    };
    const std::vector<std::pair<const char*, Want>> frequencies = {{"113.50", Takes(0x11350)},
                                                                   {"113.5", Takes(0x11350)},
                                                                   {"11350", Takes(0x11350)},
                                                                   {"108.8", Takes(0x10880)},
                                                                   {"113.505", R},
                                                                   {"113505001", R},
                                                                   {"11", R},
                                                                   {"213.50", R},
                                                                   {"113.5A", R}};
    const std::vector<std::pair<const char*, Want>> courses = {
        {"360", Takes(360)}, {"090", Takes(90)}, {"361", R}, {"90.5", R}};

    const auto hold = [this] {
        SetModRoute(NumberedRoute(6));
        fms_fpln_active = 2;
        CreateHoldAtLeg(3, 0);
        ActivateRoute();
        Hold(1).inbd_crs = 270.0;
        Hold(1).leg_time = 1.0;
        Hold(1).leg_dist = 4.0;
        gnlu_hold_subpage = 1;
    };
    const std::vector<std::string> six = {"ORIG", "AAA", "BBB", "CCC", "DDD", "DEST"};
    const auto perf_init = [this] {
        FuelOnBoard();
        cruise_alt = 35000;
        resv_fuel = 5000.0;
        crz_wind_dir = 250;
        crz_wind_spd = 30;
        TransAlt = 18000;
        // Shown before anything is typed: T/C OAT as the page ties it to ISA DEV.
        Key(kGnluPerfInitPage, 0);
    };

    return {
        nav_radio("NAV RADIO VOR L", kGnluL1, 0x100AC, true, frequencies),
        nav_radio("NAV RADIO VOR L course", kGnluL2, 0x100B4, false, courses),
        nav_radio("NAV RADIO VOR L preselect", kGnluL6, 0x1038F, true, frequencies),
        nav_radio("NAV RADIO VOR R", kGnluR1, 0x100AD, true, frequencies),
        nav_radio("NAV RADIO VOR R course", kGnluR2, 0x100B5, false, courses),
        nav_radio("NAV RADIO VOR R preselect", kGnluR6, 0x10393, true, frequencies),
        {"RTE HOLD INBD CRS",
         Unit::Gnlu,
         hold,
         GnluKey(kGnluRteHoldPage, kGnluL3),
         [] { return Hold(1).inbd_crs; },
         {R, N, Takes(0), R, R, R, R},
         {{"360", Takes(360)}, {"360.7", R}, {"090", Takes(90)}}},
        {"RTE HOLD LEG TIME",
         Unit::Gnlu,
         hold,
         GnluKey(kGnluRteHoldPage, kGnluL4),
         [] { return Hold(1).leg_time; },
         {R, N, R, R, R, Takes(5.5), R},
         {{"1.5", Takes(1.5)}, {"9.9", Takes(9.9)}, {"10", R}, {"100", R}}},
        {"RTE HOLD LEG DIST",
         Unit::Gnlu,
         hold,
         GnluKey(kGnluRteHoldPage, kGnluL5),
         [] { return Hold(1).leg_dist; },
         {R, N, R, R, R, Takes(5.5), R},
         {{"12", Takes(12)}, {"99.9", Takes(99.9)}, {"100", R}}},
        {"RTE LEGS INTC CRS",
         Unit::Gnlu,
         [this, six] {
             SetActiveRoute(six, 1);
             OpenLegs();
             Legs(kGnluL1, "CCC");
         },
         GnluKey(kGnluRteLegsPage, kGnluR6),
         [] { return ModFlightPlan[1].crs; },
         {R, N, Takes(0), R, R, R, R},
         {{"360", Takes(360)}, {"045", Takes(45)}}},
        {"RTE LEGS along-track distance",
         Unit::Gnlu,
         [this, six] {
             SetActiveRoute(six, 1);
             OpenLegs();
         },
         GnluKey(kGnluRteLegsPage, kGnluL2, "BBB/"),
         [] { return AlongTrackFromBbb(); },
         {R, R, R, Takes(-5), Takes(400), Takes(5.5), R},
         {{"2", Takes(2)}, {"-2.5", Takes(-2.5)}, {"--5", R}}},
        {"RTE LEGS place/bearing/distance",
         Unit::Gnlu,
         [this, six] {
             SetActiveRoute(six, 1);
             OpenLegs();
         },
         [this](const std::string& entry) {
             Key(kGnluRteLegsPage, kGnluL3, ("BNN090/" + entry).c_str());
             // BNN names more than one point: the nearest is picked.
             if (gnlu_page == kGnluSelectWptPage) Key(kGnluSelectWptPage, kGnluL1);
         },
         [] { return PlaceBearingDistanceFromBnn(); },
         {R, R, R, R, Takes(400), Takes(5.5), R},
         {{"12", Takes(12)}},
         "NOT IN DATABASE"},
        {"RTE LEGS altitude constraint",
         Unit::Gnlu,
         [this, six] {
             SetActiveRoute(six, 1);
             OpenLegs();
         },
         GnluKey(kGnluRteLegsPage, kGnluR2),
         [] { return ModLegNamed("BBB").alt; },
         {R, N, R, R, Takes(40000), R, R},
         {{"FL100", Takes(10000)},
          {"0500", Takes(500)},
          {"12000B", Takes(12000)},
          {"FL100A", R},
          {"10000C", R},
          {"10000.5", R},
          {"250/10000/5", R}}},
        {"RTE LEGS speed constraint",
         Unit::Gnlu,
         [this, six] {
             SetActiveRoute(six, 1);
             OpenLegs();
         },
         [this](const std::string& entry) {
             Key(kGnluRteLegsPage, kGnluR2, (entry + "/").c_str());
         },
         [] { return ModLegNamed("BBB").ias; },
         {R, R, R, R, Takes(400), R, R},
         {{"250", Takes(250)}, {"99", R}, {"401", R}, {"250.7", R}}},
        {"PERF INIT RESERVES",
         Unit::Gnlu,
         perf_init,
         GnluKey(kGnluPerfInitPage, kGnluL4),
         [] { return resv_fuel; },
         {R, R, Takes(0), R, Takes(400000), Takes(5500), R},
         {{"2000", Takes(2000000)}, {"2001", R}}},
        {"PERF INIT CRZ ALT",
         Unit::Gnlu,
         perf_init,
         GnluKey(kGnluPerfInitPage, kGnluR1),
         [] { return cruise_alt; },
         {R, R, R, R, Takes(40000), R, R},
         {{"FL310", Takes(31000)}, {"FL31A", R}, {"31000", Takes(31000)}}},
        {"PERF INIT CRZ WIND",
         Unit::Gnlu,
         perf_init,
         GnluKey(kGnluPerfInitPage, kGnluR2),
         [] { return crz_wind_dir * 1000.0 + crz_wind_spd; },
         {R, R, R, R, R, R, R},
         {{"270/50", Takes(270050)},
          {"ABC/50", R},
          {"270/AB", R},
          {"400/50", R},
          {"270/5A", R},
          {"270/5.5", R},
          {"360/0", Takes(360000)}}},
        {"PERF INIT ISA DEV",
         Unit::Gnlu,
         perf_init,
         GnluKey(kGnluPerfInitPage, kGnluR3),
         [] { return isa_dev; },
         {R, N, Takes(0), Takes(-5), Takes(400), Takes(5.5), R},
         {{"-5.5", Takes(-5.5)}}},
        {"PERF INIT T/C OAT",
         Unit::Gnlu,
         perf_init,
         GnluKey(kGnluPerfInitPage, kGnluR4),
         [] { return tc_oat; },
         {R, N, Takes(0), Takes(-5), Takes(400), Takes(5.5), R},
         {{"-56.5", Takes(-56.5)}}},
        {"PERF INIT TRANS ALT",
         Unit::Gnlu,
         perf_init,
         GnluKey(kGnluPerfInitPage, kGnluR5),
         [] { return TransAlt; },
         {R, R, R, R, Takes(400), R, R},
         {{"6000", Takes(6000)}}},
        {"APPROACH REF VREF",
         Unit::Gnlu,
         [] { vref = 120; },
         GnluKey(kGnluApproachRefPage, kGnluR1),
         [] { return vref; },
         {R, R, Takes(0), R, Takes(400), R, R},
         {{"1280", R}, {"135KT", Takes(135)}, {"128", Takes(128)}}},
        {"FIX INFO radial",
         Unit::Gnlu,
         [this] {
             Key(kGnluFixInfoPage, kGnluL1, "BNN");
             FixInfo(1).radial[2] = 100.0;
             FixInfo(1).dist[2] = 5.0;
         },
         GnluKey(kGnluFixInfoPage, kGnluL4),
         [] { return FixInfo(1).radial[2]; },
         {R, N, R, R, R, R, R},
         {{"090", Takes(90)}, {"9.5", R}, {"000", Takes(360)}, {"36A", R}}},
        {"FIX INFO distance",
         Unit::Gnlu,
         [this] {
             Key(kGnluFixInfoPage, kGnluL1, "BNN");
             FixInfo(1).radial[2] = 100.0;
             FixInfo(1).dist[2] = 5.0;
         },
         GnluKey(kGnluFixInfoPage, kGnluL4, "/"),
         [] { return FixInfo(1).dist[2]; },
         {R, R, R, R, Takes(400), Takes(5.5), R},
         {{"12.5", Takes(12.5)}}},
        {"VNAV CRZ ALT",
         Unit::Gnlu,
         [] {
             gnlu_vnav_subpage = 1;
             cruise_alt = 20000;
         },
         GnluKey(kGnluVnavPage, kGnluL1),
         [] { return cruise_alt; },
         {R, N, R, R, Takes(40000), R, R},
         {{"FL250", Takes(25000)}, {"250A", R}}},
        {"VNAV CLB SPD",
         Unit::Gnlu,
         [] {
             gnlu_vnav_subpage = 1;
             climb_ias = 250;
         },
         GnluKey(kGnluVnavPage, kGnluL2),
         [] { return climb_ias; },
         {R, N, R, R, Takes(400), R, R},
         {{"280", Takes(280)}, {"280/.7A", R}, {"250A", R}, {"250.9", R}}},
    };
}

std::vector<Field> NumericEntries::GnsXlsFields() {
    const auto plan = [this](int32_t subpage, int32_t presses) {
        return [this, subpage, presses] {
            FuelOnBoard();
            gnsxls_page = kGnsXlsPlanPage;
            gnsxls_plan_subpage = subpage;
            resv_fuel = 1000.0;
            gnsxls_basic_op_wt = 30000.0;
            gnsxls_payload = 2000.0;
            XlsFrame();
            for (int32_t i = 0; i < presses; ++i) XlsLineKey(subpage == 1 ? 8 : 9);
        };
    };
    const auto tune = [](int32_t subpage, int32_t latch) {
        return [subpage, latch] {
            XlsPress(PressGnsXlsTuneKey);
            if (subpage == 2) XlsPress(PressGnsXlsTuneKey);
            if (subpage == 3) XlsPress(PressGnsXlsPrevKey);
            if (latch) XlsLineKey(latch);
        };
    };
    const auto vnav_data = [](int32_t latch, int32_t presses) {
        return [latch, presses] {
            cruise_alt = 20000;
            TransAlt = 18000;
            gnsxls_default_fpa = 3.0;
            gnsxls_page = kGnsXlsVnavDataPage;
            XlsFrame();
            for (int32_t i = 0; i < presses; ++i) XlsLineKey(latch);
        };
    };
    const auto enter = [](const std::string& entry) { XlsEnter(entry); };
    // Whole numbers of the keypad: no minus, no point.
    const Want weight[] = {R, R, Takes(0), K, Takes(400), K, R};

    std::vector<Field> fields = {
        {"PLAN RESERVE", Unit::GnsXls, plan(1, 1), enter, [] { return resv_fuel; }, {}, {}},
        {"PLAN BASIC OP WT",
         Unit::GnsXls,
         plan(6, 1),
         enter,
         [] { return gnsxls_basic_op_wt; },
         {},
         {}},
        {"PLAN PAYLOAD", Unit::GnsXls, plan(6, 2), enter, [] { return gnsxls_payload; }, {}, {}},
    };
    for (Field& f : fields) {
        std::copy(std::begin(weight), std::end(weight), f.common);
        f.own = {{"12345", Takes(12345)}, {"12A45", R}};
    }
    const std::vector<Field> more = {
        {"TUNE COMM PRESET",
         Unit::GnsXls,
         tune(1, 0),
         enter,
         [this] { return SentValue(0x100AB); },
         {R, R, R, K, R, K, R},
         {{"12150", Takes(0x12150)}, {"121", Takes(0x12100)}, {"2215", R}}},
        {"TUNE NAV FREQ",
         Unit::GnsXls,
         tune(2, 8),
         enter,
         [this] { return SentValue(0x100AC); },
         {R, R, R, K, R, K, R},
         {{"11680", Takes(0x11680)}, {"1168", Takes(0x11680)}, {"11A80", R}}},
        {"TUNE XPDR",
         Unit::GnsXls,
         tune(3, 8),
         enter,
         [this] { return SentValue(0x100B3); },
         {R, R, R, K, R, K, R},
         {{"7700", Takes(0x7700)}, {"7A00", R}, {"7800", R}, {"0000", N}, {"77000", R}}},
        {"TUNE ADF",
         Unit::GnsXls,
         tune(3, 9),
         enter,
         [this] { return SentValue(0x100B2); },
         {R, R, R, K, Takes(0x40), K, R},
         {{"3505", Takes(0x350)}, {"17505", Takes(0x1750)}, {"35A5", R}}},
        {"HEADING VECTOR HDG",
         Unit::GnsXls,
         [] { XlsPress(PressGnsXlsHdgKey); },
         enter,
         [] { return gnsxls_hdg_entry; },
         {R, R, R, K, R, K, R},
         {{"360", Takes(360)}, {"090", Takes(90)}, {"361", R}}},
        {"HEADING VECTOR DTK",
         Unit::GnsXls,
         [] {
             gnsxls_page = kGnsXlsHeadingVectorPage;
             XlsFrame();
             ResetGnsXlsLineStates();
             GnsXlsLineState(kGnsXlsRightLine4) = kGnsXlsFirstArmed;
             gnsxls_vector_mode = kGnsXlsVectorIntercept;
             gnsxls_intercept_dtk = 90.0;
             gnsxls_scratchpad = "090";
             gnsxls_entry_pending = 1;
             gnsxls_clear_on_key = 1;
         },
         enter,
         [] { return gnsxls_intercept_dtk; },
         {R, N, Takes(0), K, R, K, R},
         {{"360", Takes(360)}, {"270", Takes(270)}}},
        {"VNAV DATA CRUISE ALT",
         Unit::GnsXls,
         vnav_data(8, 1),
         enter,
         [] { return cruise_alt; },
         {R, R, Takes(0), K, Takes(400), K, R},
         {{"31000", Takes(31000)}}},
        {"VNAV DATA TRANS LEVEL",
         Unit::GnsXls,
         vnav_data(8, 2),
         enter,
         [] { return TransAlt; },
         {R, R, Takes(0), K, Takes(400), K, R},
         {{"6000", Takes(6000)}}},
        {"VNAV DATA DEFAULT FPA",
         Unit::GnsXls,
         vnav_data(9, 1),
         enter,
         [] { return gnsxls_default_fpa; },
         // Two digits: the draw cuts a third, so 400 is 4.0.
         {R, R, R, K, Takes(4.0), K, R},
         {{"45", Takes(4.5)}, {"01", Takes(0.1)}, {"60", Takes(6.0)}, {"61", R}, {"00", R}}},
    };
    fields.insert(fields.end(), more.begin(), more.end());

    // OFFSET WPT: radial 100 and 10 NM from a reference confirmed, the point worked out; then the
    // radial (one press of right line 3) or the distance (two) armed. The keypad fills them from
    // the right with the last digit the tenth: "400" is 40.0, "5A" is 0.5.
    const auto offset = [](int32_t presses) {
        return [presses] {
            NavDbRecord& ref = WptCandidates(1);
            ref.ident = "REF";
            ref.lat = kOffsetRefLat;
            ref.lon = kOffsetRefLon;
            wpt_candidate_count = 1;
            gnsxls_offset_index = 1;
            gnsxls_offset_ref = "REF";
            gnsxls_return_page = kGnsXlsFplPage;
            gnsxls_page = kGnsXlsOffsetWptPage;
            XlsFrame();
            XlsLineKey(kGnsXlsR3);
            XlsEnter("1000");
            XlsEnter("100");
            for (int32_t i = 0; i < presses; ++i) XlsLineKey(kGnsXlsR3);
        };
    };
    // The point the page worked out, as a magnetic radial and a distance from the reference, to a
    // thousandth (north is 0).
    const auto offset_point = [](bool radial) {
        return [radial] {
            double distance = 0.0, course = 0.0;
            CalcDistCourse(kOffsetRefLat, kOffsetRefLon, gnsxls_offset_lat, gnsxls_offset_lon,
                           distance, course);
            const double value = radial ? course - mag_var : distance;
            return std::fmod(std::round(value * 1000.0) / 1000.0 + 360.0, 360.0);
        };
    };
    const std::vector<Field> offsets = {
        {"OFFSET WPT radial",
         Unit::GnsXls,
         offset(1),
         enter,
         offset_point(true),
         {N, N, Takes(0), K, Takes(40), K, R},
         {{"0900", Takes(90)}, {"3600", Takes(0)}, {"1005", R}, {"3610", R}, {"9990", R}}},
        {"OFFSET WPT distance",
         Unit::GnsXls,
         offset(2),
         enter,
         offset_point(false),
         {N, N, R, K, Takes(40), K, Takes(0.5)},
         {{"1234", Takes(123.4)}, {"0000", R}, {"00005", Takes(0.5)}}},
    };
    fields.insert(fields.end(), offsets.begin(), offsets.end());
    return fields;
}

TEST_F(NumericEntries, EveryFieldTakesItsNumberOrRefusesWithTheValueKept) {
    std::vector<Field> fields = GnluFields();
    const std::vector<Field> xls = GnsXlsFields();
    fields.insert(fields.end(), xls.begin(), xls.end());
    for (const Field& f : fields) {
        for (size_t i = 0; i < kCommonCount; ++i) Check(f, kCommon[i], f.common[i]);
        for (const auto& [entry, want] : f.own) Check(f, entry, want);
    }
}

}  // namespace
}  // namespace gnlutest

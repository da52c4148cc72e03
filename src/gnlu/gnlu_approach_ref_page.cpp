// APPROACH REF: gross weight, landing flap and VREF (which the pilot may overwrite), the chosen
// destination runway and approach, and the fixed approach lines.
#include <cstdio>
#include <cstring>
#include <string>

#include "frame/control_state.h"
#include "frame/fsv.h"
#include "frame/gnlu_state.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "frame/typed_entries.h"
#include "gnlu/flight_entries.h"
#include "gnlu/gnlu_keys.h"
#include "gnlu/gnlu_pages.h"
#include "gnlu/gnlu_screen.h"
#include "navdb/airport_procedures.h"
#include "navdb/flight_plan.h"
#include "navdb/terminal_procedures.h"

namespace {

constexpr double kKgPerLb = 0.45359237;
constexpr double kMetresPerFoot = 0.3048;
constexpr double kWindCorrectionKt = 5.0;
// The Latin-1 code of the degree sign, a single char so that %c can print it.
constexpr char kDegreeSign = static_cast<char>(0xB0);

// A VREF in knots, its unit optional ("135KT"); 0 takes the VREF away.
void EnterVref() {
    // The unit is cut from a copy, so a refused "700KT" stays in the scratchpad as it was typed.
    std::string typed(gnlu_scratchpad.view());
    // "135KT" becomes "135". A bare "KT" is too short to be cut and is then refused as no number.
    if (typed.size() > 2 && typed.compare(typed.size() - 2, 2, "KT") == 0)
        typed.resize(typed.size() - 2);
    int32_t value = 0;
    // An empty scratchpad is refused as well, having no digits. 0 passes around the speed limits;
    // otherwise 50 and 500 are the last values taken, 49 and 501 are not.
    if (!ReadTypedWhole(typed.c_str(), value) ||
        (value != 0 && (value < kGnluSpeedMin || value > kGnluSpeedMax))) {
        gnlu_scratchpad_msg = kGnluInvalidEntryMsg;
        return;
    }
    vref = value;
    gnlu_scratchpad.clear();
}

// The chosen destination runway, null when none is chosen or the choice no longer names one of
// the slot's runways.
const RunwayRecord* DestinationRunway() {
    // Positions count from 1, so 0 or less means no choice and no lookup is made.
    if (fms_dest_rwy_pos < 1) return nullptr;
    return SlotRunway(2, fms_dest_rwy_pos);
}

}  // namespace

// Applies the line key and draws in the same call. The key comes first, so the VREF printed
// further down is already the new one. The runway block needs a runway from DestinationRunway, the
// approach label needs a list position in range, and the runway's reference text needs both.
void DrawGnluApproachRefPage(gfx::Graphics* g) {
    GnluScreen screen(g);
    screen.Text(5, 0, GnluFont::kLarge, "      APPROACH REF");
    // Only the page variable changes here; the rest of this page is still drawn in this call.
    if (gnlu_lsk == kGnluL6) gnlu_page = kGnluInitRefIndexPage;
    if (gnlu_lsk == kGnluR1) EnterVref();

    // Shown in thousands of the chosen unit: 150000 lb prints as 150.0, or as 68.0 in kilograms
    // (150000 * 0.45359237 * 0.001).
    const double pounds = fsv.total_weight_lb();
    // The comparison is case-sensitive and relies on WeightUnit being held in upper case.
    const bool kilograms = std::strcmp(WeightUnit, "KGS") == 0;
    screen.Text(0, 26, GnluFont::kSmall, "  G R O S S   W T");
    screen.Textf(5, 43, GnluFont::kLarge, "%3.1f",
                 kilograms ? pounds * kKgPerLb * 0.001 : pounds * 0.001);
    screen.Text(180, 26, GnluFont::kSmall, "F L A P S");
    screen.Textf(180, 43, GnluFont::kLarge, "%d", land_flap_sel);
    screen.Text(330, 26, GnluFont::kSmall, "V R E F");
    screen.Textf(300, 43, GnluFont::kLarge, "%3d", vref);
    screen.Text(365, 50, GnluFont::kSmall, "K T");
    screen.Text(5, 70, GnluFont::kSmall, "V N A V  A P P R");
    screen.Text(5, 85, GnluFont::kLarge, "ON/OFF");
    screen.Text(5, 110, GnluFont::kSmall, "A P P R  E N A B L E");
    screen.Text(5, 125, GnluFont::kLarge, "ON/OFF");

    const RunwayRecord* runway = DestinationRunway();
    if (runway) {
        char label[64];
        std::snprintf(label, sizeof label, "%s %s", DestAptId.c_str(), runway->ident.c_str());
        screen.Text(10, 152, GnluFont::kSmall, label);
        // Both lengths are padded with zeros and the metres rounded: 9000 ft prints as "09000FT
        // 2743M".
        screen.Textf(0, 167, GnluFont::kLarge, "%05dFT %04.0fM", runway->length_ft,
                     runway->length_ft * kMetresPerFoot);
        screen.Text(260, 152, GnluFont::kSmall, "W IN D  C O R R");
        screen.Textf(310, 167, GnluFont::kLarge, "%02.0f", kWindCorrectionKt);
        screen.Text(360, 170, GnluFont::kSmall, "K T");
        screen.Text(260, 194, GnluFont::kSmall, "F R O N T  C R S");
        char course[16];
        // Rounded to a whole degree and padded to three digits, so a heading of 89.6 prints as
        // 090.
        std::snprintf(course, sizeof course, "%03.0f%c", runway->heading, kDegreeSign);
        screen.Text(320, 209, GnluFont::kLarge, course);
    }
    // A list position left from another destination names no approach of this one.
    if (appr_sel_lst_pos > 0 && appr_sel_lst_pos <= approach_list_count) {
        // The list is read from index 1, so a position equal to the count is still a valid entry.
        const ApproachListEntry& approach = ApproachList[appr_sel_lst_pos];
        char label[64];
        std::snprintf(label, sizeof label, " %s %s", approach.app_type.c_str(),
                      approach.app_name.c_str());
        screen.Text(10, 194, GnluFont::kSmall, label);
        // The text belongs to the runway record, so without a runway the approach label stands
        // alone.
        if (runway) screen.Text(0, 209, GnluFont::kLarge, runway->ref_text.c_str());
    }
    screen.Text(0, 237, GnluFont::kDash, "----------------------------");
    screen.Text(0, 253, GnluFont::kLarge, "<INDEX");
    screen.BottomLine();
}

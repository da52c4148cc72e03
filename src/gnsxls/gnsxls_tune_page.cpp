// Page 52, TUNE: COM 1, NAV 1 with its station, and the transponder and ADF, as the simulator has
// them tuned; a line key arms a field with its value and ENTER sends what was typed.
#include <cstdio>
#include <string>

#include "frame/avionics_state.h"
#include "frame/fsv.h"
#include "frame/gnsxls_state.h"
#include "frame/typed_entries.h"
#include "gnsxls/gnsxls_frame.h"
#include "gnsxls/gnsxls_route_pages.h"
#include "gnsxls/gnsxls_screen.h"
#include "gnsxls/gnsxls_tuning.h"

namespace {

// The COMM PRESET field before anything is typed.
constexpr const char* kPresetDashes = "------";

// The line key of an idle field arms it with the radio's value; on an armed field it disarms it.
// A field is armed only in its own state: right line 3 armed first (COMM's PRESET) leaves the ADF
// field of the same line, armed second, idle.
void ArmField(int32_t line, int32_t state, const char* preset) {
    const bool armed = GnsXlsLineState(line) == state;
    ResetGnsXlsLineStates();
    if (armed) return;
    GnsXlsLineState(line) = state;
    gnsxls_scratchpad = preset;
    gnsxls_entry_pending = 1;
    gnsxls_clear_on_key = 1;
}

// ENTER over the PRESET field's dashes, or on a transponder code of 0000, tunes nothing: the field
// stays armed for typing. A text that is not the radio's is refused in place, the radio left as
// it was.
void Send(int32_t selector) {
    int32_t code = 0;
    const bool no_code = selector == kTuneTransponder &&
                         ReadTypedSquawk(gnsxls_scratchpad.c_str(), code) && code == 0;
    if (gnsxls_scratchpad == kPresetDashes || no_code) return;
    if (!TuneRadioFromEntry(gnsxls_scratchpad.c_str(), selector)) {
        ShowGnsXlsRefusal();
        return;
    }
    ResetGnsXlsLineStates();
}

void Highlight(GnsXlsPageFrame& frame, int32_t y) {
    DrawGnsXlsEntryHighlight(375, y, frame.graphics(), 5);
}

void Field(GnsXlsPageFrame& frame, int32_t y, bool armed, const char* format, double value) {
    if (armed) {
        Highlight(frame, y);
        frame.Text(375, y, kGnsXlsBlack, "%s", gnsxls_scratchpad.c_str());
    } else {
        frame.Text(375, y, kGnsXlsCyan, format, value);
    }
}

void ComPage(GnsXlsPageFrame& frame, bool enter) {
    if (gnsxls_lsk == kGnsXlsR3) ArmField(kGnsXlsRightLine3, kGnsXlsFirstArmed, kPresetDashes);
    if (enter && GnsXlsLineState(kGnsXlsRightLine3) == kGnsXlsFirstArmed) Send(kTuneCom1);
    frame.Text(30, 80, kGnsXlsGreen, "COMM");
    frame.Text(50, 120, kGnsXlsCyan, "ACTIVE");
    frame.Text(375, 120, kGnsXlsCyan, "%3.2f", fsv.com1_active_freq());
    frame.Text(50, 160, kGnsXlsGreen, "PRESET");
    if (GnsXlsLineState(kGnsXlsRightLine3) == kGnsXlsFirstArmed) {
        Highlight(frame, 160);
        frame.Text(375, 160, kGnsXlsBlack, "%s", gnsxls_scratchpad.c_str());
    } else {
        frame.Text(375, 160, kGnsXlsGreen, "------");
    }
    frame.Text(470, 175, kGnsXlsWhite, ">");
}

void NavPage(GnsXlsPageFrame& frame, bool enter) {
    if (gnsxls_lsk == kGnsXlsR2) {
        char preset[16];
        std::snprintf(preset, sizeof preset, "%3.2f", fsv.nav1_active_freq());
        ArmField(kGnsXlsRightLine2, kGnsXlsSecondArmed, preset);
    }
    if (enter && GnsXlsLineState(kGnsXlsRightLine2) == kGnsXlsSecondArmed) Send(kTuneNav1);
    const double signal = fsv.nav1_signal_flag();
    frame.Text(30, 80, kGnsXlsGreen, "NAV");
    if (signal > 0.0) {
        frame.Text(400, 80, kGnsXlsGreen, "%s", fsv.nav1_ident().c_str());
    } else if (signal == 0.0) {
        frame.Text(400, 80, kGnsXlsGreen, "----");
    }
    frame.Text(50, 120, kGnsXlsCyan, "FREQ");
    Field(frame, 120, GnsXlsLineState(kGnsXlsRightLine2) == kGnsXlsSecondArmed, "%3.2f",
          fsv.nav1_active_freq());
    frame.Text(50, 160, kGnsXlsGreen, "RANGE");
    const double distance = fsv.nav1_dme_distance();
    char range[16];
    if (signal != 0.0 && distance > 0.0) {
        std::snprintf(range, sizeof range, "%4.1f", distance);
    } else {
        std::snprintf(range, sizeof range, "-----");
    }
    const int32_t length = static_cast<int32_t>(std::char_traits<char>::length(range));
    frame.Text(465 - 15 * length, 160, kGnsXlsGreen, "%s", range);
    frame.Text(50, 200, kGnsXlsGreen, "BRG");
    if (signal != 0.0) {
        double bearing = fsv.vor1_bearing() + hdg;
        if (bearing >= 360.0) bearing -= 360.0;
        frame.Text(410, 200, kGnsXlsGreen, "%03.0f", bearing);
    } else {
        frame.Text(410, 200, kGnsXlsGreen, "-----");
    }
}

void XpdrAdfPage(GnsXlsPageFrame& frame, bool enter) {
    char preset[16];
    if (gnsxls_lsk == kGnsXlsR2) {
        std::snprintf(preset, sizeof preset, "%4.0f", fsv.transponder_code());
        ArmField(kGnsXlsRightLine2, kGnsXlsSecondArmed, preset);
    } else if (gnsxls_lsk == kGnsXlsR3) {
        std::snprintf(preset, sizeof preset, "%3.1f", fsv.adf1_freq());
        ArmField(kGnsXlsRightLine3, kGnsXlsSecondArmed, preset);
    }
    if (enter && GnsXlsLineState(kGnsXlsRightLine2) == kGnsXlsSecondArmed) {
        Send(kTuneTransponder);
    } else if (enter && GnsXlsLineState(kGnsXlsRightLine3) == kGnsXlsSecondArmed) {
        Send(kTuneAdf1);
    }
    frame.Text(30, 80, kGnsXlsGreen, "XPDR");
    Field(frame, 120, GnsXlsLineState(kGnsXlsRightLine2) == kGnsXlsSecondArmed, "%3.0f",
          fsv.transponder_code());
    frame.Text(30, 200, kGnsXlsGreen, "ADF");
    Field(frame, 200, GnsXlsLineState(kGnsXlsRightLine3) == kGnsXlsSecondArmed, "%3.1f",
          fsv.adf1_freq());
}

}  // namespace

void DrawGnsXlsTunePage(GaugeDisplay& display, gfx::Graphics* graphics) {
    GnsXlsPageFrame frame(display, graphics);
    if (gnsxls_prev_key == 1 || gnsxls_next_key == 1) {
        if (gnsxls_prev_key == 1) {
            gnsxls_tune_subpage = gnsxls_tune_subpage <= kGnsXlsTuneComm ? kGnsXlsTuneXpdrAdf
                                                                         : gnsxls_tune_subpage - 1;
        } else {
            gnsxls_tune_subpage = gnsxls_tune_subpage >= kGnsXlsTuneXpdrAdf
                                      ? kGnsXlsTuneComm
                                      : gnsxls_tune_subpage + 1;
        }
        ResetGnsXlsLineStates();
        if (gnsxls_tune_subpage == kGnsXlsTuneComm)
            GnsXlsLineState(kGnsXlsRightLine3) = kGnsXlsFirstArmed;
    }
    frame.Text(100, 0, kGnsXlsWhite, "TUNE  %d/3", gnsxls_tune_subpage);
    const bool enter = gnsxls_enter_key == 1;
    switch (gnsxls_tune_subpage) {
        case kGnsXlsTuneComm:
            ComPage(frame, enter);
            break;
        case kGnsXlsTuneNav:
            NavPage(frame, enter);
            break;
        case kGnsXlsTuneXpdrAdf:
            XpdrAdfPage(frame, enter);
            break;
        default:
            break;
    }
}

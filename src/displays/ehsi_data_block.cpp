// The texts around the EHSI picture in every mode: course source and distance, heading window,
// pointer sources, the GNLU's message alert, the plan's north arrow and the chosen data field.
#include <cmath>
#include <cstdio>

#include "displays/ehsi_frame.h"
#include "fms/avionics_update.h"
#include "fms/waypoint_sequencing.h"
#include "frame/avionics_state.h"
#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/fsv.h"
#include "frame/gnlu_state.h"
#include "navdb/flight_plan.h"

namespace {

using ehsi::EhsiPaint;

// A host number shown as text: anything that is not a finite value of a displayable size shows
// as the field's dashes instead, so no format can overrun its buffer.
bool Showable(double v) { return std::isfinite(v) && std::fabs(v) < 1e6; }

// The station's magnetic bearing against the selected course, as the plain difference of the two
// angles; the difference across north is taken the short way, so a station ahead reads TO.
const char* ToFrom() {
    double b = hdg + vor1_brg;
    if (b >= 360.0) b -= 360.0;
    double a = b - nav1_crs;
    if (!std::isfinite(a)) return nullptr;
    a = std::remainder(a, 360.0);
    return std::fabs(std::trunc(a)) >= 90.0 ? "FROM" : "TO";
}

// The time of arrival at the TO waypoint, hours and minutes run on from the zulu clock.
void FormatEta(char* out, size_t size) {
    const double m = wpt_dist / gsp * 60.0;
    double hours = 0.0, minutes = m;
    if (m / 60.0 >= 1.0) {
        hours = std::trunc(m / 60.0);
        minutes = m - 60.0 * hours;
    }
    double hh = fsv.zulu_hour() + hours;
    double mm = fsv.zulu_minute() + minutes;
    if (mm >= 60.0) {
        hh += 1.0;
        mm -= 60.0;
    }
    if (hh >= 24.0) hh -= 24.0;
    if (!Showable(hh) || !Showable(mm) || hh < 0.0 || mm < 0.0) {
        std::snprintf(out, size, "---");
        return;
    }
    std::snprintf(out, size, "%02.0f%02.0f", hh, std::trunc(mm));
}

void DrawDataField(EhsiPaint& p) {
    if (ehsi_data_field < kEhsiDataGroundSpeed || ehsi_data_field > kEhsiDataEta) return;
    p.Absolute(275, 263);
    gfx::Brush* white = p.Brush(ehsi::kWhite);
    static const char* const kLabels[] = {"GSPD", "WND", "DIST", "ETA"};
    p.Text(14, white, -5, -20, kLabels[ehsi_data_field - 1]);
    char text[32] = "---";
    switch (ehsi_data_field) {
        case kEhsiDataGroundSpeed:
            if (Showable(gsp)) std::snprintf(text, sizeof text, "%3.0f", gsp);
            break;
        case kEhsiDataWind:
            if (Showable(WS) && WS >= 1.0) {
                std::snprintf(text, sizeof text, "%3.0f", WS);
                double to = WD + 180.0;
                if (to > 360.0) to -= 360.0;
                if (std::isfinite(to - hdg)) {
                    p.Absolute(275, 263, to - hdg);
                    p.Fill(white, {{0, -8}, {5, -3}, {-5, -3}});
                    p.Line(p.Pen(ehsi::kWhite, 2), 0, -3, 0, 8);
                    p.Absolute(275, 263);
                }
            }
            break;
        case kEhsiDataDistance:
            if (stpos != kNoActiveLeg && Showable(wpt_dist)) {
                std::snprintf(text, sizeof text, "%3.0f", wpt_dist);
            }
            break;
        case kEhsiDataEta:
            if (stpos != kNoActiveLeg && gsp > 30.0) FormatEta(text, sizeof text);
            break;
        default:
            break;
    }
    p.Text(14, white, 5, -5, text);
}

}  // namespace

void DrawEhsiDataBlock(const GaugeDisplay& display, GdipGraphicsHolder* g) {
    EhsiPaint p(display, g);
    p.Absolute();
    char text[32];

    if (!gnlu_scratchpad_msg.empty()) p.Text(14, p.Brush(ehsi::kYellow), 60, 35, "MSG");

    const bool localizer = fsv.nav1_has_localizer() != 0;
    if (ehsi_crs_mode == kEhsiCrsNav1) {
        gfx::Brush* b = p.Brush(localizer ? ehsi::kMagenta : ehsi::kGreen);
        p.Text(14, b, 20, 20, "DME1");
        if (Showable(dme1_dist) && dme1_dist > 0.0) {
            std::snprintf(text, sizeof text, "%-4.1f", dme1_dist);
        } else {
            std::snprintf(text, sizeof text, "----");
        }
        p.Text(14, b, 20, 35, text);
        p.Text(14, b, 280, 20, localizer ? "LOC1" : "VOR1");
    } else if (ehsi_crs_mode == kEhsiCrsLnav) {
        gfx::Brush* b = p.Brush(ehsi::kWhite);
        p.Text(14, b, 20, 20, "DIST");
        // No active leg, no distance to fly: dashes, as the DME's field shows without one.
        if (stpos == kNoActiveLeg) {
            p.Text(14, b, 20, 35, "----");
        } else if (Showable(wpt_dist)) {
            std::snprintf(text, sizeof text, "%-4.1f", wpt_dist);
            p.Text(14, b, 20, 35, text);
        }
        // Set left of the other sources' names, which are a letter shorter: at 280 it ran onto
        // the bezel.
        p.Text(14, b, 274, 20, "LNAV1");
    }

    if (Showable(hdg_window_val)) {
        std::snprintf(text, sizeof text, "%03.0f\xB0", hdg_window_val);
        p.Text(14, p.Brush(ehsi::kCyan), 20, 50, text);
    }

    static const char* const kPointer2[] = {"VOR1", "VOR2", "LNAV1"};
    if (ehsi_ptr2_src >= kEhsiPtr2Vor1 && ehsi_ptr2_src <= kEhsiPtr2Lnav) {
        p.Text(12, p.Brush(ehsi::kCyan), 280, 35, kPointer2[ehsi_ptr2_src - 1]);
    }

    if (ehsi_crs_mode == kEhsiCrsNav1 && fsv.nav1_signal_flag() > 0 && !localizer) {
        const char* to_from = ToFrom();
        if (to_from) {
            const bool from = to_from[0] == 'F';
            p.Text(12, p.Brush(ehsi::kWhite), from ? 250 : 260, 20, to_from);
        }
    }

    const char* bearing = ehsi_brg_ptr == kEhsiBrgVor   ? "VOR"
                          : ehsi_brg_ptr == kEhsiBrgAdf ? "ADF"
                          : ehsi_brg_ptr == kEhsiBrgWpt ? "WPT"
                                                        : nullptr;
    if (bearing) {
        p.Text(12, p.Brush(ehsi::kGreen), 35, 250, bearing);
        gfx::Pen* green = p.Pen(ehsi::kGreen, 1);
        p.Polygon(green, {{25, 247}, {29, 251}, {21, 251}, {25, 247}});
        p.Line(green, 25, 252, 25, 259);
    }

    if (ehsi_mode == kEhsiPlan) {
        gfx::Brush* white = p.Brush(ehsi::kWhite);
        p.Text(14, white, 295, 160, "N");
        p.Fill(white, {{300, 182}, {305, 187}, {295, 187}});
        p.Line(p.Pen(ehsi::kWhite, 2), 300, 187, 300, 198);
    }

    DrawDataField(p);
}

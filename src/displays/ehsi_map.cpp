// The EHSI's map mode: the heading-up compass arc with its markers and pointers, the range label,
// the VNAV path scale, the active route on the fine grid, and the own-aircraft symbol.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "displays/ehsi.h"
#include "displays/ehsi_frame.h"
#include "fms/avionics_update.h"
#include "fms/holds.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_tracking.h"
#include "fms/waypoint_sequencing.h"
#include "frame/avionics_state.h"
#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/ehsi_state.h"
#include "frame/fsv.h"
#include "frame/gnlu_state.h"
#include "frame/settings.h"
#include "navdb/airport_procedures.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"

double ehsi_range_radius = 200.0;
// The one definition of the scale the map and traffic painters share (displays/map_scale.h).
double map_px_per_nm = 200.0 / 40.0;

void ResetEhsiState() {
    ehsi_range_radius = 200.0;
    map_px_per_nm = 200.0 / 40.0;
}

namespace {

using ehsi::EhsiPaint;

// Fine-grid coordinates beyond this are far outside any element: such a point is not drawn.
constexpr double kFarOff = 1e7;

bool Drawable(double v) { return std::isfinite(v) && std::fabs(v) < kFarOff; }

// A line between two design-unit offsets as fine-grid end points. An end far off is brought in
// along the line to the edge of the far-off square: a leg towards a waypoint half the world away
// still crosses the picture in its own direction. False when no part of the line is within.
bool FineSegment(double x1, double y1, double x2, double y2, double kx, double ky, gfx::Point& a,
                 gfx::Point& b) {
    const double ax = x1 * kx, ay = y1 * ky, dx = x2 * kx - ax, dy = y2 * ky - ay;
    if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(dx) || !std::isfinite(dy)) {
        return false;
    }
    // The part of the line, from t0 to t1 of its length, where each bound p * t <= q holds.
    double t0 = 0.0, t1 = 1.0;
    auto keep = [&](double p, double q) {
        if (p == 0.0) return q >= 0.0;
        const double t = q / p;
        if (p < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        return t0 <= t1;
    };
    const double m = kFarOff - 1.0;
    if (!keep(-dx, ax + m) || !keep(dx, m - ax) || !keep(-dy, ay + m) || !keep(dy, m - ay)) {
        return false;
    }
    a = {gfx::Trunc(ax + t0 * dx), gfx::Trunc(ay + t0 * dy)};
    b = {gfx::Trunc(ax + t1 * dx), gfx::Trunc(ay + t1 * dy)};
    return true;
}

// The own-aircraft symbol: one open polyline about the origin.
constexpr gfx::Point kOwnAircraft[] = {{0, -12}, {2, -8},  {2, -3},  {12, 3},  {12, 5},  {5, 3},
                                       {2, 3},   {2, -3},  {2, 13},  {2, 13},  {5, 16},  {5, 18},
                                       {1, 16},  {2, 13},  {1, 16},  {0, 17},  {-1, 16}, {-2, 13},
                                       {-1, 16}, {-5, 18}, {-5, 16}, {-2, 13}, {-2, -3}, {-2, 3},
                                       {-5, 3},  {-12, 5}, {-12, 3}, {-2, -3}, {-2, -8}, {0, -12}};

// Within the 65 degrees either side of the lubber line.
bool InCompassWindow(double d) {
    return (d > -65.0 && d < 65.0) || (d > 295.0 && d < 360.0) || (d > -360.0 && d < -295.0);
}

void DrawCompassArc(EhsiPaint& p) {
    gfx::Pen* white = p.Pen(ehsi::kWhite, 2);
    gfx::Brush* number = p.Brush(ehsi::kWhite);
    char text[8];
    for (int a = 0; a < 360; a += 5) {
        const double d = a - hdg;
        if (!InCompassWindow(d)) continue;
        p.Design(d);
        if (a % 10 != 0) {
            p.Line(white, 0, -194, 0, -200);
            continue;
        }
        p.Line(white, 0, -188, 0, -200);
        if (a % 30 != 0) continue;
        const int v = a / 10;
        std::snprintf(text, sizeof text, v == 9 ? "09" : "%d", v);
        const int x = (v < 9 || v == 18) ? -9 : v == 27 ? -7 : -10;
        p.Text(14, number, x, -186, text);
    }
}

// The heading-select marker (`half` units either side) on the rim of the arc.
void DrawHeadingSelect(EhsiPaint& p, int32_t half) {
    if (std::isfinite(hdg_window_val - hdg)) {
        p.Design(hdg_window_val - hdg);
        const int32_t notch = half / 2;
        p.Fill(p.Brush(ehsi::kCyan), {{0, -200},
                                      {notch, -207},
                                      {half, -207},
                                      {half, -200},
                                      {-half, -200},
                                      {-half, -207},
                                      {-notch, -207},
                                      {0, -200}});
    }
}

// The heading-select marker with its dashed line from the aircraft, and the track diamond.
void DrawHeadingSelectAndTrack(EhsiPaint& p, int32_t half) {
    DrawHeadingSelect(p, half);
    if (std::isfinite(hdg_window_val - hdg)) {
        p.Design(hdg_window_val - hdg);
        p.Line(p.Pen(ehsi::kCyan, 2, true), 0, 0, 0, -200);
    }
    if (std::isfinite(gnd_track - hdg)) {
        p.Design(gnd_track - hdg);
        p.Lines(p.Pen(ehsi::kGreen, 2), {{0, -200}, {3, -194}, {0, -188}, {-3, -194}, {0, -200}});
    }
}

void DrawBearingPointer(EhsiPaint& p) {
    double rotation = 0.0;
    if (!ehsi::BearingPointerAngle(&rotation)) return;
    p.Design(rotation);
    gfx::Pen* green = p.Pen(ehsi::kGreen, 1);
    p.Line(green, 0, -145, 0, -180);
    p.Polygon(green, {{0, -145}, {5, -140}, {-5, -140}, {0, -145}});
    p.Line(green, 0, -140, 0, -120);
    p.Polygon(green, {{0, -120}, {5, -115}, {-5, -115}, {0, -120}});
    p.Polygon(green, {{0, 115}, {5, 120}, {-5, 120}, {0, 115}});
    p.Line(green, 0, 120, 0, 145);
    p.Polygon(green, {{0, 145}, {5, 150}, {-5, 150}, {0, 145}});
    p.Line(p.Pen(ehsi::kGreen, 1, true), 0, 150, 0, 190);
}

// The path scale beside the picture while the flight plan is the course source in the descent.
// The diamond shows where the path lies, as the arc has it: below the centre tick while the
// aircraft is above the path. The map holds it within the scale, in white; the arc draws it in
// magenta wherever it falls.
void DrawVnavPathScale(EhsiPaint& p, ehsi::Colour diamond, bool held) {
    if (ehsi_crs_mode != kEhsiCrsLnav || init_tod != 1) return;
    p.Design();
    gfx::Pen* white = p.Pen(ehsi::kWhite, 2);
    p.Line(white, 135, -117, 135, -13);
    for (int y : {-117, -65, -13}) p.Line(white, 130, y, 140, y);
    if (!DescentPathHasSlope()) return;
    const double path =
        (gnsxls_tod_alt - cross_at_elev) / dist_from_tod_to_bod * dist_to_bod + cross_at_elev;
    if (!StoreVnavPathAlt(path)) return;
    const double offset = -65.0 + 0.13 * (alt - vnav_path_alt);
    if (!std::isfinite(offset)) return;
    int32_t y = gfx::Trunc(std::fmax(std::fmin(offset, 1e6), -1e6));
    if (held && y > -10) y = -10;
    if (held && y < -120) y = -120;
    gfx::Pen* pen = p.Pen(diamond, 2);
    p.Line(pen, 130, y, 135, y - 5);
    p.Line(pen, 135, y - 5, 140, y);
    p.Line(pen, 140, y, 135, y + 5);
    p.Line(pen, 135, y + 5, 130, y);
}

void RectClip(GdipGraphicsHolder* g, int32_t x, int32_t y, int32_t w, int32_t h) {
    gfx::Path* path = nullptr;
    gfx::CreatePath(gfx::kFillModeAlternate, &path);
    gfx::AddPathRectangleI(path, x, y, w, h);
    gfx::SetClipPath(g, path);
    gfx::DeletePath(path);
}

// What the map and the arc share first: the heading index, the clip to the picture's
// rectangle and the half-range ring.
void DrawArcFrame(EhsiPaint& p, gfx::Pen* white) {
    p.Design();
    p.Polygon(white, {{0, -200}, {6, -209}, {-6, -209}});
    RectClip(p.g, -145, -215, 290, 250);
    gfx::DrawArcI(p.g, white, -100, -100, 200, 200, 180.0f, 180.0f);
}

gfx::Path* MapClip() {
    gfx::Path* path = nullptr;
    gfx::CreatePath(gfx::kFillModeAlternate, &path);
    gfx::AddPathArcI(path, -200, -200, 400, 400, 223.0f, 94.0f);
    gfx::AddPathLineI(path, 145, -136, 145, 40);
    gfx::AddPathLineI(path, 145, 40, -145, 40);
    gfx::AddPathLineI(path, -145, 40, -145, -136);
    gfx::ClosePathFigure(path);
    return path;
}

// The route's screen points: design-unit offsets from the reference position under heading H.
struct RouteProjection {
    double ref_lat, ref_lon, heading, scale;

    bool At(double lat, double lon, double& x, double& y) const {
        double d = 0.0, c = 0.0;
        if (lat != ref_lat || lon != ref_lon) CalcDistCourse(ref_lat, ref_lon, lat, lon, d, c);
        RelBearingToScreen(heading, c, 0.0, 0.0, d * scale, x, y);
        return std::isfinite(x) && std::isfinite(y);
    }
};

// The destination runway's ident in the GNLU's family at 9 units, fixed white.
void DrawRunwayLabel(EhsiPaint& p, double ky, double x, double y, const char* ident) {
    gfx::FontFamily* family = nullptr;
    gfx::CreateFontFamilyFromName(gnlu_font_family, &family);
    if (!family) return;
    gfx::Font* font = nullptr;
    gfx::CreateFont(family, static_cast<float>(9 * ky), gfx::kFontStyleBold, gfx::kUnitPixel,
                    &font);
    if (font) {
        char text[8];
        std::snprintf(text, sizeof text, "%s", ident);
        char16_t wide[8];
        gfx::AnsiToWide(text, wide, 8);
        gfx::DrawString(p.g, wide, -1, font,
                        gfx::RectF{static_cast<float>(x), static_cast<float>(y), 0.0f, 0.0f},
                        nullptr, p.FixedBrush(ehsi::kFixedWhite));
        gfx::DeleteFont(font);
    }
    gfx::DeleteFontFamily(family);
}

}  // namespace

void DrawExtendedRunwayCentrelines(const GaugeDisplay& display, GdipGraphicsHolder* g, double kx,
                                   double ky, double ref_lat, double ref_lon, double heading) {
    if (stpos == kNoActiveLeg) return;
    EhsiPaint p(display, g);
    gfx::Pen* dashed = p.FixedPen(ehsi::kFixedWhite, ky, true);
    const RouteProjection s{ref_lat, ref_lon, heading, map_px_per_nm};
    auto segment = [&](double lat1, double lon1, double lat2, double lon2) {
        double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
        gfx::Point a, b;
        if (s.At(lat1, lon1, x1, y1) && s.At(lat2, lon2, x2, y2) &&
            FineSegment(x1, y1, x2, y2, kx, ky, a, b)) {
            p.Line(dashed, a.x, a.y, b.x, b.y);
        }
    };
    // A point reached from (lat, lon) on a true course after a distance.
    struct Geo {
        double lat, lon;
    };
    auto at = [](Geo from, double course, double nm) {
        Geo to{};
        CalcPointAtCourseDist(from.lat, from.lon, course, nm, to.lat, to.lon);
        return to;
    };
    auto draw_runway = [&](const RunwayRecord& r, bool destination) {
        const Geo t{r.lat, r.lon};
        double d = 0.0, c = 0.0;
        CalcDistCourse(ref_lat, ref_lon, t.lat, t.lon, d, c);
        if (!(d < 100.0)) return;
        const double hc = r.heading + mag_var, len = r.length_ft / 5280.0;
        const Geo a = at(t, hc, 0.7 * len), b = at(a, hc, 18.0);
        const Geo k = at(t, hc - 180.0, 0.2 * len), m = at(k, hc - 180.0, 18.0);
        const Geo e = at(t, hc - 90.0, 0.5), f = at(e, hc, len);
        const Geo gg = at(t, hc + 90.0, 0.5), j = at(gg, hc, len);
        if (destination) {
            const Geo end = at(t, hc, len);
            segment(t.lat, t.lon, end.lat, end.lon);
        }
        segment(a.lat, a.lon, b.lat, b.lon);
        segment(k.lat, k.lon, m.lat, m.lon);
        if (destination && ShowExtDestCtrlineRwyId == 1) {
            const Geo q = at(k, hc + 7.0 - 180.0, 18.0);
            double qx = 0.0, qy = 0.0;
            if (s.At(q.lat, q.lon, qx, qy) && Drawable(qx * kx - 4 * kx) && Drawable(qy * ky)) {
                DrawRunwayLabel(p, ky, qx * kx - 4 * kx, qy * ky, r.ident.c_str());
            }
        }
        segment(e.lat, e.lon, f.lat, f.lon);
        segment(gg.lat, gg.lon, j.lat, j.lon);
    };
    if (fms_dep_rwy_pos >= 1) {
        if (const RunwayRecord* r = SlotRunway(1, fms_dep_rwy_pos)) draw_runway(*r, false);
    }
    if (fms_dest_rwy_pos >= 1) {
        if (const RunwayRecord* r = SlotRunway(2, fms_dest_rwy_pos)) draw_runway(*r, true);
    }
}

void DrawEhsiRoute(const GaugeDisplay& display, GdipGraphicsHolder* g, double kx, double ky,
                   double ref_lat, double ref_lon) {
    if (stpos == kNoActiveLeg) return;
    EhsiPaint p(display, g);
    gfx::Pen* line = p.Pen(ehsi::kWhite, 2 * ky);
    gfx::Brush* label = p.Brush(ehsi::kWhite);
    gfx::Brush* active = p.Brush(ehsi::kMagenta);
    const RouteProjection s{ref_lat, ref_lon, ehsi_mode == kEhsiPlan ? 0.0 : true_hdg,
                            map_px_per_nm};

    // A direct-to being flown starts at its FROM point, on the leg before the active one.
    const ActiveWaypoint& act = ActWpt[0];
    const bool direct = std::strcmp(act.FrId.c_str(), "DIRECT") == 0 && StposIsLeg();
    const int32_t start = direct ? stpos - 1 : 0;
    const int32_t last = fpln_last < kPlanMaxIndex ? fpln_last : kPlanMaxIndex;

    // The waypoints' labels, which the VNAV marks' labels keep clear of.
    static std::vector<MapLabelBox> labels;
    labels.clear();
    double px = 0.0, py = 0.0;
    bool have_prev = direct ? s.At(act.fr_lat, act.fr_lon, px, py)
                            : s.At(FlightPlan[start].lat, FlightPlan[start].lon, px, py);
    char text[8];
    for (int32_t i = start; i <= last; ++i) {
        const FlightPlanLeg& leg = FlightPlan[i];
        const bool dct = direct && i == start;
        // A discontinuity has no position: the line breaks there and nothing marks it.
        if (!dct && IsPlaceholderLeg(leg)) {
            have_prev = false;
            continue;
        }
        double cx = 0.0, cy = 0.0;
        const bool have_cur =
            dct ? s.At(act.fr_lat, act.fr_lon, cx, cy) : s.At(leg.lat, leg.lon, cx, cy);
        // Idents are six characters at most on the map.
        std::snprintf(text, sizeof text, "%.6s", dct ? "DCT" : leg.ident.c_str());
        const bool is_active = i == stpos;
        // The active leg starts at its FROM point when it carries a course or follows a
        // discontinuity.
        if (is_active && (leg.crs > -1.0 || (i > 0 && IsPlaceholderLeg(FlightPlan[i - 1])))) {
            have_prev = s.At(act.fr_lat, act.fr_lon, px, py);
        }
        gfx::Point a, b;
        if (have_prev && have_cur && FineSegment(px, py, cx, cy, kx, ky, a, b)) {
            p.Line(line, a.x, a.y, b.x, b.y);
        }
        if (have_cur && Drawable((cx + 7) * kx) && Drawable((cy - 7) * ky)) {
            const int32_t left = gfx::Trunc((cx + 7) * kx), top = gfx::Trunc((cy - 7) * ky);
            p.Text(14 * ky, is_active ? active : label, left, top, text);
            const auto chars = static_cast<int32_t>(std::strlen(text));
            labels.push_back({double(left), double(top), left + MapLabelWidth(chars, 14 * ky),
                              top + MapLabelHeight(14 * ky)});
            DrawMapSymbol(g, cx * kx, (cy - 6) * ky, 20, -99, kx, ky, is_active ? 4 : 0);
        }
        px = cx;
        py = cy;
        have_prev = have_cur;
    }
    if (DisplayExtRwy == 1) {
        DrawExtendedRunwayCentrelines(display, g, kx, ky, ref_lat, ref_lon, s.heading);
    }
    if (FlownHoldNumber() > 0) {
        DrawMapHold(g, ref_lat, ref_lon, gfx::Trunc(ehsi_range_radius), ehsi_rng, kx, ky, s.heading,
                    4);
    }
    if (ehsi_mode == kEhsiMap) {
        DrawVnavMarks(g, gfx::Trunc(ehsi_range_radius), ehsi_rng, 0.0, kx, ky, lat, lon, s.heading,
                      labels);
    }
}

void DrawEhsiMapMode(const GaugeDisplay& display, GdipGraphicsHolder* g) {
    EhsiPaint p(display, g);
    gfx::Pen* white = p.Pen(ehsi::kWhite, 2);
    const bool aligned = irs1 == 1 && irs2 == 1;

    DrawArcFrame(p, white);
    gfx::Path* clip = MapClip();

    if (aligned) {
        DrawCompassArc(p);
        DrawHeadingSelectAndTrack(p, 12);
        DrawBearingPointer(p);
    }

    ehsi::DrawRangeLabel(p);
    DrawVnavPathScale(p, ehsi::kWhite, true);

    gfx::SetClipPath(g, clip);
    // A range not above 0 has no scale: the map stays empty.
    if (aligned && ehsi_rng > 0.0) {
        map_px_per_nm = ehsi_range_radius / ehsi_rng;
        if (std::isfinite(map_px_per_nm)) {
            p.Fine();
            if (stpos != kNoActiveLeg) DrawEhsiRoute(display, g, p.kx, p.ky, lat, lon);
            if (ehsi_show_arpt == 1) {
                DrawMapAirports(g, lat, lon, map_px_per_nm, p.kx, p.ky, ehsi_rng, true_hdg);
            }
            if (ehsi_show_wpt == 1) {
                DrawMapWaypoints(g, lat, lon, map_px_per_nm, p.kx, p.ky, ehsi_rng, true_hdg);
            }
            if (ehsi_show_nav == 1) {
                DrawMapNavaids(g, lat, lon, map_px_per_nm, p.kx, p.ky, ehsi_rng, true_hdg, 1, 1);
            }
            if (!FixInfo(1).ident.empty() || !FixInfo(2).ident.empty()) {
                DrawFixInfoOverlay(display, g);
            }
        }
    }
    if (DisplayDescentArc == 1 && ap_master == 1.0 && ap_alt_lock == 1.0 && APALT < alt &&
        VS < -200.0) {
        DrawAltitudeRangeArc(display, g);
    }

    gfx::ResetClip(g);
    gfx::DeletePath(clip);
    p.Design();
    gfx::DrawLinesI(g, p.Pen(ehsi::kAmber, 1), kOwnAircraft,
                    sizeof kOwnAircraft / sizeof kOwnAircraft[0]);
}

namespace {

// The arc's primary course pointer: NAV 1 (magenta on a localiser, green on a VOR, its bar
// only with a signal) or the route (white, the bar from the cross-track distance).
void DrawArcCoursePointer(EhsiPaint& p) {
    if (ehsi_crs_mode == kEhsiCrsNav1) {
        if (!std::isfinite(nav1_crs - hdg)) return;
        p.Design(nav1_crs - hdg);
        const bool signal = fsv.nav1_signal_flag() > 0;
        if (signal) ehsi::DrawDeviationDots(p);
        const bool localizer = fsv.nav1_has_localizer() != 0;
        const ehsi::Colour c = localizer ? ehsi::kMagenta : ehsi::kGreen;
        gfx::Pen* thin = p.Pen(c, 2);
        gfx::Pen* thick = p.Pen(c, 3);
        const int32_t dev = ehsi::NeedleUnits(cdi, 40.0);
        p.Fill(p.Brush(c), {{0, -130}, {5, -120}, {-5, -120}, {0, -130}});
        p.Line(thin, 0, -120, 0, localizer ? -190 : -150);
        p.Line(thick, 0, -105, 0, -120);
        if (signal) p.Line(thick, dev, -105, dev, 110);
        p.Line(thick, 0, 110, 0, 140);
        p.Line(p.Pen(c, 2, true), 0, 130, 0, 190);
        return;
    }
    DrawVnavPathScale(p, ehsi::kMagenta, false);
    // Without an active leg the scale stays, straight up; the pointer and its bar have no
    // course to show.
    if (stpos == kNoActiveLeg) {
        p.Design();
        ehsi::DrawDeviationDots(p);
        return;
    }
    if (!std::isfinite(act_wpt_brg - hdg)) return;
    p.Design(act_wpt_brg - hdg);
    ehsi::DrawDeviationDots(p);
    const int32_t dev = ehsi::CrossTrackUnits();
    gfx::Pen* white = p.Pen(ehsi::kWhite, 2);
    p.Fill(p.Brush(ehsi::kWhite), {{0, -130}, {5, -120}, {-5, -120}, {0, -130}});
    p.Line(white, 0, -120, 0, -190);
    p.Line(white, 0, -100, 0, -120);
    p.Line(white, dev, -100, dev, 130);
    p.Line(p.Pen(ehsi::kWhite, 2, true), 0, 130, 0, 190);
}

void DrawArcSecondPointer(EhsiPaint& p) {
    double angle = 0.0;
    int32_t dev = 0;
    if (!ehsi::SecondPointerSource(&angle, &dev)) return;
    p.Design(angle);
    gfx::Pen* thin = p.Pen(ehsi::kCyan, 1);
    gfx::Pen* wide = p.Pen(ehsi::kCyan, 2);
    p.Line(wide, 0, -125, 0, -155);
    p.Polygon(thin,
              {{0, -125}, {5, -115}, {1, -115}, {1, -105}, {-1, -105}, {-1, -115}, {-5, -115}});
    if (ehsi_ptr2_src == kEhsiPtr2Lnav) {
        gfx::DrawRectangleI(p.g, thin, dev - 1, -105, 2, 60);
        gfx::DrawRectangleI(p.g, thin, -1, -45, 2, 30);
        p.Line(wide, 0, -15, 0, 15);
    } else {
        gfx::DrawRectangleI(p.g, thin, dev - 1, -105, 2, 210);
        gfx::DrawRectangleI(p.g, thin, -1, 105, 2, 30);
        p.Line(wide, 0, 135, 0, 190);
    }
}

void DrawArcGlideslopeScale(EhsiPaint& p) {
    if (ehsi_crs_mode != kEhsiCrsNav1 || fsv.nav1_has_glideslope() == 0 ||
        !(fsv.nav1_gs_flag() > 0))
        return;
    ehsi::DrawGlideslopeDots(p, -65);
    const double needle = fsv.nav1_gs_needle();
    if (!std::isfinite(needle)) return;
    const int32_t y = gfx::Trunc(std::fmax(std::fmin(needle, 1e6), -1e6) * 50.0 / 127.0 - 65.0);
    gfx::DrawRectangleI(p.g, p.Pen(ehsi::kMagenta, 2), 130, y - 3, 8, 6);
}

}  // namespace

void DrawEhsiArcMode(const GaugeDisplay& display, GdipGraphicsHolder* g) {
    EhsiPaint p(display, g);
    gfx::Pen* white = p.Pen(ehsi::kWhite, 2);
    const bool aligned = irs1 == 1 && irs2 == 1;
    DrawArcFrame(p, white);
    if (aligned) {
        DrawCompassArc(p);
        DrawHeadingSelectAndTrack(p, 10);
    }
    DrawArcGlideslopeScale(p);
    if (aligned) {
        if (ehsi_crs_mode != kEhsiCrsOff) DrawArcCoursePointer(p);
        DrawArcSecondPointer(p);
        DrawBearingPointer(p);
    }
    ehsi::DrawRangeLabel(p);
    gfx::ResetClip(g);
    ehsi::DrawCrossAircraft(p);
}

void DrawEhsiPlanMode(const GaugeDisplay& display, GdipGraphicsHolder* g) {
    EhsiPaint p(display, g);
    gfx::Pen* white = p.Pen(ehsi::kWhite, 2);
    const bool aligned = irs1 == 1 && irs2 == 1;
    p.Design();
    p.Polygon(white, {{0, -200}, {6, -209}, {-6, -209}});
    RectClip(g, -145, -215, 290, 250);
    gfx::Path* clip = MapClip();
    if (aligned) {
        DrawCompassArc(p);
        DrawHeadingSelect(p, 12);
    }
    // The chart is clipped to the map's region, taken about the arc's centre.
    p.Design();
    gfx::SetClipPath(g, clip);
    gfx::DeletePath(clip);

    // The chart is north up about its own centre, 85 units above the arc's.
    disp_origin_y = 155;
    p.Design();
    gfx::DrawArcI(g, p.Pen(ehsi::kCyan, 2), -50, -50, 100, 100, 190.0f, 340.0f);
    // The ring's radius is a quarter of the range: its label says so.
    if (std::isfinite(ehsi_rng) && std::fabs(ehsi_rng) < 1e6) {
        char text[16];
        std::snprintf(text, sizeof text, "%3d", gfx::Trunc(ehsi_rng * 0.25));
        p.Text(14, p.Brush(ehsi::kCyan), -67, -5, text);
    }

    // A range not above 0 has no scale: no chart.
    if (ehsi_rng > 0.0 && std::isfinite(ehsi_range_radius / ehsi_rng)) {
        map_px_per_nm = ehsi_range_radius / ehsi_rng;
        // The centre leg, or the aircraft when the leg is none of the plan's or has no position.
        const bool on_leg = stpos != kNoActiveLeg && ehsi_plan_wpt >= 1 &&
                            ehsi_plan_wpt <= fpln_last &&
                            !IsPlaceholderLeg(FlightPlan[ehsi_plan_wpt]);
        const double centre_lat = on_leg ? FlightPlan[ehsi_plan_wpt].lat : lat;
        const double centre_lon = on_leg ? FlightPlan[ehsi_plan_wpt].lon : lon;
        if (aligned && stpos != kNoActiveLeg) {
            p.Fine();
            DrawEhsiRoute(display, g, p.kx, p.ky, centre_lat, centre_lon);
        }
        double d = 0.0, c = 0.0;
        if (centre_lat != lat || centre_lon != lon)
            CalcDistCourse(centre_lat, centre_lon, lat, lon, d, c);
        const double reach = d * map_px_per_nm;
        if (std::isfinite(reach) && reach < kFarOff && std::isfinite(true_hdg)) {
            int x = 0, y = 0;
            RelBearingToScreenInt(0.0, c, 0, 0, reach, x, y);
            p.Design();
            gfx::TranslateWorldTransform(g, static_cast<float>(x), static_cast<float>(y));
            // The chart is true north up: the symbol points along the true heading.
            gfx::RotateWorldTransform(g, static_cast<float>(true_hdg));
            gfx::DrawLinesI(g, p.Pen(ehsi::kAmber, 1), kOwnAircraft,
                            sizeof kOwnAircraft / sizeof kOwnAircraft[0]);
        }
    }
    gfx::ResetClip(g);
}

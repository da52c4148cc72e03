// The map's small symbols and the overlays of nearby navaids, airway fixes and airports: each
// overlay keeps the database's nearby lists fresh around the aircraft and draws the points
// within reach of the range, with their idents in the overlay font.
#include <algorithm>
#include <cmath>
#include <vector>

#include "displays/ehsi.h"
#include "fms/holds.h"
#include "fms/vertical_profile.h"
#include "frame/avionics_state.h"
#include "frame/control_state.h"
#include "navdb/geometry.h"
#include "navdb/nearby_lists.h"

namespace {

constexpr double kFarOff = 1e7;  // fine units beyond any element

bool Drawable(double v) { return std::isfinite(v) && std::fabs(v) < kFarOff; }

// Whether anything of a point's symbol and label could fall inside the map's clip: the clip lies
// within x -145..145, y up to 40 and the arc's radius of 200 (design units about the aircraft).
// Every symbol's ink lies within 12 units left, 7 right, 15 up and 7 down of the point; its label
// starts at most 9 units right of it and 16 above, 2 units of margin and at most an em (12 units)
// a character wide, and ends 2 below it. One more unit each side covers the clip's whole pixels.
bool InkMayShow(double x, double y, int32_t label_chars) {
    constexpr double kClipHalfWidth = 145.0, kClipBottom = 40.0, kClipRadius = 200.0;
    const double left = x - 13.0, right = x + 12.0 + 12.0 * label_chars;
    const double top = y - 17.0, bottom = y + 8.0;
    if (right < -kClipHalfWidth || left > kClipHalfWidth || top > kClipBottom ||
        bottom < -kClipRadius) {
        return false;
    }
    const double nx = std::clamp(0.0, left, right), ny = std::clamp(0.0, top, bottom);
    return nx * nx + ny * ny <= kClipRadius * kClipRadius;
}

// How far from the aircraft a point's ink can still reach into the clip, in design units.
constexpr double kInkReach = 200.0 + 100.0;
constexpr int32_t kMaxLabelChars = 6;

constexpr gfx::Argb kBlue = gfx::MakeArgb(255, 2, 167, 235);
constexpr gfx::Argb kWhite = gfx::MakeArgb(255, 222, 230, 233);
constexpr gfx::Argb kMagenta = gfx::MakeArgb(255, 255, 19, 213);
constexpr gfx::Argb kGreen = gfx::MakeArgb(255, 91, 229, 167);
constexpr gfx::Argb kYellow = gfx::MakeArgb(255, 255, 255, 0);
constexpr gfx::Argb kSilver = gfx::MakeArgb(255, 192, 192, 192);
constexpr gfx::Argb kVnavGreen = gfx::MakeArgb(255, 0, 250, 0);

// One figure as offsets (in a, b units) from the anchor, drawn as one polyline.
struct Offset {
    double dx, dy;
};

// Where a symbol's figures go: straight to the graphics with the symbol's pen (one symbol), or
// into a path that an overlay strokes once for all its symbols.
class FigureSink {
public:
    FigureSink(GdipGraphicsHolder* g, gfx::Pen* pen) : g_(g), pen_(pen) {}
    explicit FigureSink(gfx::Path* path) : path_(path) {}
    void Lines(const gfx::Point* points, int count) {
        if (path_) {
            gfx::StartPathFigure(path_);
            gfx::AddPathLinesI(path_, points, count);
        } else {
            gfx::DrawLinesI(g_, pen_, points, count);
        }
    }
    void Ellipse(int32_t x, int32_t y, int32_t w, int32_t h) {
        if (path_) {
            gfx::AddPathEllipseI(path_, x, y, w, h);
        } else {
            gfx::DrawEllipseI(g_, pen_, x, y, w, h);
        }
    }

private:
    GdipGraphicsHolder* g_ = nullptr;
    gfx::Pen* pen_ = nullptr;
    gfx::Path* path_ = nullptr;
};

void Figure(FigureSink& sink, double x, double y, double a, double b, const Offset* offsets,
            int count) {
    gfx::Point points[19];
    for (int i = 0; i < count; ++i) {
        const double px = x + offsets[i].dx * a, py = y + offsets[i].dy * b;
        if (!Drawable(px) || !Drawable(py)) return;
        points[i] = {gfx::Trunc(px), gfx::Trunc(py)};
    }
    sink.Lines(points, count);
}

template <int N>
void Figure(FigureSink& sink, double x, double y, double a, double b, const Offset (&offsets)[N]) {
    static_assert(N <= 19);
    Figure(sink, x, y, a, b, offsets, N);
}

gfx::Argb SymbolColour(int32_t kind, int32_t style) {
    switch (kind) {
        case 20:
            return style == 3   ? kGreen
                   : style == 4 ? kMagenta
                   : style == 1 ? kBlue
                   : style == 5 ? kYellow
                                : kWhite;
        case 3:
            return style == 4 ? kMagenta : style == 1 ? kBlue : kSilver;
        case 4:
            return style == 1 ? kBlue : style == 5 ? kYellow : kWhite;
        default:
            return style == 1 ? kBlue : style == 0 ? kWhite : kGreen;
    }
}

// The idents of one overlay in the overlay font and one brush, drawn in one call after its
// symbols (the same colour: what lies over what does not show). The buffers are kept from frame
// to frame, so a dense region's thousands of labels cost no allocation.
class Labels {
public:
    Labels(GdipGraphicsHolder* g, double size, gfx::Argb colour) : g_(g) {
        gfx::CreateFontFamilyFromName(u"Arial", &family_);
        if (family_) {
            gfx::CreateFont(family_, static_cast<float>(size), gfx::kFontStyleBold, gfx::kUnitPixel,
                            &font_);
        }
        gfx::CreateSolidFill(colour, &brush_);
        Buffers& b = buffers();
        b.text.clear();
        b.lengths.clear();
        b.points.clear();
    }
    ~Labels() {
        if (brush_) gfx::DeleteBrush(brush_);
        if (font_) gfx::DeleteFont(font_);
        if (family_) gfx::DeleteFontFamily(family_);
    }
    Labels(const Labels&) = delete;
    Labels& operator=(const Labels&) = delete;

    // Idents are six characters at most on the map.
    void Add(double x, double y, const char* ident) {
        if (!font_ || !Drawable(x) || !Drawable(y)) return;
        char16_t wide[7];  // six characters at most
        const int32_t n = gfx::AnsiToWide(ident, wide, 7);
        Buffers& b = buffers();
        b.text.insert(b.text.end(), wide, wide + n);
        b.lengths.push_back(n);
        b.points.push_back({static_cast<float>(x), static_cast<float>(y)});
    }

    void Draw() {
        Buffers& b = buffers();
        if (!font_ || b.lengths.empty()) return;
        gfx::DrawStrings(g_, b.text.data(), b.lengths.data(), b.points.data(),
                         static_cast<int32_t>(b.lengths.size()), font_, brush_);
    }

private:
    struct Buffers {
        std::vector<char16_t> text;
        std::vector<int32_t> lengths;
        std::vector<gfx::PointF> points;
    };
    static Buffers& buffers() {
        static Buffers kept;
        return kept;
    }
    GdipGraphicsHolder* g_;
    gfx::FontFamily* family_ = nullptr;
    gfx::Font* font_ = nullptr;
    gfx::Brush* brush_ = nullptr;
};

// The font of the VNAV marks' few texts, drawn one by one.
class LabelFont {
public:
    LabelFont(double size) {
        gfx::CreateFontFamilyFromName(u"Arial", &family_);
        if (family_) {
            gfx::CreateFont(family_, static_cast<float>(size), gfx::kFontStyleBold, gfx::kUnitPixel,
                            &font_);
        }
    }
    ~LabelFont() {
        if (font_) gfx::DeleteFont(font_);
        if (family_) gfx::DeleteFontFamily(family_);
    }
    LabelFont(const LabelFont&) = delete;
    LabelFont& operator=(const LabelFont&) = delete;

    void Draw(GdipGraphicsHolder* g, gfx::Brush* brush, double x, double y, const char* text) {
        if (!font_ || !Drawable(x) || !Drawable(y)) return;
        char16_t wide[7];
        gfx::AnsiToWide(text, wide, 7);
        gfx::DrawString(g, wide, -1, font_,
                        gfx::RectF{static_cast<float>(x), static_cast<float>(y), 0.0f, 0.0f},
                        nullptr, brush);
    }

private:
    gfx::FontFamily* family_ = nullptr;
    gfx::Font* font_ = nullptr;
};

// The symbols of one overlay: one path of every figure, stroked once with the overlay's pen.
class Symbols {
public:
    Symbols(GdipGraphicsHolder* g, gfx::Argb colour, double width) : g_(g) {
        gfx::CreatePen1(colour, static_cast<float>(width), &pen_);
        gfx::CreatePath(gfx::kFillModeAlternate, &path_);
    }
    ~Symbols() {
        if (path_) gfx::DeletePath(path_);
        if (pen_) gfx::DeletePen(pen_);
    }
    Symbols(const Symbols&) = delete;
    Symbols& operator=(const Symbols&) = delete;

    gfx::Path* path() { return path_; }
    void Draw() {
        if (path_ && pen_) gfx::DrawPath(g_, pen_, path_);
    }

private:
    GdipGraphicsHolder* g_;
    gfx::Pen* pen_ = nullptr;
    gfx::Path* path_ = nullptr;
};

// A nearby list as the overlays walk it: the close list drawn at the short ranges, and the wide
// one it is taken from.
struct NearbyList {
    const NavDbRecord& (*at)(int32_t);
    const int32_t& count;
    const NavDbRecord& (*wide_at)(int32_t);
    const int32_t& wide_count;
    double close_radius;  // NM
    void (*build_near)(double, double);
    void (*build_close)(double, double);
    double &near_lat, &near_lon, &close_lat, &close_lon;
};

constexpr double kWideRebuildNm = 200.0, kCloseRebuildNm = 50.0;

// Rebuilds the wide list after 200 NM and the close list after 50 NM from where each was built.
void KeepFresh(const NearbyList& list, double lat, double lon) {
    double d = 0.0, c = 0.0;
    CalcDistCourse(lat, lon, list.near_lat, list.near_lon, d, c);
    if (!(d <= kWideRebuildNm)) list.build_near(lat, lon);
    CalcDistCourse(lat, lon, list.close_lat, list.close_lon, d, c);
    if (!(d <= kCloseRebuildNm)) list.build_close(lat, lon);
}

// A cheap bound on the great-circle distance from a reference point: a point whose latitude or
// longitude alone puts it farther than `reach` is skipped before its bearing is worked out.
class LatLonBound {
public:
    LatLonBound(double lat, double lon, double reach_nm) : lat_(lat), lon_(lon) {
        const double arc = reach_nm / kEarthRadiusNm;  // radians
        lat_limit_ = arc / kDegToRad;
        // Within the latitude band every point's cosine is at least that of the band's edge
        // nearer a pole; the haversine's longitude term alone then bounds the distance.
        const double edge = std::fabs(lat) + lat_limit_;
        lon_limit_ = 360.0;
        if (edge < 89.0) {
            const double k = std::sqrt(std::cos(lat * kDegToRad) * std::cos(edge * kDegToRad));
            const double t = std::sin(arc / 2.0) / k;
            if (t < 1.0) lon_limit_ = 2.0 * std::asin(t) / kDegToRad;
        }
    }
    bool Beyond(double lat, double lon) const {
        if (std::fabs(lat - lat_) > lat_limit_) return true;
        double dlon = std::fabs(std::fmod(lon - lon_, 360.0));
        if (dlon > 180.0) dlon = 360.0 - dlon;
        return dlon > lon_limit_;
    }

private:
    double lat_, lon_, lat_limit_, lon_limit_;
};

// Calls `draw` with the drawing point of every list entry within 2 x range + 50 NM.
template <typename Draw>
void ForEachInReach(const NearbyList& list, double lat, double lon, double px_per_nm, double fx,
                    double fy, double range, double ref_hdg, Draw draw) {
    if (!std::isfinite(lat) || !std::isfinite(lon)) return;
    KeepFresh(list, lat, lon);
    const double limit = 2.0 * range + 50.0;
    // Points wholly outside the map's clip would draw nothing: they are skipped, first by a
    // bound on their distance, then by where their ink would fall, which keeps a dense
    // region's frame short.
    const double reach = std::fmin(limit, kInkReach / px_per_nm);
    const LatLonBound bound(lat, lon, reach);
    // The close list holds every point within its radius of where it was built, at most 50 NM
    // behind: beyond that reach the map takes the wide list, so that an overlay covers the
    // whole map at every range.
    const bool wide = !(reach <= list.close_radius - kCloseRebuildNm);
    const NavDbRecord& (*at)(int32_t) = wide ? list.wide_at : list.at;
    const int32_t count = wide ? list.wide_count : list.count;
    const DistCourseFrom from(lat, lon);
    for (int32_t n = 1; n <= count; ++n) {
        const NavDbRecord& r = at(n);
        if (bound.Beyond(r.lat, r.lon)) continue;
        double d = 0.0, c = 0.0;
        from.To(r.lat, r.lon, d, c);
        if (!(d <= limit)) continue;
        double x = 0.0, y = 0.0;
        RelBearingToScreen(ref_hdg, c, 0.0, 0.0, d * px_per_nm, x, y);
        const auto chars = static_cast<int32_t>(std::min<size_t>(r.ident.size(), kMaxLabelChars));
        if (!InkMayShow(x, y, chars)) continue;
        const double X = (x - 3.0) * fx, Y = (y - 4.0) * fy;
        if (!Drawable(X) || !Drawable(Y)) continue;
        draw(r, X, Y);
    }
}

const NearbyList kNavaids{CloseNavaids,          close_navaid_count,   NearNavaids,
                          near_navaid_count,     kCloseNavaidRadiusNm, BuildNearNavaids,
                          BuildCloseNavaids,     near_navaids_ref_lat, near_navaids_ref_lon,
                          close_navaids_ref_lat, close_navaids_ref_lon};
const NearbyList kFixes{
    CloseAirwayFixes,           close_airway_fix_count,    NearAirwayFixes,
    near_airway_fix_count,      kCloseAirwayFixRadiusNm,   BuildNearAirwayFixes,
    BuildCloseAirwayFixes,      near_airway_fixes_ref_lat, near_airway_fixes_ref_lon,
    close_airway_fixes_ref_lat, close_airway_fixes_ref_lon};
const NearbyList kAirports{CloseAirports,          close_airport_count,   NearAirports,
                           near_airport_count,     kCloseAirportRadiusNm, BuildNearAirports,
                           BuildCloseAirports,     near_airports_ref_lat, near_airports_ref_lon,
                           close_airports_ref_lat, close_airports_ref_lon};

// A symbol's figures (for a pen of width a).
void SymbolFigures(FigureSink& sink, double x, double y, int32_t kind, double a, double b) {
    switch (kind) {
        case 20:
            Figure(sink, x, y, a, b,
                   {{0, 0}, {1, 5}, {5, 6}, {1, 7}, {0, 11}, {-1, 7}, {-5, 6}, {-1, 5}, {0, 0}});
            break;
        case 3:
            Figure(sink, x, y, a, b, {{0, 0}, {3, 5}, {-3, 5}, {0, 0}});
            break;
        case 4: {
            const double ex = x - 3 * a, w = 5 * a, h = 5 * b;
            if (Drawable(ex) && Drawable(y) && Drawable(w) && Drawable(h)) {
                sink.Ellipse(gfx::Trunc(ex), gfx::Trunc(y), gfx::Trunc(w), gfx::Trunc(h));
            }
            Figure(sink, x, y, a, b, {{0, 0}, {3, -3}, {5, 0}, {2, 2}, {0, 0}});
            Figure(sink, x, y, a, b, {{-2, 5}, {1, 5}, {1, 8}, {-2, 8}, {-2, 5}});
            Figure(sink, x, y, a, b, {{-1, 0}, {-4, -3}, {-6, 0}, {-3, 2}, {-1, 0}});
            break;
        }
        default:
            Figure(sink, x, y, a, b,
                   {{0, 0},
                    {4, 0},
                    {6, 4},
                    {8, 2},
                    {6, -2},
                    {4, 0},
                    {6, 4},
                    {4, 8},
                    {0, 8},
                    {0, 10},
                    {4, 10},
                    {4, 8},
                    {0, 8},
                    {-2, 4},
                    {0, 0},
                    {-2, -2},
                    {-4, 2},
                    {-2, 4},
                    {0, 0}});
            break;
    }
}

}  // namespace

void DrawMapSymbol(GdipGraphicsHolder* g, double x, double y, int32_t kind, int32_t, double a,
                   double b, int32_t style) {
    if (kind != 20 && kind != 3 && kind != 4 && kind != 1) return;
    // The active waypoint's figure sets the half-pixel offset for the rest of the frame.
    if (kind == 1) gfx::SetPixelOffsetMode(g, gfx::kPixelOffsetModeHalf);
    gfx::Pen* pen = nullptr;
    gfx::CreatePen1(SymbolColour(kind, style), static_cast<float>(a), &pen);
    FigureSink sink(g, pen);
    SymbolFigures(sink, x, y, kind, a, b);
    gfx::DeletePen(pen);
}

// Each overlay strokes all its symbols in one path and then draws all its labels in one call:
// symbols and labels are of one colour, so only the order between overlays shows, and that is
// kept (airports, then fixes, then navaids).
void DrawMapNavaids(GdipGraphicsHolder* g, double lat, double lon, double px_per_nm, double fx,
                    double fy, double range, double ref_hdg, int32_t show_vor, int32_t show_other) {
    Symbols symbols(g, SymbolColour(4, 1), fx);
    Labels labels(g, 12 * fx, kBlue);
    FigureSink sink(symbols.path());
    ForEachInReach(kNavaids, lat, lon, px_per_nm, fx, fy, range, ref_hdg,
                   [&](const NavDbRecord& r, double X, double Y) {
                       const bool vor = r.kind == "V";
                       if (!(vor && show_vor == 1) && !(r.kind == "N" && show_other == 1)) return;
                       SymbolFigures(sink, X, Y, 4, fx, fy);
                       labels.Add(X + 7 * fx, Y - 10 * fy, r.ident.c_str());
                   });
    symbols.Draw();
    labels.Draw();
}

void DrawMapWaypoints(GdipGraphicsHolder* g, double lat, double lon, double px_per_nm, double fx,
                      double fy, double range, double ref_hdg) {
    Symbols symbols(g, SymbolColour(3, 1), fx);
    Labels labels(g, 12 * fx, kBlue);
    FigureSink sink(symbols.path());
    ForEachInReach(kFixes, lat, lon, px_per_nm, fx, fy, range, ref_hdg,
                   [&](const NavDbRecord& r, double X, double Y) {
                       SymbolFigures(sink, X, Y - 6 * fy, 3, fx, fy);
                       labels.Add(X + 7 * fx, Y - 10 * fy, r.ident.c_str());
                   });
    symbols.Draw();
    labels.Draw();
}

void DrawMapAirports(GdipGraphicsHolder* g, double lat, double lon, double px_per_nm, double fx,
                     double fy, double range, double ref_hdg) {
    Symbols symbols(g, kWhite, fx);
    Labels labels(g, 12 * fx, kWhite);
    const int32_t size = gfx::Trunc(8 * fx);
    ForEachInReach(kAirports, lat, lon, px_per_nm, fx, fy, range, ref_hdg,
                   [&](const NavDbRecord& r, double X, double Y) {
                       gfx::AddPathEllipseI(symbols.path(), gfx::Trunc(gfx::Trunc(X) - fx),
                                            gfx::Trunc(gfx::Trunc(Y) - 8 * fx), size, size);
                       labels.Add(X + 10 * fx, Y - 10 * fy, r.ident.c_str());
                   });
    symbols.Draw();
    labels.Draw();
}

void DrawVnavMarks(GdipGraphicsHolder* g, int32_t radius, double range, double, double fx,
                   double fy, double lat, double lon, double ref_hdg,
                   const std::vector<MapLabelBox>& taken) {
    map_px_per_nm = radius / range;
    if (cruise_alt <= 0 || !std::isfinite(map_px_per_nm)) return;
    LabelFont font(10 * fy);
    gfx::Brush* green = nullptr;
    gfx::CreateSolidFill(kVnavGreen, &green);
    gfx::Pen* pen = nullptr;
    gfx::CreatePen1(kVnavGreen, static_cast<float>(fx), &pen);
    auto mark = [&](double mark_lat, double mark_lon, const char* text, bool circle_first) {
        double d = 0.0, c = 0.0, x = 0.0, y = 0.0;
        CalcDistCourse(lat, lon, mark_lat, mark_lon, d, c);
        RelBearingToScreen(ref_hdg, c, 0.0, 0.0, d * map_px_per_nm, x, y);
        const double X = x * fx, Y = y * fy;
        if (!Drawable(X) || !Drawable(Y)) return;
        auto circle = [&] {
            gfx::DrawEllipseI(g, pen, gfx::Trunc(X - 3 * fx), gfx::Trunc(Y - 4 * fy),
                              gfx::Trunc(6 * fx), gfx::Trunc(6 * fy));
        };
        if (circle_first) circle();
        // Beside its circle on the right, as the map sets every label, unless a waypoint's label
        // stands there (the top of descent a mile before BIG); then as far on the left.
        const double width = MapLabelWidth(3, 10 * fy);
        const double top = Y - 7 * fy;
        double left = X + 8 * fx;
        if (MeetsAny({left, top, left + width, top + MapLabelHeight(10 * fy)}, taken)) {
            left = X - 8 * fx - width;
        }
        font.Draw(g, green, left, top, text);
        if (!circle_first) circle();
    };
    if (toc == 0) mark(toc_lat, toc_lon, "T/C", false);
    if (init_tod == 0) mark(tod_lat, tod_lon, "T/D", true);
    gfx::DeletePen(pen);
    gfx::DeleteBrush(green);
}

void DrawMapHold(GdipGraphicsHolder* g, double lat, double lon, int32_t, double, double fx,
                 double fy, double ref_hdg, int32_t) {
    const HoldPattern& hold = Hold(FlownHoldNumber());
    double d = 0.0, c = 0.0, x = 0.0, y = 0.0;
    CalcDistCourse(lat, lon, hold.points[0].lat, hold.points[0].lon, d, c);
    RelBearingToScreen(ref_hdg, c, 0.0, 0.0, d * map_px_per_nm, x, y);
    const double L = hold.leg_dist * map_px_per_nm * fy;
    // The inbound course is magnetic: on the plan's true-north chart it turns by the true
    // course; on the heading-up map by its difference from the heading.
    const double turn = ehsi_mode == kEhsiPlan ? hold.inbd_crs + mag_var : hold.inbd_crs - hdg;
    if (!Drawable(x * fx) || !Drawable(y * fy) || !Drawable(L * 2) || !std::isfinite(turn)) {
        return;
    }
    gfx::Matrix saved{};
    gfx::GetWorldTransform(g, &saved);
    gfx::TranslateWorldTransform(g, static_cast<float>(x * fx), static_cast<float>(y * fy));
    gfx::RotateWorldTransform(g, static_cast<float>(turn));
    gfx::Pen* pen = nullptr;
    gfx::CreatePen1(kMagenta, static_cast<float>(2 * fx), &pen);
    const double s = hold.turn_dir == 1 ? 1.0 : -1.0;
    auto T = [](double v) { return gfx::Trunc(v); };
    gfx::DrawLineI(g, pen, 0, 0, 0, T(-0.2 * L));
    gfx::DrawLineI(g, pen, 0, T(0.8 * L), 0, 0);
    gfx::DrawLineI(g, pen, T(0.75 * L * s), T(-0.2 * L), T(0.75 * L * s), T(0.8 * L));
    const bool right = hold.turn_dir == 1;
    gfx::DrawArcI(g, pen, right ? 0 : T(-0.75 * L), T(-0.3 * L), T(0.75 * L), T(0.25 * L), 180.0f,
                  180.0f);
    gfx::DrawArcI(g, pen, right ? 0 : T(-0.75 * L), right ? T(0.66 * L) : T(0.61 * L), T(0.75 * L),
                  T(0.25 * L), 0.0f, 180.0f);
    gfx::DeletePen(pen);
    gfx::SetWorldTransform(g, saved);
}

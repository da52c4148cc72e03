// The EADI picture: attitude sphere, flight director, speed tape, vertical speed, annunciations,
// radio altitude and the landing checklist memo, drawn in eleven layers over the CRT face.
//
// A host value that is not finite leaves the element it feeds undrawn: a NaN must not show as a
// level horizon or a zero speed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "displays/eadi.h"
#include "fms/autoflight_state.h"
#include "fms/autoland.h"
#include "fms/avionics_update.h"
#include "fms/takeoff_speeds.h"
#include "fms/vertical_profile.h"
#include "fms/waypoint_sequencing.h"
#include "frame/avionics_state.h"
#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/fsv.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "frame/speed_trend.h"
#include "navdb/flight_plan.h"
#include "systems/cockpit_timers.h"
#include "systems/flight_phase.h"

double fd_lat_bar = 0.0;
double fd_vert_bar = 0.0;
double ias_history[16] = {};

void ResetEadiState() {
    // The bars and the history carry over from frame to frame, so without this a restart would
    // begin with the old bar positions and a false speed trend.
    fd_lat_bar = fd_vert_bar = 0.0;
    for (double& sample : ias_history) sample = 0.0;
    disp_origin_x = 165;
    disp_origin_y = 155;
}

namespace {

using gfx::Trunc;

bool Finite(double v) { return std::isfinite(v); }

// Palette entries.
enum Colour {
    // The order must match the rgb table in CreateObjects, which is indexed by these values. The
    // same goes for the pens and fonts and their tables there.
    kGreen,
    kWhite,
    kYellow,
    kMagenta,
    kAmber,
    kRed,
    kCyan,
    kOlive,
    kPink,
    kGrey,
    kBlack,
    kSky,
    kGround,
    kTape,
    kColourCount
};

// The kPen entries have widths in design units and belong in DesignFrame. The kFine entries are
// scaled by sx or sy and belong in FineFrame; in the wrong frame a line comes out about sx times
// too thick or too thin.
enum PenId {
    kPenWhite1,
    kPenWhite2,
    kPenAmber1,
    kPenMagenta2,
    kPenGreen2,
    kFineWhite2,
    kFineAmber2,
    kFineGreen2,
    kFineMagenta2,
    kFineRed2,  // 2 sy
    kFineRed7,  // 7 sy
    kPenCount
};

enum FontId {
    kFont10,
    kFont11,
    kFont12,
    kFont13,
    kFont14,
    kFont15,
    kFont18,
    kFine14,
    kFine16,
    kFine18,
    kFine19,
    kFontCount
};

// One draw's objects and frames.
struct Eadi {
    // Borrowed from the draw entry, which deletes it; DeleteObjects leaves it alone.
    GdipGraphicsHolder* g;
    double w, h;
    double sx, sy;  // fine units per design unit
    gfx::Argb colour[kColourCount];
    // The arrays start out null so that DeleteObjects can tell what was really created.
    gfx::Brush* brush[kColourCount] = {};
    gfx::Pen* pen[kPenCount] = {};
    gfx::FontFamily* family = nullptr;
    gfx::Font* font[kFontCount] = {};

    // Turn design units into whole fine units. The drawing calls take integers, and the fine grid
    // keeps the rounding well below a pixel.
    int32_t Fx(double x) const { return Trunc(x * sx); }
    int32_t Fy(double y) const { return Trunc(y * sy); }

    // Maps design units to pixels with (0, 0) at the picture origin. In a 660 x 620 element the
    // scale is 2 and the origin (165, 155) lands on pixel (330, 310). The rotation is applied last
    // so that it turns about that origin.
    void DesignFrame(double degrees = 0.0) {
        gfx::ResetWorldTransform(g);
        gfx::ScaleWorldTransform(g, static_cast<float>(w / 330.0), static_cast<float>(h / 310.0));
        gfx::TranslateWorldTransform(g, static_cast<float>(disp_origin_x),
                                     static_cast<float>(disp_origin_y));
        if (degrees != 0.0) gfx::RotateWorldTransform(g, static_cast<float>(degrees));
    }
    // The same centre on a much finer grid. In a 330 x 310 element the grid has 16 * 640 = 10240
    // units each way, so sx is about 31; the centre is 165 * sx = 5120, which scales back to pixel
    // 165. The centre is fixed at (165, 155), so this frame agrees with DesignFrame only while
    // disp_origin_x and disp_origin_y hold those values.
    void FineFrame(double degrees = 0.0) {
        gfx::ResetWorldTransform(g);
        gfx::ScaleWorldTransform(g, static_cast<float>(w / (16.0 * (w + h))),
                                 static_cast<float>(h / (16.0 * (w + h))));
        gfx::TranslateWorldTransform(g, static_cast<float>(165.0 * sx),
                                     static_cast<float>(155.0 * sy));
        if (degrees != 0.0) gfx::RotateWorldTransform(g, static_cast<float>(degrees));
    }

    void Line(PenId p, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        gfx::DrawLineI(g, pen[p], x1, y1, x2, y2);
    }
    // A line given in design units, drawn in the fine frame.
    void FineLine(PenId p, double x1, double y1, double x2, double y2) {
        gfx::DrawLineI(g, pen[p], Fx(x1), Fy(y1), Fx(x2), Fy(y2));
    }
    template <int N>
    void Lines(PenId p, const gfx::Point (&points)[N]) {
        gfx::DrawLinesI(g, pen[p], points, N);
    }
    template <int N>
    void Fill(Colour c, const gfx::Point (&points)[N]) {
        gfx::FillPolygonI(g, brush[c], points, N);
    }
    void Text(FontId f, Colour c, double x, double y, const char* text) {
        // Room for 64 characters. The zero-sized layout box below means the text is neither
        // wrapped nor cut.
        char16_t wide[64];
        gfx::AnsiToWide(text, wide, 64);
        gfx::DrawString(g, wide, -1, font[f],
                        gfx::RectF{static_cast<float>(x), static_cast<float>(y), 0.0f, 0.0f},
                        nullptr, brush[c]);
    }
    // The rectangle is read in the frame active at the call. The clip then stays where it is on
    // the screen when the frame changes, so callers may clip in one frame and draw in the other.
    // It replaces any earlier clip.
    void RectClip(int32_t x, int32_t y, int32_t width, int32_t height) {
        gfx::Path* path = nullptr;
        gfx::CreatePath(gfx::kFillModeAlternate, &path);
        gfx::AddPathLineI(path, x, y, x + width, y);
        gfx::AddPathLineI(path, x + width, y, x + width, y + height);
        gfx::AddPathLineI(path, x + width, y + height, x, y + height);
        gfx::ClosePathFigure(path);
        gfx::SetClipPath(g, path);
        gfx::DeletePath(path);
    }
};

gfx::Argb Scaled(double b, int32_t r, int32_t gr, int32_t bl) {
    // Brightness 0.5 turns 233 into 116. The mask keeps the low eight bits, so the product has to
    // stay within 255: a larger one would wrap round to a dark value instead of stopping at full
    // brightness.
    auto component = [b](int32_t v) { return static_cast<uint32_t>(Trunc(b * v)) & 0xFF; };
    return gfx::MakeArgb(255, component(r), component(gr), component(bl));
}

// Needs g, sx and sy set, as the fine pens and fonts take their size from the scale. Every row
// below is matched to its enum by position alone.
void CreateObjects(Eadi& e) {
    const double b = pfd_brt;
    const int32_t rgb[kColourCount][3] = {
        {0, 250, 0},
        {222, 230, 233},
        {255, 255, 0},
        {255, 19, 213},
        {233, 183, 62},
        {255, 0, 0},
        {22, 238, 251},
        {171, 149, 39},
        {255, 108, 230},
        {76, 74, 77},
        {0, 0, 0},
        {EADISkyColor_r, EADISkyColor_g, EADISkyColor_b},
        {EADIGndColor_r, EADIGndColor_g, EADIGndColor_b},
        {EADITapeColor_r, EADITapeColor_g, EADITapeColor_b},
    };
    // Colours are scaled first because the pens below pick theirs from e.colour.
    for (int c = 0; c < kColourCount; ++c) {
        e.colour[c] = Scaled(b, rgb[c][0], rgb[c][1], rgb[c][2]);
        gfx::CreateSolidFill(e.colour[c], &e.brush[c]);
    }
    const struct {
        Colour colour;
        double width;
    } pens[kPenCount] = {
        {kWhite, 1},          {kWhite, 2},        {kAmber, 1},        {kMagenta, 2},
        {kGreen, 2},          {kWhite, 2 * e.sx}, {kAmber, 2 * e.sx}, {kGreen, 2 * e.sx},
        {kMagenta, 2 * e.sx}, {kRed, 2 * e.sy},   {kRed, 7 * e.sy},
    };
    for (int p = 0; p < kPenCount; ++p) {
        gfx::CreatePen1(e.colour[pens[p].colour], static_cast<float>(pens[p].width), &e.pen[p]);
    }
    gfx::CreateFontFamilyFromName(u"Zarvelle146", &e.family);
    // The sizes multiplied by sx are for text in the fine frame, where FineFrame's scale brings
    // them back to 14 to 19 design units.
    const double sizes[kFontCount] = {10, 11,        12,        13,        14,       15,
                                      18, 14 * e.sx, 16 * e.sx, 18 * e.sx, 19 * e.sx};
    for (int f = 0; f < kFontCount; ++f) {
        // Without the family the fonts stay null and the texts are not drawn, while the lines and
        // fills still are.
        if (!e.family) continue;
        gfx::CreateFont(e.family, static_cast<float>(sizes[f]), gfx::kFontStyleBold,
                        gfx::kUnitPixel, &e.font[f]);
    }
}

// Fonts go before their family. Must run after the last painter, as all of them share these
// objects.
void DeleteObjects(Eadi& e) {
    for (gfx::Font* f : e.font) {
        if (f) gfx::DeleteFont(f);
    }
    if (e.family) gfx::DeleteFontFamily(e.family);
    for (gfx::Pen* p : e.pen) {
        if (p) gfx::DeletePen(p);
    }
    for (gfx::Brush* b : e.brush) {
        if (b) gfx::DeleteBrush(b);
    }
}

// ---- Layers 1 to 3: roll scale, sphere, ladder, ground symbol --------------------------------

gfx::Path* SphereOutline() {
    gfx::Path* path = nullptr;
    gfx::CreatePath(gfx::kFillModeAlternate, &path);
    // A circle of radius 110 with its sides cut off at x = -88 and 88. The upper arc runs from 217
    // to 323 degrees, clockwise from the right, and ends near (88, -66), where the straight side
    // takes over; the lower arc mirrors it.
    gfx::AddPathArcI(path, -110, -110, 220, 220, 217.0f, 106.0f);
    gfx::AddPathLineI(path, 88, -67, 88, 67);
    gfx::AddPathArcI(path, -110, -110, 220, 220, 37.0f, 106.0f);
    gfx::AddPathLineI(path, -88, -67, -88, 67);
    gfx::ClosePathFigure(path);
    return path;
}

void DrawRollScale(Eadi& e) {
    // Steps by 15 at the ends and by 10 in between, which gives -45, -30, -20, -10, 0, 10, 20, 30
    // and 45.
    for (int a = -45; a <= 45; a += (a >= -30 && a < 30) ? 10 : 15) {
        // The frame is turned for each mark, so every mark can be drawn as if it stood at the top,
        // at y = -110.
        e.DesignFrame(a);
        const int m = a < 0 ? -a : a;
        if (a == 0) {
            e.Lines(kPenWhite2, {{0, -110}, {5, -118}, {-5, -118}, {0, -110}});
        } else if (m == 10 || m == 20) {
            e.Line(kPenWhite2, 0, -110, 0, -115);
        } else if (m == 30) {
            e.Lines(kPenWhite2, {{0, -110}, {4, -116}, {-4, -116}, {0, -110}});
        } else {
            e.Line(kPenWhite2, 0, -110, 0, -120);
        }
    }
}

// `y` is the tip, in fine units. With dir -1 the legs run upwards and with 1 downwards, so on
// either side of the horizon the tip points back towards it.
void DrawChevron(Eadi& e, int32_t y, int32_t dir) {
    const int32_t x40 = e.Fx(40), x30 = e.Fx(30);
    const int32_t d40 = dir * e.Fy(40), d10 = dir * e.Fy(10);
    const gfx::Point points[] = {{0, y},       {-x40, y + d40}, {-x30, y + d40}, {0, y + d10},
                                 {0, y + d10}, {x30, y + d40},  {x40, y + d40},  {0, y}};
    e.Lines(kFineRed2, points);
}

void DrawLadder(Eadi& e, int32_t p) {
    // Design units per degree: 155 / 36.5 is about 4.25. `p` is the horizon's place in design
    // units, so it is added before scaling by sy.
    const double k = disp_origin_y / 36.5;
    char label[8];
    for (int n = 5; n <= 90; n += 5) {
        // Each pass handles two marks on each side: the short one halfway, at n - 2.5 degrees, and
        // the rung at n itself.
        const double d = n - 2.5;
        const int32_t yu = Trunc((p - d * k) * e.sy);
        const int32_t yd = Trunc((p + d * k) * e.sy);
        // The chevrons take the place of ladder marks. The one at 47.5 degrees up is 40 units
        // long, about 9.4 degrees, so it reaches to almost 57 and the rungs at 50 and 55 are left
        // out. On the way down they start at 42.5, 52.5 and 72.5 degrees, hence the different
        // exceptions for the two sides.
        if (n == 50 || n == 80) DrawChevron(e, yu, -1);
        if (n == 45 || n == 55 || n == 75) DrawChevron(e, yd, 1);
        if (n <= 45) e.Line(kFineWhite2, e.Fx(-9), yu, e.Fx(9), yu);
        if (n <= 40) e.Line(kFineWhite2, e.Fx(-9), yd, e.Fx(9), yd);
        const int32_t Yu = Trunc((p - n * k) * e.sy);
        const int32_t Yd = Trunc((p + n * k) * e.sy);
        if (n % 10 == 0) {
            std::snprintf(label, sizeof label, "%d", n);
            const bool up = n != 50 && n != 80;
            const bool down = up && n != 60;
            for (int side = 0; side < 2; ++side) {
                const bool on = side == 0 ? up : down;
                const int32_t y = side == 0 ? Yu : Yd;
                if (!on) continue;
                e.Line(kFineWhite2, e.Fx(-36), y, e.Fx(36), y);
                // The labels are raised by 5 design units so that they centre on the rung. `y` is
                // in fine units already, so the offset is scaled by sy.
                e.Text(kFine16, kWhite, e.Fx(-58), y - 5 * e.sy, label);
                e.Text(kFine16, kWhite, e.Fx(35), y - 5 * e.sy, label);
            }
        } else {
            if (n != 45 && n != 55 && n != 85) e.Line(kFineWhite2, e.Fx(-18), Yu, e.Fx(18), Yu);
            if (n != 45 && n != 55 && n != 75) e.Line(kFineWhite2, e.Fx(-18), Yd, e.Fx(18), Yd);
        }
    }
}

void DrawGroundSymbol(Eadi& e) {
    // Written as a negated range so that a NaN radio altitude also leaves.
    if (!(RA > 10.0 && RA < 3000.0)) return;
    const double v = fsv.read_token_349();
    if (!Finite(v)) return;
    // The symbol rises as the value grows: 0 puts it at 37, below the centre, and 10000 at 37 - 32
    // = 5.
    const double base = v >= 25000.0 ? -40.0 : 37.0 - v * 0.00004 * 80.0;
    const int32_t y = Trunc(base * e.sy);
    const int32_t bar = Trunc(5 * e.sy), hatch = Trunc(14 * e.sy);
    // Draws one half and its mirror image. `x` measures outwards from the inner end, so the same
    // offsets serve both sides.
    for (int side = -1; side <= 1; side += 2) {
        const int32_t end = Trunc(side * 15 * e.sx);
        auto x = [&](double offset) { return Trunc(end + side * offset * e.sx); };
        e.Line(kFineWhite2, end, y - bar, x(25), y - bar);
        for (int i = 0; i < 4; ++i) {
            e.Line(kFineWhite2, x(6 + 6 * i), y - bar, x(14 + 6 * i), y - hatch);
        }
    }
}

// The clip is set in the design frame, where the outline was built, before the rotated fine frame
// takes over. The sphere therefore turns inside a fixed window. Without both IRS aligned, or with
// values that cannot be used, the window stays empty.
void DrawAttitude(Eadi& e, gfx::Path* sphere) {
    e.DesignFrame();
    gfx::SetClipPath(e.g, sphere);
    const bool aligned = irs1 == 1 && irs2 == 1;
    if (aligned && Finite(pitch) && Finite(bank) && std::fabs(pitch) < 1e6) {
        e.FineFrame(bank);
        // Positive pitch moves the horizon up, which is nose down. At -10 degrees, p is 42 and the
        // horizon lies 42 units below the centre, leaving more sky in view.
        const int32_t p = Trunc(-pitch * 4.2);
        // Sky and ground reach 390 units from the horizon and 330 to each side, far more than the
        // window, so that no edge shows when the picture is banked.
        const int32_t x330 = e.Fx(330), top = e.Fy(p - 390), bottom = e.Fy(p + 390), py = e.Fy(p);
        e.Fill(kSky, {{-x330, top}, {x330, top}, {x330, py}, {-x330, py}, {-x330, top}});
        e.Fill(kGround,
               {{-x330, bottom}, {x330, bottom}, {x330, py}, {-x330, py}, {-x330, bottom}});
        e.Line(kFineWhite2, e.Fx(-100), py, e.Fx(100), py);
        // The bank pointer is drawn in the rotated frame, so it moves along the fixed roll scale
        // outside the window.
        const int32_t tip = e.Fy(-110), base = tip + e.Fy(8);
        e.Lines(kFineWhite2, {{0, tip}, {e.Fx(5), base}, {e.Fx(-5), base}, {0, tip}});
        DrawLadder(e, p);
        // Back to the level frame: the ground symbol does not turn with the bank.
        e.FineFrame();
        DrawGroundSymbol(e);
    }
    // Outside the condition, so the clip is lifted even when no attitude was drawn. The layers
    // that follow lie partly outside the window.
    gfx::ResetClip(e.g);
}

// ---- Layer 4: aircraft symbol and flight director ---------------------------------------------

void DrawAircraftSymbol(Eadi& e) {
    e.DesignFrame();
    // Type 0 is the split symbol with a centre square, anything else the delta. DrawFlightDirector
    // tests the same setting, so bars and symbol match.
    if (FlightDirectorType == 0) {
        const gfx::Point left[] = {{-15, 0}, {-15, -3}, {-70, -3}, {-70, 3},
                                   {-21, 3}, {-21, 17}, {-15, 17}, {-15, 0}};
        const gfx::Point centre[] = {{-3, -3}, {-3, 3}, {3, 3}, {3, -3}, {-3, -3}};
        const gfx::Point right[] = {{15, 0}, {15, -3}, {70, -3}, {70, 3},
                                    {21, 3}, {21, 17}, {15, 17}, {15, 0}};
        e.Fill(kGrey, left);
        e.Lines(kPenWhite2, left);
        e.Fill(kGrey, centre);
        e.Lines(kPenWhite2, centre);
        e.Fill(kGrey, right);
        e.Lines(kPenWhite2, right);
    } else {
        const gfx::Point delta[] = {{0, 0}, {60, 20}, {-60, 20}, {0, 0}};
        e.Fill(kOlive, delta);
        e.Lines(kPenAmber1, delta);
        e.Line(kPenAmber1, 0, 0, 0, 8);
        e.Line(kPenAmber1, 0, 8, -60, 20);
        e.Line(kPenAmber1, 0, 8, 60, 20);
    }
}

// Moves `bar` toward `target` by at most `rate`, snapping when the gap is smaller.
double RateLimited(double bar, double target, double rate) {
    // With a rate of 0.33, a bar at 3 goes to 3.33 for a target of 5 but straight to 3.2 for a
    // target of 3.2. The snap keeps it from swinging around the target.
    if (bar > target) return bar - target < rate ? target : bar - rate;
    if (bar < target) return target - bar < rate ? target : bar + rate;
    return bar;
}

// The bars move by a fixed step per drawn frame, so how fast they travel depends on the refresh
// rate: 20 degrees of lateral error take about 61 frames. While the director is off they keep
// their last position.
void DrawFlightDirector(Eadi& e) {
    if (fsv.flight_director_active() == 0) return;
    if (!Finite(bank) || !Finite(fd_bank) || !Finite(pitch)) return;
    const double tl = std::clamp(bank - fd_bank, -20.0, 20.0);
    fd_lat_bar = RateLimited(fd_lat_bar, tl, 0.33);
    // On the takeoff mode up to 10 on the radio altitude, the command is held at -8, nose up by
    // the sign used here. Both this value and the clamp below are written back to the shared
    // fd_pitch.
    if (fd_to_pitch_mode == 1 && RA <= 10.0) {
        fd_pitch = -8.0;
    } else if (Finite(fd_pitch)) {
        fd_pitch = std::clamp(fd_pitch, -20.0, 20.0);
    } else {
        // Leaves before anything is drawn; the lateral bar has already moved by one step.
        return;
    }
    const double F = fd_pitch, P = pitch;
    double tv;
    // Positive pitch is nose down. With pitch 5 and a command of 8 the bar stands at 3, below the
    // centre, which asks for less nose.
    if (P > 0) {
        tv = F > 0 ? F - P : -std::fabs(F + P);
    } else {
        tv = F < 0 ? F - P : std::fabs(F + P);
    }
    fd_vert_bar = std::clamp(RateLimited(fd_vert_bar, tv, 0.11), -20.0, 20.0);
    const int32_t c = Trunc(fd_vert_bar * 4.2);
    // The crossed bars show the lateral error as a sideways shift of 4.2 units per degree; the V
    // bar shows it by turning the whole frame.
    if (FlightDirectorType == 0) {
        e.DesignFrame();
        const int32_t x = Trunc(fd_lat_bar * 4.2);
        e.Line(kPenMagenta2, x, -58, x, 58);
        e.Line(kPenMagenta2, -58, c, 58, c);
    } else {
        e.DesignFrame(fd_lat_bar);
        const gfx::Point v[] = {{0, c},        {60, c + 20},  {70, c + 10},  {70, c + 20},
                                {60, c + 20},  {70, c + 10},  {0, c},        {-60, c + 20},
                                {-70, c + 10}, {-70, c + 20}, {-60, c + 20}, {-70, c + 10},
                                {0, c}};
        e.Fill(kPink, v);
        e.Lines(kPenWhite1, v);
    }
}

// ---- Layer 5: speed tape ----------------------------------------------------------------------

struct SpeedValues {
    // 0 when the airspeed is not finite, whereas the tape itself tests `ias`.
    double a;     // the airspeed the readout shows
    double vmax;  // knots
    double m;     // minimum speed for the flaps + 5
    // Filled in by DrawSpeedTape and read by DrawReadout for its colour, so the tape has to come
    // first.
    double pt;    // predicted speed
};

// Red dashes of a barber pole from `y0` every 12 units in `step` direction; only the dashes
// that can show inside the tape are drawn, however far off the pole starts.
void DrawPoleDashes(Eadi& e, double y0, int64_t count, int step) {
    // Dash i sits at y0 + step * 12 i; only those within the tape's reach are drawn.
    const double lo = -125.0, hi = 125.0;
    // With step -1 the division swaps the two ends, hence the min and max below. From y0 = 100
    // going up, the ends come out at 18.75 and -2.1, so dashes 0 to 18 are drawn, at y = 100 up to
    // y = -116.
    const double i_a = (lo - y0) / (12.0 * step), i_b = (hi - y0) / (12.0 * step);
    const double first = std::max(0.0, std::ceil(std::min(i_a, i_b)));
    const double last = std::min(static_cast<double>(count), std::floor(std::max(i_a, i_b)) + 1);
    if (!(first < last)) return;
    // At most about 21 dashes fit between -125 and 125, which keeps the loop short for any start
    // or count.
    for (double i = first; i < last; ++i) {
        const double y = y0 + step * 12.0 * i;
        e.FineLine(kFineRed7, -99, y, -104, y);
    }
}

void DrawLimitSpeeds(Eadi& e, const SpeedValues& s) {
    // No limits are shown near the ground; the readout colours in DrawReadout use the same height.
    if (!(RA > 200.0)) return;
    const double flaps = fsv.flap_angle();
    double L = 0;
    if (flaps >= 32) {
        L = 150;
    } else if (flaps >= 29) {
        L = 170;
    } else if (flaps >= 23) {
        L = 185;
    } else if (flaps >= 17) {
        L = 215;
    }
    if (fsv.gear_nose_pos() > 1000 && L < 210) L = 210;
    if (Finite(s.vmax) && (std::fabs(std::trunc(s.vmax - ias)) < 140 || L - ias < 140)) {
        // Speeds above the present one have negative y, at 2.72 units per knot. With vmax 270 at
        // 250 knots, the pole starts at -54 and its dashes run upwards.
        const double ymax = std::trunc(-(s.vmax - ias) * 2.72);
        const double yL = std::trunc(-(L - ias) * 2.72);
        // The amber line fills the gap between the flap limit and the red pole, so it is drawn
        // only when the flap limit is the lower speed. Its upper end is held at -200 so that a
        // distant vmax gives no huge coordinate.
        if (flaps >= 18 && yL > ymax) {
            e.FineLine(kFineAmber2, -101, std::max(ymax + 3, -200.0), -101, yL);
            e.FineLine(kFineAmber2, -100, yL, -105, yL);
        }
        int64_t n = static_cast<int64_t>(std::trunc((ias + 70 - s.vmax) * 0.2222222222222222));
        if (n < 0) n = 30;
        DrawPoleDashes(e, ymax, n, -1);
    }
    if (std::fabs(std::trunc(s.m - ias)) < 140) {
        // With a minimum of 140 at 150 knots, the red dashes start at 27 and run down, and the
        // amber band reaches from there up to 154 knots, at -10.
        const double ym = -(s.m - ias) * 2.72;
        const double y11 = std::trunc(-(1.1 * s.m - ias) * 2.72);
        e.FineLine(kFineAmber2, -101, ym, -101, y11);
        e.FineLine(kFineAmber2, -100, y11, -104, y11);
        DrawPoleDashes(e, ym, 30, 1);
    }
}

// Pushes this frame's smoothed sample and returns the trend T (knots over 180 frames, negative
// while the speed rises, as the history runs newest first).
double UpdateTrend(double* smoothed) {
    const double s = fsv.ias_smoothed();
    // Taken before the new sample goes in, so it compares the newest and oldest samples of the
    // earlier frames.
    const double sum = ias_history[15] - ias_history[0];
    // Runs from the old end; in the other direction the first sample would be copied into every
    // place.
    for (int i = 15; i > 0; --i) ias_history[i] = ias_history[i - 1];
    // A value that is not finite repeats the previous sample, so no NaN enters the history and
    // spoils the next 15 frames.
    ias_history[0] = Finite(s) ? s : ias_history[1];
    *smoothed = ias_history[0];
    if (!Finite(sum)) return 0.0;
    ias_trend = -sum / 14.0;
    // If the history rose from 140 to 141.4, sum is -1.4 and T is -18, so the caller predicts a
    // speed 18 knots higher.
    return sum / 14.0 * 180.0;
}

void DrawReadout(Eadi& e, const SpeedValues& s) {
    e.FineFrame();
    // Whole fine units; the same rectangle serves as black ground and as clip, so digits rolling
    // in or out are cut at its edge.
    const int32_t x = e.Fx(-140), y = e.Fy(-16);
    gfx::FillRectangleI(e.g, e.brush[kBlack], x, y, e.Fx(-112) - x, e.Fy(16) - y);
    e.RectClip(x, y, e.Fx(-112) - x, e.Fy(16) - y);
    if (s.a < 30) {
        e.Text(kFine19, kWhite, e.Fx(-143), e.Fy(-8), "---");
        gfx::ResetClip(e.g);
        return;
    }
    // Rounded to hundredths before the format is chosen, so 99.996 reads " 100.00" never shows:
    // the digits keep their places.
    const double rounded = std::min(std::round(s.a * 100.0) / 100.0, 999.99);
    char t[16];
    // Below 100 a leading blank holds the hundreds place, so t[2] is the units digit and t[4] the
    // tenths in both forms: " 87.30" gives 7 and 3, "143.50" gives 3 and 5.
    std::snprintf(t, sizeof t, rounded < 100 ? " %03.2f" : "%03.2f", rounded);
    const int d = t[2] - '0', u = t[4] - '0';
    // The tenths drive the roll by 2 units each, from -5 at .0 to 13 at .9. The next digit stands
    // 18 units higher and so arrives at -5 just as the units digit changes.
    const int off = 2 * u - 5;
    Colour colour = kGreen;
    // Red for a limit passed now, amber for one the predicted speed would pass. The factor 1.1 is
    // that of the amber band on the tape.
    if (RA > 200) {
        if (ias > s.vmax || ias < s.m) {
            colour = kRed;
        } else if (s.pt > s.vmax || 1.1 * s.m > s.pt) {
            colour = kAmber;
        }
    }
    char digit[4];
    for (int k = -2; k <= 2; ++k) {
        // Adding 10 before the second modulo keeps the result in 0 to 9. With d = 0 and k = 1 the
        // digit is 9 and not -1.
        std::snprintf(digit, sizeof digit, "%d", ((d - k) % 10 + 10) % 10);
        e.Text(kFine19, colour, e.Fx(-124), e.Fy(off + 18 * k), digit);
    }
    // A blank hundreds place counts as 0, so going from 99 to 100 rolls a 1 in.
    auto one = [](char c) { return c == ' ' ? 0 : c - '0'; };
    char c[2] = {0, 0};
    // The tens move together with the units, but only while the units digit is 9. At 129.9 off is
    // 13, which brings the 3 to -5, the place where it rests from 130 on.
    if (d == 9) {
        std::snprintf(digit, sizeof digit, "%d", (one(t[1]) + 1) % 10);
        e.Text(kFine18, colour, e.Fx(-134), e.Fy(off - 18), digit);
        c[0] = t[1];
        e.Text(kFine18, colour, e.Fx(-134), e.Fy(off), c);
    } else {
        c[0] = t[1];
        e.Text(kFine18, colour, e.Fx(-134), e.Fy(-5), c);
    }
    // The hundreds roll only when both lower digits are 9, as in 199.
    if (d == 9 && t[1] == '9') {
        std::snprintf(digit, sizeof digit, "%d", (one(t[0]) + 1) % 10);
        e.Text(kFine18, colour, e.Fx(-143), e.Fy(off - 18), digit);
        c[0] = t[0];
        e.Text(kFine18, colour, e.Fx(-143), e.Fy(off), c);
    } else {
        c[0] = t[0];
        e.Text(kFine18, colour, e.Fx(-143), e.Fy(-5), c);
    }
    gfx::ResetClip(e.g);
}

void DrawSpeedTape(Eadi& e, SpeedValues& s) {
    e.DesignFrame();
    gfx::FillRectangleI(e.g, e.brush[kTape], -140, -110, 35, 220);
    e.Line(kPenWhite2, -105, -110, -105, 110);
    double smoothed = 0.0;
    // Called before the test of `ias`, so the history takes one sample per drawn frame even when
    // the tape cannot be shown.
    const double T = UpdateTrend(&smoothed);
    // The predicted speed is where the trend line points: the trend T is negative while the
    // speed rises, so the prediction is s - T.
    s.pt = smoothed - T;
    // Leaves the empty tape and skips the readout too. The bound also keeps the conversion to an
    // integer below in range.
    if (!Finite(ias) || std::fabs(ias) > 1e5) return;
    // Wider than the tape by 13 units, so the bugs and marks on its right edge are not cut. Set in
    // design units before the change to the fine frame.
    e.RectClip(-140, -110, 48, 220);
    e.FineFrame();
    int64_t c0 = static_cast<int64_t>(std::trunc(ias));
    const double f = ias - static_cast<double>(c0);
    // Holds the scale at 30 and above, while `f` has already been taken from the real speed.
    if (c0 < 30) c0 = 30;
    char label[16];
    // Starts at the first multiple of ten not below c0 - 50: for 143 that is 102 / 10 * 10 = 100.
    // At low speeds the division gives values under 30, which the next line skips.
    for (int64_t v = (c0 - 50 + 9) / 10 * 10; v < c0 + 85; v += 10) {
        if (v < 30 || v < c0 - 50) continue;
        const double y = (static_cast<double>(c0 - v) + f) * 2.6;
        e.FineLine(kFineWhite2, -105, y, -112, y);
        if (v % 20 == 0) {
            std::snprintf(label, sizeof label, "%03d", static_cast<int>(v));
            e.Text(kFine14, kWhite, e.Fx(-140), e.Fy(y - 4), label);
        }
    }
    DrawLimitSpeeds(e, s);
    e.FineLine(kFineGreen2, -95, 0, -175, 0);
    if (Finite(ap_spdbug) && std::fabs(ap_spdbug) < 1e5) {
        const int32_t y = Trunc(-(ap_spdbug - ias) * 2.72);
        const gfx::Point bug[] = {{e.Fx(-105), e.Fy(y)},
                                  {e.Fx(-97), e.Fy(y - 6)},
                                  {e.Fx(-97), e.Fy(y + 6)},
                                  {e.Fx(-105), e.Fy(y)}};
        e.Fill(kCyan, bug);
    }
    if (Finite(T)) {
        // T is negative while the speed rises and y is negative upwards, so the line points up for
        // an acceleration. A T of -18 gives about -49; at 58 the line stops growing.
        const double l = std::clamp(T * 2.72, -58.0, 58.0);
        e.FineLine(kFineMagenta2, -108, 0, -108, l);
    }
    // Zero or less means that the speed is not set. The same test guards the two marks below.
    if (v1 > 0) {
        const int32_t y = Trunc(-(v1 - ias) * 2.72);
        e.FineLine(kFineMagenta2, -105, y, -99, y);
        e.Text(kFine14, kMagenta, e.Fx(-99), e.Fy(y - 4), "1");
    }
    if (trp_vr > 0) {
        const int32_t y = Trunc(-(trp_vr - ias) * 2.72);
        e.FineLine(kFineWhite2, -105, y, -95, y);
        e.FineLine(kFineWhite2, -99, y - 4, -99, y + 4);
    }
    if (trp_v2 > 0) {
        const int32_t y = Trunc(-(trp_v2 - ias) * 2.72);
        e.FineLine(kFineWhite2, -105, y, -101, y);
        gfx::FillEllipseI(e.g, e.brush[kWhite], e.Fx(-101), e.Fy(y - 3), e.Fx(6), e.Fy(6));
    }
    gfx::ResetClip(e.g);
    // Drawn after the clip is lifted, because the box sets one of its own and must cover the marks
    // that pass behind it.
    DrawReadout(e, s);
}

// ---- Layer 6: vertical speed ------------------------------------------------------------------

void DrawVerticalSpeed(Eadi& e) {
    e.DesignFrame();
    gfx::FillRectangleI(e.g, e.brush[kTape], 115, -95, 25, 190);
    e.RectClip(115, -95, 25, 190);
    e.Line(kPenWhite2, 108, 0, 125, 0);
    // One tick for each 100, at 8 units apiece, matching the first branch of the scale below.
    for (int y = 8; y <= 32; y += 8) {
        e.Line(kPenWhite2, 115, -y, 117, -y);
        e.Line(kPenWhite2, 115, y, 117, y);
    }
    // L is the height at the tape's left edge for 500, 1000, 1500, 2000 and 2500, as the scale
    // below computes it. Each tick slants along the needle's line to (170, 0): for L = 40 the
    // needle passes x = 123 at about 34, which is L - dy.
    const struct {
        int L, x2, dy;
        const char* label;
    } marks[] = {{40, 123, 6, nullptr},
                 {58, 126, 11, "1"},
                 {68, 123, 10, nullptr},
                 {77, 126, 15, "2"},
                 {85, 123, 12, nullptr}};
    for (const auto& m : marks) {
        e.Line(kPenWhite2, 115, -m.L, m.x2, -(m.L - m.dy));
        e.Line(kPenWhite2, 115, m.L, m.x2, m.L - m.dy);
        if (m.label) {
            e.Text(kFont11, kWhite, 105, -5 - m.L, m.label);
            e.Text(kFont11, kWhite, 105, m.L - 5, m.label);
        }
    }
    if (Finite(VS)) {
        const double a = std::fabs(std::trunc(std::clamp(VS, -1e6, 1e6)));
        double s;
        // A scale that is compressed step by step, with the pieces meeting at 40, 58, 68 and 77. A
        // VS of 1200 gives 58 + 200 * 0.02 = 62. The constants and the marks above must be changed
        // together.
        if (a <= 500) {
            s = a * 0.01 * 8;
        } else if (a <= 1000) {
            s = 40 + (a - 500) * 0.036;
        } else if (a <= 1500) {
            s = 58 + (a - 1000) * 0.02;
        } else if (a <= 2000) {
            s = 68 + (a - 1500) * 0.018;
        } else {
            s = 77 + (a - 2000) * 0.016;
        }
        // The needle may run off the tape, up to 144, which makes it steeper at high rates. The
        // number stops at 85, so its box of height 10 ends at 95, the edge of the tape.
        const int32_t yv = Trunc(s), yb = std::min(yv, 85), yn = std::min(yv, 144);
        char text[16];
        if (VS > 0) {
            // The pivot at x = 170 lies outside the clip, so just the part of the needle over the
            // tape is seen.
            e.Line(kPenGreen2, 170, 0, 115, -yn);
            if (VS > 200) {
                gfx::FillRectangleI(e.g, e.brush[kBlack], 125, -10 - yb, 15, 10);
                // In hundreds, without a sign: 1250 shows as 12. The side of the tape tells climb
                // from descent.
                std::snprintf(text, sizeof text, "%d", Trunc(VS * 0.01));
                e.Text(kFont11, VS > 6000 ? kAmber : kGreen, 125, -9 - yb, text);
            }
        } else {
            e.Line(kPenGreen2, 170, 0, 115, yn);
            if (VS < -200) {
                gfx::FillRectangleI(e.g, e.brush[kBlack], 125, yb, 15, 10);
                std::snprintf(text, sizeof text, "%d", std::abs(Trunc(VS * 0.01)));
                e.Text(kFont11, VS < -6000 ? kAmber : kGreen, 125, yb, text);
            }
        }
    }
    gfx::ResetClip(e.g);
}

// ---- Layer 7: deviation scales ----------------------------------------------------------------

void Circle(Eadi& e, int32_t x, int32_t y) {
    gfx::DrawEllipseI(e.g, e.pen[kPenWhite2], x, y, 5, 5);
}

int32_t NeedleUnits(double needle, double factor) {
    // The clamp keeps the product within the range of an integer. The callers test for finite
    // values themselves where a needle at 0 would mislead.
    return Finite(needle) ? Trunc(std::clamp(needle, -1e6, 1e6) * factor) : 0;
}

void DrawDeviationScales(Eadi& e) {
    e.DesignFrame();
    // About 50 / 127, so a needle of 64 lands at 25, on the inner dot, and 127 near the outer one.
    constexpr double kPerDot = 0.39370078740157477;
    if (ehsi_crs_mode == kEhsiCrsNav1 && fsv.nav1_signal_flag() > 0) {
        const bool loc = fsv.nav1_has_localizer() != 0, gs = fsv.nav1_has_glideslope() != 0;
        // 95 and 113 relative to the origin: the glideslope scale stands at the right, the
        // localizer scale below the sphere.
        const int32_t gx = disp_origin_x - 70, ly = disp_origin_y - 42;
        if (loc && gs) {
            // The circles are 5 wide and placed by their corner, so the pair at 23 and 48 is
            // centred on 25.5 and 50.5, and the negative pair on -24.5 and -49.5.
            for (int y : {-52, -27, 23, 48}) Circle(e, gx, y);
            e.Line(kPenWhite2, gx, 0, gx + 6, 0);
            // A needle the receiver flags invalid rests at 0: drawn, it would read "on the
            // glidepath".
            const double g = fsv.nav1_gs_needle();
            if (Finite(g) && fsv.nav1_gs_flag() > 0) {
                gfx::DrawRectangleI(e.g, e.pen[kPenMagenta2], gx - 1, NeedleUnits(g, kPerDot) - 2,
                                    8, 4);
            }
            Circle(e, -52, ly);
            Circle(e, 48, ly);
            e.Line(kPenWhite2, 0, ly, 0, ly + 6);
            if (Finite(cdi)) {
                // The minus sign in front of NeedleUnits cancels the negative factor, so a
                // positive cdi moves the box to the right. The -2 roughly centres its width of 3.
                gfx::DrawRectangleI(e.g, e.pen[kPenMagenta2], -2 - NeedleUnits(cdi, -kPerDot), ly,
                                    3, 7);
            }
        } else if (!loc) {
            for (int x : {-27, -52, 23, 48}) Circle(e, x, ly);
            e.Line(kPenWhite2, 0, ly, 0, ly + 6);
            if (Finite(cdi)) {
                const int32_t x = NeedleUnits(cdi, kPerDot), y = disp_origin_y - 35;
                e.Lines(kPenGreen2, {{x, y}, {x + 4, y - 8}, {x - 4, y - 8}, {x, y}});
            }
        }
    } else if (ehsi_crs_mode == kEhsiCrsLnav) {
        e.Line(kPenWhite2, -37, 110, 37, 110);
        for (int x : {-37, 37, 0}) e.Line(kPenWhite2, x, 105, x, 115);
        // Without an active leg there is no cross-track to show: the scale stays, the diamond
        // goes (centred, it would read "on the route").
        if (stpos == kNoActiveLeg) return;
        int32_t trk_side = 0, side = 0, turn_side = 0;
        double trk_err = 0, dist = 0, turn_err = 0;
        CalcActiveLegSteering(trk_side, trk_err, side, dist, turn_side, turn_err, 7);
        // Flown direct to the origin (-99) there is no leg to deviate from: centred, as the
        // EHSI's bar.
        double distance = 1e-10;
        if (dist != -99.0 && Finite(dist)) distance = side == 1 ? -dist : dist;
        distance = std::clamp(distance, -5.0, 5.0);
        // The factors come to 7.4 units for each unit of distance, so the clamp at 5 puts the
        // diamond on the end tick near 37, and 2.5 gives 18.
        const int32_t x = Trunc(distance * 0.2 * 127 * 0.29133858267716534);
        e.Lines(kPenWhite2, {{x, 105}, {x + 5, 110}, {x, 115}, {x - 5, 110}, {x, 105}});
    }
}

// ---- Layer 8: annunciations and speed texts ---------------------------------------------------

const char* SpeedModeText() { return speed_mode_select == kSpeedMach ? "MACH" : "IAS"; }
const char* AltitudeSpeedText() { return alt >= 29500 ? "MACH" : "IAS"; }

void DrawAnnunciations(Eadi& e) {
    e.DesignFrame();
    const int32_t on_ground = fsv.on_ground();
    const bool both_ap = ap1 == 1 && ap2 == 1;
    // VNAV's speed mode while VNAV flies: climbing to its top of climb, or past its top of
    // descent. Once the crew leaves VNAV for VS or ALT, that mode is the one flown.
    const bool descent_speed = vnav == 1 && (toc == 0 || init_tod == 1);
    // Active modes stand at x = 80 in green and armed ones at 110 in white; the vertical modes
    // take the upper row, the lateral ones the lower.
    auto status = [&](const char* t) { e.Text(kFont14, kGreen, 60, -125, t); };
    auto vert_active = [&](const char* t) { e.Text(kFont14, kGreen, 80, -125, t); };
    auto vert_armed = [&](const char* t) { e.Text(kFont14, kWhite, 110, -125, t); };
    auto lat_active = [&](const char* t) { e.Text(kFont14, kGreen, 80, -110, t); };
    auto lat_armed = [&](const char* t) { e.Text(kFont14, kWhite, 110, -110, t); };
    if (ap_master == 1.0) {
        status("AP");
        // This chain fills the armed place and the next one the active place, so an armed flare
        // can stand beside an active glideslope.
        if (autoland_mode == kAutolandApproach) {
            vert_armed("FLR");
        } else if (app_mode == 1 && gs_capture == 0) {
            vert_armed("GS1");
        }
        // The first match wins and the order is the priority: flare, then glideslope, altitude
        // capture, and the other modes after that. The comparison relies on the autoland modes
        // beyond kAutolandApproach having greater values.
        if (autoland_mode > kAutolandApproach) {
            vert_active(on_ground ? "GRND" : "FLR");
        } else if (app_mode == 1 && gs_capture == 1) {
            vert_active(both_ap ? "GS*" : "GS1");
        } else if (alt_alert_band == 1) {
            vert_active("ACQ");
        } else if (flch == 1) {
            vert_active(SpeedModeText());
        } else if (descent_speed) {
            vert_active(AltitudeSpeedText());
        } else if (vs_hold_mode == 1) {
            vert_active("VS");
        } else if (ap_alt_lock == 1.0) {
            vert_active("ALT");
        }
    } else if (fsv.flight_director_active() != 0) {
        status("FD");
        if (lnav == 1 && lnav_init_mode == 1) {
            lat_armed("LNV1");
        } else if (ap_hdg_hold == 1 && lnav == 0) {
            lat_active(hdg_sel_mode == 1 ? "HDG" : "ROLL");
        }
        if (flch == 1) {
            vert_active(SpeedModeText());
        } else if (ground_latch == 1) {
            vert_active("TO");
        } else if (descent_speed) {
            vert_active(AltitudeSpeedText());
        } else if (vs_hold_mode == 1) {
            vert_active("VS");
        } else if (ap_alt_lock == 1.0) {
            vert_active("ALT");
        }
    }
    const bool radio_mode = app_mode == 1 || vorloc_mode == 1;
    const bool localizer = fsv.nav1_has_localizer() != 0;
    // The armed text goes once the beam is captured, when LocCap turns to 1 and the chain below
    // can show the same mode as active.
    if (radio_mode && LocCap == 0) lat_armed(localizer ? "LOC1" : "VOR1");
    if (autoland_mode > kAutolandApproach && RA <= 150) {
        lat_active(on_ground ? "ROLL" : "ALN");
    } else if (lnav == 1 && lnav_init_mode == 0) {
        lat_active("LNV1");
    } else if (radio_mode && LocCap == 1) {
        lat_active(localizer ? (both_ap ? "LOC*" : "LOC1") : "VOR1");
    } else if (ap_hdg_hold == 1) {
        lat_active(hdg_sel_mode == 1 ? "HDG" : "ROLL");
    }
    const bool spd_hold = ap_spd_hold_on == 1.0, mach_hold = ap_mach_hold == 1.0;
    // Relies on the ratings being consecutive in the enum; kRatings further down is indexed the
    // same way and must keep that order.
    const bool rating = trp_n1_mode >= kRatingToMax && trp_n1_mode <= kRatingClbNrm;
    if (autothrottle_active == 1.0) {
        const bool holds_off = ap_spd_hold_on == 0.0 && ap_mach_hold == 0.0;
        const bool green = thrust_hold == 1 || spd_hold || mach_hold ||
                           (holds_off && (vnav == 1 || flch == 1) && rating);
        e.Text(kFont14, green ? kGreen : kWhite, -140, -125, "A/T");
        const char* mode = nullptr;
        if (spd_hold) {
            mode = "IAS";
        } else if (mach_hold) {
            // With neither hold engaged, the VNAV descent still shows a speed mode, chosen by
            // altitude.
            mode = "MACH";
        } else if (thrust_hold != 1 && vnav == 1 && init_tod == 1) {
            mode = AltitudeSpeedText();
        }
        if (mode) e.Text(kFont14, kGreen, -110, -125, mode);
    }
    // The rating uses the same place as the speed mode above. This condition is the reverse of the
    // cases that set `mode`, so the two texts cannot overlap.
    if (ap_spd_hold_on == 0.0 && ap_mach_hold == 0.0 && !(init_tod == 1 && vnav == 1)) {
        // In a climb the rating counts as flown until the aircraft is within 100 of the selected
        // altitude: with 10000 selected, 9850 still qualifies and 9900 does not.
        const bool G = (autothrottle_active == 1.0 && thrust_hold == 1) ||
                       ((flch == 1 || vnav == 1) && alt + 100 < APALT);
        static const char* const kRatings[] = {"TO MAX", "TO REDU", "MCT", "CLB MAX", "CLB NRM"};
        if (trp_n1_mode == kRatingToMax || trp_n1_mode == kRatingToRedu) {
            e.Text(kFont14, G ? kGreen : kWhite, -110, -125, kRatings[trp_n1_mode - kRatingToMax]);
        } else if (rating) {
            // The takeoff ratings appear in white before they are active; the others are shown
            // only once they are.
            if (G) e.Text(kFont14, kGreen, -110, -125, kRatings[trp_n1_mode - kRatingToMax]);
        } else if (thr_retard == 1) {
            e.Text(kFont14, kGreen, -110, -125, "RETARD");
        }
    }
}

void DrawSpeedTexts(Eadi& e) {
    char text[24];
    // The same bounds as for the bug on the tape, so number and bug appear and vanish together.
    // They also keep the text within its buffer.
    if (Finite(ap_spdbug) && std::fabs(ap_spdbug) < 1e5) {
        std::snprintf(text, sizeof text, "%3.0f", ap_spdbug);
        e.Text(kFont13, kCyan, -90, -110, text);
    }
    if (Finite(plane_mach) && plane_mach >= 0.4 && plane_mach < 100) {
        if (plane_mach < 1.0) {
            // Below 1 the point is part of the format and thousandths follow: 0.784 shows as
            // M.784.
            std::snprintf(text, sizeof text, "M.%3.0f", plane_mach * 1000);
        } else {
            std::snprintf(text, sizeof text, "M%.3f", plane_mach);
        }
        e.Text(kFont15, kGreen, -142, 115, text);
    }
    // The V1 number stays until the airspeed is 15 knots past it: for 140 it goes at 155.
    if (v1 > 0 && Finite(ias) && v1 + 15 > ias) {
        std::snprintf(text, sizeof text, "%d", v1);
        e.Text(kFont14, kMagenta, -140, 97, text);
    }
}

// ---- Layer 9: radio altitude and decision height ----------------------------------------------

void DrawRadioAltitude(Eadi& e) {
    if (!Finite(RA)) return;
    const double dh = fsv.decision_height();
    char text[24];
    if (irs1 == 1 && irs2 == 1 && RA >= 0 && RA < 2500) {
        double rounded;
        // Coarser steps higher up, cut downwards: 1234 shows as 1200, 456 as 450 and 87 as 85.
        if (RA > 1000) {
            rounded = Trunc(RA * 0.02) * 50.0;
        } else if (RA >= 200) {
            rounded = Trunc(RA * 0.1) * 10.0;
        } else {
            rounded = Trunc(RA * 0.2) * 5.0;
        }
        // Painted in the ground colour so that ladder marks behind the digits do not show through.
        gfx::FillRectangleI(e.g, e.brush[kGround], -20, 80, 45, 15);
        std::snprintf(text, sizeof text, "%.0f", rounded);
        e.Text(kFont18, dh > RA && RA > 10 ? kYellow : kGreen, -20, 82, text);
    }
    // The decision height has its own condition: below 2500 on the radio altitude, or for as long
    // as the display timer runs after a change of setting higher up.
    if (!(RA < 2500 || dh_display_timer > 0) || !Finite(dh)) return;
    // Amber once the aircraft is below the decision height, but only after above_1000_flag was
    // set, so it does not come up during takeoff.
    if (dh > RA && RA > 10 && above_1000_flag == 1) {
        e.Text(kFont15, kAmber, 120, 100, "DH");
    } else if (dh >= RA ||
               (VS < 0 && dh + 50 >= RA && global_flash_ctr >= 0 && global_flash_ctr <= 7)) {
        e.Text(kFont12, kSky, 125, 100, "DH");
    }
    // Clamped so that an extreme setting still fits the buffer.
    std::snprintf(text, sizeof text, "%3.0f", std::clamp(dh, -1e6, 1e6));
    e.Text(kFont12, kSky, 120, 113, text);
}

// ---- Layer 10: navigation source --------------------------------------------------------------

void DrawNavSource(Eadi& e) {
    if (!(fsv.nav1_signal_flag() > 0)) return;
    if (fsv.nav1_has_localizer()) {
        e.Text(kFont14, kMagenta, 90, 100, fsv.nav1_has_glideslope() ? "ILS1" : "LOC1");
    } else {
        e.Text(kFont14, kGreen, 90, 100, "VOR1");
    }
}

// ---- Layer 11: landing checklist memo ---------------------------------------------------------

void DrawChecklist(Eadi& e) {
    if (DisplayLdgChkLst != 1) return;
    // Keeps the comparisons below to known steps; outside them the memo is hidden.
    if (ldg_chklst_step < kChecklistCall || ldg_chklst_step > kChecklistComplete) return;
    char flaps[24];
    std::snprintf(flaps, sizeof flaps, "FLAPS %d", land_flap_sel);
    // The step at which each item is due, in rising order after the title. The title is tied to
    // the last step, so it stays white until the whole list is complete.
    const struct {
        int x;
        const char* text;
        int step;
    } items[] = {{-152, "LDG CHKLST", kChecklistComplete},
                 {-92, "GEAR DOWN", kChecklistGearDown},
                 {-40, flaps, kChecklistFlapsSet},
                 {10, "ANTI ICE OFF", kChecklistAntiIceOff},
                 {75, "LDG LIGHTS ON", kChecklistLightsOn}};
    for (const auto& item : items) {
        // White for what is still to come, yellow for the item due now and green for what is done.
        // At kChecklistFlapsSet, for example, the gear is green, the flaps yellow and the rest
        // white. The title skips yellow and turns green at its own step.
        const Colour c = ldg_chklst_step < item.step ? kWhite
                         : ldg_chklst_step == item.step
                             ? (item.step == kChecklistComplete ? kGreen : kYellow)
                             : kGreen;
        e.Text(kFont10, c, item.x, 130, item.text);
    }
}

}  // namespace

// Sets up the scale and the objects, then paints from back to front, since later layers cover
// earlier ones. The painters set their own frame or rely on the one before them, so moving a call
// may need a DesignFrame in front of it.
void RenderEadi(const GaugeDisplay& display, GdipGraphicsHolder* g, int32_t, int32_t) {
    // A size of zero would make the scale factors useless.
    if (display.width <= 0 || display.height <= 0) return;
    Eadi e;
    e.g = g;
    e.w = display.width;
    e.h = display.height;
    // The fine grid has 16 * (w + h) units along both axes; dividing by the design size gives the
    // units per design unit. Must come before CreateObjects, which scales pens and fonts with it.
    e.sx = 16.0 * (e.w + e.h) / 330.0;
    e.sy = 16.0 * (e.w + e.h) / 310.0;
    CreateObjects(e);
    // Zeroed because the predicted speed is known only once DrawSpeedTape has run.
    SpeedValues s{};
    s.a = Finite(ias) ? ias : 0.0;
    s.vmax = fsv.barber_pole_speed() / 128.0;
    // The margin of 5 is added here once; the tape and the readout use the sum as their minimum.
    s.m = CalcMinSpeedForFlaps() + 5.0;

    e.DesignFrame();
    // Built once in design units, used by DrawAttitude as its clip and deleted right after.
    gfx::Path* sphere = SphereOutline();
    DrawRollScale(e);
    DrawAttitude(e, sphere);
    gfx::DeletePath(sphere);
    DrawAircraftSymbol(e);
    DrawFlightDirector(e);
    DrawSpeedTape(e, s);
    DrawVerticalSpeed(e);
    DrawDeviationScales(e);
    // The annunciations and the layers after them place their text in design units; DrawSpeedTexts
    // to DrawChecklist set no frame of their own.
    e.DesignFrame();
    DrawAnnunciations(e);
    DrawSpeedTexts(e);
    DrawRadioAltitude(e);
    DrawNavSource(e);
    DrawChecklist(e);
    DeleteObjects(e);
}

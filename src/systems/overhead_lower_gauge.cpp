// OVHD_LOWER, the lower overhead panel: fuel, electrics, APU, engine start and ignition, ice
// protection, bleed air and packs, their legends, meters and the cabin pressure read-outs.
// With more than 200 elements it re-evaluates its images only twice in each 18-tick cycle.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "fms/fuel_figures.h"
#include "frame/control_state.h"
#include "frame/fsv.h"
#include "frame/gauge_declarations.h"
#include "platform/control_names.h"
#include "systems/annunciators.h"
#include "systems/cabin_altitude.h"
#include "systems/cockpit_timers.h"
#include "systems/control_actions.h"
#include "systems/electrical_power.h"
#include "systems/mechanical_systems.h"
#include "systems/panel_chain.h"

// Builds the lower overhead gauge and decides, on each evaluation, which of its elements are
// visible. A row's place in kSpecs is its element number, and the needle, text, sprite, position
// and legend tables all refer to elements by that number. The chain object joins the drawing
// tables into the list the simulator receives. Mouse rectangles pass clicks to the shared control
// actions. The callback reads the shared control, bus and annunciator states, fills a local
// visibility array and applies it in one call. Needle and text functions read their own shared
// values separately from that pass.
extern FsVars fsv;

using panel::Background;
using panel::Child;
using panel::ElementSpec;
using panel::kBothClicks;
using panel::kListEnd;
using panel::kParentEnd;
using panel::kSwitchDown;
using panel::kSwitchMid;
using panel::kSwitchOn;
using panel::Lamp;
using panel::NeedleAt;
using panel::Parent;
using panel::SpriteAt;
using panel::StringAt;
using panel::SwitchImage;

namespace {

// The six lamps drawn with this image (112, 115, 126, 127, 130 and 182) have no row in kLegends,
// so they light only during the lamp test.
constexpr uint32_t kNarrowLegend = 14704;  // 35 x 9
// Used by elements 81 and 83. Element 81 appears together with 82 when dim_panel_knob is 1, while
// 83 stays hidden.
constexpr uint32_t kNoBitmapDimmer = 14192;
// Elements 85 to 94 sit on this row and are also forced hidden through kNeverShown. They still
// occupy their numbers, so deleting them would shift the legends that start at 95.
constexpr int32_t kNeverY = 759;  // the row of switch images the panel never shows

// The row index is the element number used by every other table here: Background is 0, the first
// fuel switch image is 1 and the first legend is 95. Inserting, removing or reordering a row means
// renumbering the constants below, kNeedles, kStrings, kSprites, kPositions, kLegends and both
// visibility lists.
constexpr ElementSpec kSpecs[] = {
    Background(12592),
    // 1-11 fuel switches, 12 glareshield dimmer, 13-14 never shown.
    SwitchImage(kSwitchDown, 114, 164),
    SwitchImage(kSwitchMid, 114, 164),
    SwitchImage(kSwitchOn, 180, 164),
    SwitchImage(kSwitchOn, 35, 261),
    SwitchImage(kSwitchOn, 92, 261),
    SwitchImage(kSwitchOn, 136, 261),
    SwitchImage(kSwitchOn, 193, 261),
    SwitchImage(kSwitchOn, 48, 410),
    SwitchImage(kSwitchOn, 92, 410),
    SwitchImage(kSwitchOn, 136, 410),
    SwitchImage(kSwitchOn, 180, 410),
    SwitchImage(616, 204, 554),
    SwitchImage(14224, 43, 508),
    SwitchImage(14224, 85, 508),
    // 15-30 electrical switches (18, 19 never shown; 20, 22 always).
    SwitchImage(kSwitchOn, 438, 100),
    SwitchImage(kSwitchDown, 297, 372),
    SwitchImage(kSwitchMid, 297, 372),
    SwitchImage(kSwitchOn, 344, 370),
    SwitchImage(kSwitchOn, 388, 370),
    SwitchImage(kSwitchDown, 429, 370),
    SwitchImage(kSwitchMid, 429, 370),
    SwitchImage(kSwitchDown, 473, 370),
    SwitchImage(kSwitchMid, 473, 370),
    SwitchImage(kSwitchDown, 301, 590),
    SwitchImage(kSwitchMid, 301, 590),
    SwitchImage(kSwitchOn, 354, 590),
    SwitchImage(kSwitchDown, 416, 590),
    SwitchImage(kSwitchMid, 416, 590),
    SwitchImage(kSwitchDown, 468, 590),
    SwitchImage(kSwitchMid, 468, 590),
    // 31-37 volt/amp selector, 38-44 generator selector, positions 2..8.
    SwitchImage(12640, 386, 115),
    SwitchImage(12656, 386, 115),
    SwitchImage(12672, 386, 115),
    SwitchImage(12688, 386, 115),
    SwitchImage(12800, 386, 115),
    SwitchImage(12816, 386, 115),
    SwitchImage(12832, 386, 115),
    SwitchImage(12848, 390, 204),
    SwitchImage(12864, 390, 204),
    SwitchImage(12880, 390, 204),
    SwitchImage(12896, 390, 204),
    SwitchImage(12912, 390, 204),
    SwitchImage(12928, 390, 204),
    SwitchImage(12944, 390, 204),
    // 45-58 APU, start power, start master, ignition, start-relight, engine anti-ice, selector.
    SwitchImage(kSwitchOn, 750, 27),
    SwitchImage(kSwitchDown, 586, 261),
    SwitchImage(kSwitchMid, 586, 261),
    SwitchImage(kSwitchOn, 737, 264),
    SwitchImage(kSwitchOn, 581, 399),
    SwitchImage(kSwitchOn, 639, 401),
    SwitchImage(kSwitchOn, 683, 401),
    SwitchImage(kSwitchDown, 742, 399),
    SwitchImage(kSwitchMid, 742, 399),
    SwitchImage(kSwitchOn, 594, 596),
    SwitchImage(kSwitchOn, 638, 596),
    SwitchImage(kSwitchOn, 682, 596),
    SwitchImage(kSwitchOn, 726, 596),
    SwitchImage(13568, 663, 266),
    // 59-66 screen and probe heat, wing and tail anti-ice; 67 the landing altitude sprite.
    SwitchImage(kSwitchOn, 851, 434),
    SwitchImage(kSwitchOn, 895, 434),
    SwitchImage(kSwitchOn, 939, 434),
    SwitchImage(kSwitchOn, 983, 434),
    SwitchImage(kSwitchOn, 1027, 434),
    SwitchImage(kSwitchOn, 852, 596),
    SwitchImage(kSwitchOn, 904, 596),
    SwitchImage(kSwitchOn, 1023, 596),
    SpriteAt(14208, 868, 266),
    // 68-80 air conditioning and bleed air.
    SwitchImage(kSwitchOn, 1135, 116),
    SwitchImage(kSwitchOn, 1194, 116),
    SwitchImage(kSwitchOn, 1239, 116),
    SwitchImage(kSwitchOn, 1297, 116),
    SwitchImage(kSwitchOn, 1135, 238),
    SwitchImage(kSwitchDown, 1217, 238),
    SwitchImage(kSwitchMid, 1217, 238),
    SwitchImage(kSwitchDown, 1296, 238),
    SwitchImage(kSwitchMid, 1296, 238),
    SwitchImage(kSwitchOn, 1148, 410),
    SwitchImage(kSwitchOn, 1192, 410),
    SwitchImage(kSwitchOn, 1236, 410),
    SwitchImage(kSwitchOn, 1280, 410),
    // 81-82 panel dimmer, 83 never shown, 84 the test button, 85-94 never shown.
    SwitchImage(kNoBitmapDimmer, 1129, 525),
    SwitchImage(626, 1127, 516),
    SwitchImage(kNoBitmapDimmer, 1180, 525),
    SwitchImage(12624, 1274, 521),
    SwitchImage(kSwitchDown, 469, kNeverY),
    SwitchImage(kSwitchMid, 469, kNeverY),
    SwitchImage(kSwitchOn, 553, kNeverY),
    SwitchImage(kSwitchDown, 708, kNeverY),
    SwitchImage(kSwitchMid, 708, kNeverY),
    SwitchImage(kSwitchDown, 764, kNeverY),
    SwitchImage(kSwitchMid, 764, kNeverY),
    SwitchImage(kSwitchMid, 857, kNeverY),
    SwitchImage(14128, 603, kNeverY),
    SwitchImage(14128, 652, kNeverY),
    // 95-198 the legends.
    Lamp(17920, 36, 100),
    Lamp(17792, 92, 100),
    Lamp(17808, 144, 100),
    Lamp(17776, 200, 100),
    Lamp(17712, 36, 122),
    Lamp(17728, 92, 122),
    Lamp(17744, 145, 122),
    Lamp(17760, 200, 122),
    Lamp(17696, 36, 343),
    Lamp(17680, 92, 343),
    Lamp(17664, 145, 343),
    Lamp(17040, 200, 343),
    Lamp(16976, 36, 365),
    Lamp(16992, 92, 365),
    Lamp(17008, 145, 365),
    Lamp(17024, 200, 365),
    Lamp(18288, 358, 265),
    Lamp(kNarrowLegend, 417, 270),
    Lamp(18192, 305, 287),
    Lamp(18272, 358, 287),
    Lamp(kNarrowLegend, 417, 292),
    Lamp(18016, 464, 290),
    Lamp(18208, 305, 307),
    Lamp(18256, 358, 307),
    Lamp(18176, 413, 307),
    Lamp(18032, 464, 311),
    Lamp(18224, 305, 329),
    Lamp(18240, 358, 329),
    Lamp(18064, 413, 329),
    Lamp(18048, 464, 331),
    Lamp(18000, 306, 530),
    Lamp(kNarrowLegend, 363, 536),
    Lamp(kNarrowLegend, 417, 536),
    Lamp(17936, 464, 530),
    Lamp(17984, 306, 552),
    Lamp(kNarrowLegend, 363, 559),
    Lamp(17968, 412, 552),
    Lamp(17952, 464, 552),
    Lamp(14640, 570, 119),
    Lamp(14624, 570, 140),
    Lamp(14656, 570, 160),
    Lamp(14672, 570, 181),
    Lamp(18304, 754, 118),
    Lamp(18320, 754, 140),
    Lamp(18688, 754, 161),
    Lamp(18704, 754, 182),
    Lamp(18768, 578, 353),
    Lamp(18752, 634, 353),
    Lamp(18736, 687, 353),
    Lamp(18720, 742, 353),
    Lamp(18832, 581, 503),
    Lamp(18816, 634, 503),
    Lamp(18800, 687, 503),
    Lamp(18784, 740, 503),
    Lamp(20736, 582, 524),
    Lamp(20752, 634, 524),
    Lamp(20768, 687, 524),
    Lamp(20784, 740, 524),
    Lamp(20800, 582, 544),
    Lamp(20816, 634, 544),
    Lamp(20832, 687, 544),
    Lamp(20848, 740, 544),
    Lamp(22384, 1005, 262),
    Lamp(22400, 1005, 284),
    Lamp(22368, 857, 365),
    Lamp(21792, 913, 365),
    Lamp(21776, 966, 365),
    Lamp(21760, 1021, 365),
    Lamp(21088, 857, 388),
    Lamp(21104, 913, 388),
    Lamp(21120, 966, 388),
    Lamp(21136, 1021, 388),
    Lamp(21072, 857, 519),
    Lamp(21056, 911, 519),
    Lamp(21040, 966, 519),
    Lamp(21024, 1017, 519),
    Lamp(20864, 857, 542),
    Lamp(20880, 911, 542),
    Lamp(20992, 966, 542),
    Lamp(21008, 1017, 542),
    Lamp(21808, 1135, 27),
    Lamp(21824, 1187, 27),
    Lamp(21840, 1241, 27),
    Lamp(21856, 1294, 27),
    Lamp(21904, 1133, 50),
    Lamp(21872, 1188, 50),
    Lamp(21888, 1242, 50),
    Lamp(kNarrowLegend, 1298, 55),
    Lamp(22016, 1133, 72),
    Lamp(22032, 1187, 72),
    Lamp(22048, 1241, 72),
    Lamp(22064, 1293, 72),
    Lamp(22128, 1134, 323),
    Lamp(22112, 1187, 323),
    Lamp(22096, 1242, 323),
    Lamp(22080, 1293, 323),
    Lamp(22144, 1134, 346),
    Lamp(22160, 1188, 346),
    Lamp(22272, 1242, 346),
    Lamp(22288, 1294, 346),
    Lamp(22352, 1133, 367),
    Lamp(22336, 1188, 367),
    Lamp(22320, 1241, 367),
    Lamp(22304, 1294, 367),
    // 199-201 the start selector's other positions, 202-205 cabin pressure texts, 206 the
    // power indicator, 207-222 needles, 223 the lit lettering.
    SwitchImage(13584, 663, 266),
    SwitchImage(13600, 663, 266),
    SwitchImage(13616, 663, 266),
    StringAt(972, 100),
    StringAt(972, 85),
    StringAt(972, 70),
    StringAt(917, 100),
    Lamp(628, 1014, 209),
    NeedleAt(1332, 50, 55),
    NeedleAt(1332, 106, 54),
    NeedleAt(1332, 163, 54),
    NeedleAt(1332, 220, 54),
    NeedleAt(1336, 66, 194),
    NeedleAt(1348, 318, 54),
    NeedleAt(1348, 377, 52),
    NeedleAt(1348, 496, 53),
    NeedleAt(1334, 327, 133),
    NeedleAt(1334, 331, 223),
    NeedleAt(1334, 480, 224),
    NeedleAt(1348, 317, 483),
    NeedleAt(1348, 435, 483),
    NeedleAt(1348, 494, 484),
    NeedleAt(1350, 685, 64),
    NeedleAt(1350, 681, 169),
    Lamp(1304, 0, 0),
};
// Also sizes the visibility array in the callback, so the highest index that may be written there
// is 223.
constexpr int kElementCount = 224;
// Catches a row added or dropped without updating the count. It cannot catch two rows that changed
// places, which would silently give each the other's behaviour.
static_assert(std::size(kSpecs) == kElementCount);

constexpr int kTestButton = 84;
// The legends must stay one unbroken run, because the lamp test and the hide step both loop from
// the first to the last of them: 95 to 198, which is 104 lamps.
constexpr int kFirstLamp = 95;
constexpr int kLastLamp = 198;
// Built with Lamp like the legends but outside their range, so both branches of the callback set
// it separately.
constexpr int kPowerIndicator = 206;
// The last row, placed at the panel origin. Its visibility comes from the lit text setting and not
// from the legend logic.
constexpr int kLitText = 223;

// ---------------------------------------------------------------------------------------------
// Needles.

// Kilograms per needle: half the tank's pounds (each needle shows one half of its wing), capped.
double MainTankNeedle(double pounds) {
    // Without this bus the needle falls to 0, the first point of each tank scale, whatever the
    // tank holds.
    if (EMER_DC == 0) return 0.0;
    // FiniteOrZero is applied before the arithmetic because std::min would pass a reading that is
    // not a number straight through to the needle.
    const double half = FiniteOrZero(pounds) / 2.0;
    // The cap is in pounds and comes before the conversion. A tank of 1000 lb gives 500 lb per
    // needle, or about 226.8 kg; one of 1500 lb gives 750, is cut to 600 and reads about 272.2 kg.
    return std::min(half, 600.0) * 0.45359237;
}
// Drives both elements 207 and 208, so the two left needles show the same value; the right-hand
// function does the same for 209 and 210.
double LeftTankNeedle(ElementHeader*) { return MainTankNeedle(LeftMainFuelWeight()); }
double RightTankNeedle(ElementHeader*) { return MainTankNeedle(RightMainFuelWeight()); }
// Not a measurement: the needle has two positions only, 15 while DC2 is powered and 0 otherwise.
// On kDial211 zero is the middle point, so the unpowered needle rests at centre scale.
double CentreZeroNeedle(ElementHeader*) { return DC2 != 0 ? 15.0 : 0.0; }
// This and the functions down to ApuEgtNeedle return a shared value as it is, with no bus check,
// scaling or limit. Any effect of lost power must already be in the value.
double Tr1AmpsNeedle(ElementHeader*) { return tr1_amps; }
double Tr2AmpsNeedle(ElementHeader*) { return tr2_amps; }
double BattAmpsNeedle(ElementHeader*) { return batt_amps; }
double DcVoltsNeedle(ElementHeader*) { return dc_volts; }
double AcVoltsNeedle(ElementHeader*) { return ac_volts; }
double AcFreqNeedle(ElementHeader*) { return ac_freq; }
double Gen1LoadNeedle(ElementHeader*) { return gen1_load; }
double ApuGenLoadNeedle(ElementHeader*) { return apu_gen_load; }
double Gen4LoadNeedle(ElementHeader*) { return gen4_load; }
double ApuRpmNeedle(ElementHeader*) { return apu_rpm; }
double ApuEgtNeedle(ElementHeader*) { return apu_egt; }

// Each point pairs a panel pixel with the value shown there, in rising order. The scale is uneven:
// 0 to 200 is split into four steps of 50 and 200 to 400 into two of 100. A half-tank of 226.8 kg
// therefore falls between the points for 200 and 300. The other three tank tables use the same
// values around their own dial centres.
constexpr NeedlePoint kTank207[] = {{{33, 47}, 0},   {{33, 59}, 50},  {{39, 69}, 100},
                                    {{49, 72}, 150}, {{60, 69}, 200}, {{67, 61}, 300},
                                    {{68, 48}, 400}};
constexpr NeedlePoint kTank208[] = {{{89, 46}, 0},    {{89, 58}, 50},   {{95, 68}, 100},
                                    {{105, 71}, 150}, {{116, 68}, 200}, {{123, 60}, 300},
                                    {{125, 46}, 400}};
constexpr NeedlePoint kTank209[] = {{{145, 46}, 0},   {{145, 58}, 50},  {{152, 68}, 100},
                                    {{163, 72}, 150}, {{174, 68}, 200}, {{180, 60}, 300},
                                    {{181, 46}, 400}};
constexpr NeedlePoint kTank210[] = {{{204, 46}, 0},   {{203, 58}, 50},  {{210, 68}, 100},
                                    {{221, 72}, 150}, {{232, 69}, 200}, {{239, 60}, 300},
                                    {{239, 47}, 400}};
// A centre-zero scale: zero is the lowest point on the panel, with -50 to the left and 50 to the
// right. kDial214 for battery amps is laid out the same way.
constexpr NeedlePoint kDial211[] = {{{46, 196}, -50}, {{62, 212}, 0}, {{83, 196}, 50}};
constexpr NeedlePoint kDial212[] = {{{299, 45}, 0}, {{317, 71}, 100}, {{336, 47}, 200}};
constexpr NeedlePoint kDial213[] = {{{358, 45}, 0}, {{376, 71}, 100}, {{394, 47}, 200}};
constexpr NeedlePoint kDial214[] = {{{477, 46}, -50}, {{496, 71}, 0}, {{514, 45}, 50}};
constexpr NeedlePoint kDial215[] = {{{301, 113}, 0}, {{326, 162}, 20}, {{352, 113}, 40}};
// The scale does not begin at zero. It covers only 95 to 135, with 115 at the bottom of the arc,
// and kDial217 likewise covers 300 to 500 around 400.
constexpr NeedlePoint kDial216[] = {{{300, 220}, 95}, {{331, 252}, 115}, {{356, 205}, 135}};
constexpr NeedlePoint kDial217[] = {{{453, 205}, 300}, {{480, 254}, 400}, {{506, 204}, 500}};
constexpr NeedlePoint kDial218[] = {{{299, 476}, 0}, {{316, 505}, 125}, {{336, 478}, 250}};
constexpr NeedlePoint kDial219[] = {{{416, 476}, 0}, {{434, 505}, 125}, {{455, 478}, 250}};
constexpr NeedlePoint kDial220[] = {{{475, 476}, 0}, {{493, 505}, 125}, {{514, 478}, 250}};
// Pixel rows count downwards, so the middle point at y 22 lies above both ends and this needle
// sweeps over the top. The meters before it sweep through the bottom; kDial222 goes over the top
// as this one does.
constexpr NeedlePoint kDial221[] = {{{651, 86}, 0}, {{688, 22}, 60}, {{722, 89}, 120}};
constexpr NeedlePoint kDial222[] = {{{646, 195}, 0}, {{677, 128}, 500}, {{720, 186}, 1000}};

// Pivots are named after the needle image they belong to, since every dial using that image shares
// the same pivot pixel. Replacing an image means checking its pivot as well.
constexpr PixPoint kPivot1332 = {2, 0};
constexpr PixPoint kPivot1336 = {1, 0};  // not given with the panel; the strip's top centre
constexpr PixPoint kPivot1348 = {0, 1};
constexpr PixPoint kPivot1334 = {0, 2};
constexpr PixPoint kPivot1350 = {13, 13};

// Ties an element to its pivot, scale and value function. The pivot has to match the image that
// kSpecs gives the element: 212 uses image 1348 and so takes kPivot1348. The scale must be the one
// drawn around that element's own centre.
constexpr panel::NeedleSpec kNeedles[] = {
    {207, kPivot1332, kTank207, LeftTankNeedle},   {208, kPivot1332, kTank208, LeftTankNeedle},
    {209, kPivot1332, kTank209, RightTankNeedle},  {210, kPivot1332, kTank210, RightTankNeedle},
    {211, kPivot1336, kDial211, CentreZeroNeedle}, {212, kPivot1348, kDial212, Tr1AmpsNeedle},
    {213, kPivot1348, kDial213, Tr2AmpsNeedle},    {214, kPivot1348, kDial214, BattAmpsNeedle},
    {215, kPivot1334, kDial215, DcVoltsNeedle},    {216, kPivot1334, kDial216, AcVoltsNeedle},
    {217, kPivot1334, kDial217, AcFreqNeedle},     {218, kPivot1348, kDial218, Gen1LoadNeedle},
    {219, kPivot1348, kDial219, ApuGenLoadNeedle}, {220, kPivot1348, kDial220, Gen4LoadNeedle},
    {221, kPivot1350, kDial221, ApuRpmNeedle},     {222, kPivot1350, kDial222, ApuEgtNeedle},
};

// ---------------------------------------------------------------------------------------------
// Cabin pressure texts.

double CabinAltitudeText(ElementHeader* element) {
    // While the display timer runs, the read-out shows cabin_base_alt in place of the actual cabin
    // altitude. LandingAltitudeMark tests the same timer, so the LA mark and the substituted
    // figure appear together.
    const double feet = cabin_base_alt_display_timer > 0 ? cabin_base_alt : cabin_alt;
    // Tested before the conversion, because a value that is not finite has no meaningful whole
    // number to print.
    if (!std::isfinite(feet)) return panel::ClearText(element);
    const int32_t whole = TruncateToInt(feet);
    // The leading space stands in for the missing thousands digit, so values from 0 to 9999 fill
    // four characters: 45 prints as " 045", 850 as " 850" and 1000 as "1000".
    if (whole < 1000) return panel::WriteText(element, " %03d", whole);
    return panel::WriteText(element, "%04d", whole);
}
double CabinDiffPressText(ElementHeader* element) {
    if (!std::isfinite(cabin_diff_press)) return panel::ClearText(element);
    // A negative difference is shown as 0.0, so this read-out gives no sign of reversed pressure.
    // A value of 8.46 prints as "8.5".
    return panel::WriteText(element, "%.1f", std::max(cabin_diff_press, 0.0));
}
double CabinRateText(ElementHeader* element) {
    // Of the four cabin texts this is the only one that tests the bus itself; without EMER_DC it
    // is blank.
    if (EMER_DC == 0 || !std::isfinite(cabin_rate)) return panel::ClearText(element);
    // The space takes the place of the minus sign so that the digits do not shift when the rate
    // changes direction: 300 prints as " 300" and -300 as "-300".
    return panel::WriteText(element, cabin_rate < 0.0 ? "%0.0f" : " %0.0f", cabin_rate);
}
double LandingAltitudeMark(ElementHeader* element) {
    if (cabin_base_alt_display_timer > 0) return panel::WriteText(element, "LA");
    return panel::ClearText(element);
}

// Shared by all four text rows, which store its address, so it has to be an object that lasts as
// long as the gauge and not a temporary.
constexpr panel::StringStyle kCabinTextStyle = {"Quartz", panel::Rgb(250, 250, 250),
                                                panel::Rgb(0, 0, 1), panel::Rgb(92, 92, 92)};
// The first number must be one of the StringAt rows in kSpecs, 202 to 205. Each row brings its own
// function, so the four texts are produced independently of each other.
constexpr panel::StringSpec kStrings[] = {
    {202, 35, 15, 4, &kCabinTextStyle, CabinAltitudeText},
    {203, 35, 15, 3, &kCabinTextStyle, CabinDiffPressText},
    {204, 35, 15, 4, &kCabinTextStyle, CabinRateText},
    {205, 35, 15, 4, &kCabinTextStyle, LandingAltitudeMark},
};

// A constant angle, so the knob image does not turn when the landing altitude is changed. On this
// panel the change is seen in the altitude text while its timer runs.
double LandingAltitudeKnobAngle(ElementHeader*) { return 90.0; }
constexpr panel::SpriteSpec kSprites[] = {{67, LandingAltitudeKnobAngle}};

// Must be defined before OVHD_LOWER_element_list, which calls chain.head() while it is being
// initialised. Objects in one source file are initialised in the order they are defined.
panel::PanelChain chain(&OVHD_LOWER_gauge, kSpecs, kNeedles, kStrings, kSprites);

// ---------------------------------------------------------------------------------------------
// Position images: the control's state and the element showing each position.

struct ControlImages {
    // Points to the live state variable, so each evaluation sees the current position without
    // copying it.
    const int32_t* state;
    // Seven slots are enough for the two rotary selectors, the controls with the most images.
    panel::PositionImage images[7];
    // The number of slots in use. Leftover slots are zeroed and would name element 0, the
    // background, so the loop must stop here and not run through the whole array.
    int count;
};
// A position without an entry hides all images of that control and leaves the background artwork
// in view. For elec_ext_ac_switch, 0 shows element 17, 2 shows element 16 and 1 shows neither. The
// volt/amp and generator selectors work the same way, with no image for position 1. For
// dim_panel_knob both images belong to position 1 and appear together.
const ControlImages kPositions[] = {
    {&fuel_ctr_tank_xfer_switch, {{2, 1}, {1, 2}}, 2},
    {&fuel_xfeed_switch, {{3, 1}}, 1},
    {&fuel_l_stdby_pump_switch, {{4, 1}}, 1},
    {&fuel_l_common_feed_switch, {{5, 1}}, 1},
    {&fuel_r_common_feed_switch, {{6, 1}}, 1},
    {&fuel_r_stdby_pump_switch, {{7, 1}}, 1},
    {&fuel_l_outer_pump_feed_switch, {{8, 1}}, 1},
    {&fuel_l_inner_pump_feed_switch, {{9, 1}}, 1},
    {&fuel_r_inner_pump_feed_switch, {{10, 1}}, 1},
    {&fuel_r_outer_pump_feed_switch, {{11, 1}}, 1},
    {&dim_glareshield_knob, {{12, 1}}, 1},
    {&elec_batt_switch, {{15, 1}}, 1},
    {&elec_ext_ac_switch, {{17, 0}, {16, 2}}, 2},
    {&elec_stby_inv_switch, {{21, 1}}, 1},
    {&elec_stby_gen_switch, {{23, 1}}, 1},
    {&elec_gen1_switch, {{25, 1}, {24, 2}}, 2},
    {&elec_galley_switch, {{26, 1}}, 1},
    {&elec_apu_gen_switch, {{28, 1}, {27, 2}}, 2},
    {&elec_gen4_switch, {{30, 1}, {29, 2}}, 2},
    {&volt_amp_knob_pos, {{31, 2}, {32, 3}, {33, 4}, {34, 5}, {35, 6}, {36, 7}, {37, 8}}, 7},
    {&elec_gen_knob_pos, {{38, 2}, {39, 3}, {40, 4}, {41, 5}, {42, 6}, {43, 7}, {44, 8}}, 7},
    {&apu_start_switch, {{45, 1}}, 1},
    {&eng_start_pwr_switch, {{47, 1}, {46, 2}}, 2},
    {&eng_start_master_switch, {{48, 1}}, 1},
    {&cont_ign_a_switch, {{50, 1}}, 1},
    {&cont_ign_b_switch, {{51, 1}}, 1},
    {&eng_srm_switch, {{53, 1}}, 1},
    {&eng1_anti_ice_switch, {{54, 1}}, 1},
    {&eng2_anti_ice_switch, {{55, 1}}, 1},
    {&eng3_anti_ice_switch, {{56, 1}}, 1},
    {&eng4_anti_ice_switch, {{57, 1}}, 1},
    {&eng_start_switch_pos, {{58, 1}, {199, 2}, {200, 3}, {201, 4}}, 4},
    {&l_screen_heat_switch, {{59, 1}}, 1},
    {&r_screen_heat_switch, {{60, 1}}, 1},
    {&aux_heat_switch, {{61, 1}}, 1},
    {&l_pitot_heat_switch, {{62, 1}}, 1},
    {&r_pitot_heat_switch, {{63, 1}}, 1},
    {&outer_wing_anti_ice_switch, {{64, 1}}, 1},
    {&inner_wing_anti_ice_switch, {{65, 1}}, 1},
    {&tail_anti_ice_switch, {{66, 1}}, 1},
    {&cabin_air_switch, {{68, 1}}, 1},
    {&pack1_switch, {{69, 1}}, 1},
    {&pack2_switch, {{70, 1}}, 1},
    {&ram_air_switch, {{71, 1}}, 1},
    {&apu_air_switch, {{72, 1}}, 1},
    {&l_wing_air_switch, {{74, 1}, {73, 2}}, 2},
    {&r_wing_air_switch, {{76, 1}, {75, 2}}, 2},
    {&eng_air_1_switch, {{77, 1}}, 1},
    {&eng_air_2_switch, {{78, 1}}, 1},
    {&eng_air_3_switch, {{79, 1}}, 1},
    {&eng_air_4_switch, {{80, 1}}, 1},
    {&dim_panel_knob, {{81, 1}, {82, 1}}, 2},
};
// None of these numbers appears in kPositions. An element that is to follow a control must be
// removed from this list as well as added there, because this list is applied afterwards and would
// hide it again.
constexpr int kNeverShown[] = {13, 14, 18, 19, 49, 52, 83, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94};
// The down images of the standby inverter and standby generator switches. Their mid images, 21 and
// 23, have the same coordinates and are shown in addition when the switch state is 1.
constexpr int kAlwaysShown[] = {20, 22};

// ---------------------------------------------------------------------------------------------
// Legends: gate (null for none) and lit condition (a state equal to 1 or a timer above 0).

struct Legend {
    int element;
    // The bus that must be non-zero for the legend to light. Rows 113, 114 and 187 have none, so
    // they can light with every bus dead.
    const int32_t* gate;
    // May be null when the legend depends on a timer alone, as the valve legends 167 to 174 do.
    const int32_t* state;
    // May be null. Where a row has both sources, as 107 to 110 do, either one is enough to light
    // the legend.
    const int32_t* timer;
};
// Each element in the legend range should appear here at most once, since a later row would
// overwrite an earlier one. Elements 149 to 156 are left out because EvaluateRuleLamps sets them.
// Any other legend without a row, such as 99, stays dark outside the lamp test.
const Legend kLegends[] = {
    {95, &ESS_DC, &annun_fuel_l_feed_lo, nullptr},
    {96, &EMER_DC, &annun_fuel_l_aux, nullptr},
    {97, &EMER_DC, &annun_fuel_r_aux, nullptr},
    {98, &ESS_DC, &annun_fuel_r_feed_lo, nullptr},
    {100, &EMER_DC, &annun_fuel_xfer_l_tank, nullptr},
    {101, &EMER_DC, &fuel_xfer_r_tank_lamp, nullptr},
    {102, &EMER_DC, &annun_fuel_xfeed, nullptr},
    {103, &EMER_DC, &annun_fuel_l_stdby, nullptr},
    {104, &ESS_DC, &annun_fuel_l_feed_vlv, nullptr},
    {105, &ESS_DC, &annun_fuel_r_feed_vlv, nullptr},
    {106, &EMER_DC, &annun_fuel_r_stdby, nullptr},
    {107, &EMER_DC, &annun_fuel_l_out_lo, &fuel_l_out_pump_timer},
    {108, &EMER_DC, &annun_fuel_l_in_lo, &fuel_l_in_pump_timer},
    {109, &EMER_DC, &annun_fuel_r_in_lo, &fuel_r_in_pump_timer},
    {110, &EMER_DC, &annun_fuel_r_out_lo, &fuel_r_out_pump_timer},
    {113, nullptr, &ext_power_avail, nullptr},
    {114, nullptr, &annun_elect_batt_nocharge, nullptr},
    {116, &EMER_DC, &annun_elec_stby_gen, nullptr},
    {117, &EMER_DC, &annun_dc_bus1_off, nullptr},
    {119, &EMER_DC, &annun_ess_dc_off, nullptr},
    {120, &EMER_DC, &annun_dc_bus2_off, nullptr},
    {121, &EMER_DC, &annun_ac_bus1_off, nullptr},
    {122, &EMER_DC, &annun_ess_ac_off, nullptr},
    {123, &EMER_DC, &annun_emerg_ac_off, nullptr},
    {124, &EMER_DC, &annun_ac_bus2_off, nullptr},
    {129, &EMER_DC, &annun_gen1_offline, nullptr},
    {132, &EMER_DC, &annun_gen4_offline, nullptr},
    {136, &EMER_DC, &apu_pwr_available, nullptr},
    {138, &EMER_DC, &annun_apu_fuel_lopress, nullptr},
    {139, &EMER_DC, &annun_apu_fuel_valve, nullptr},
    {141, &EMER_DC, &annun_start_pwr_on, nullptr},
    {142, &EMER_DC, &annun_eng_ign_a, nullptr},
    {143, &EMER_DC, &annun_eng_ign_b, nullptr},
    {144, &EMER_DC, &annun_eng_starter, nullptr},
    {159, &EMER_DC, &annun_ice_qfeel, nullptr},
    {160, &EMER_DC, &annun_ice_auxpilot, nullptr},
    {161, &EMER_DC, &annun_ice_l_vane, nullptr},
    {162, &EMER_DC, &annun_ice_r_vane, nullptr},
    {165, &EMER_DC, &annun_ice_l_pitot, nullptr},
    {166, &EMER_DC, &annun_ice_r_pitot, nullptr},
    {167, &EMER_DC, nullptr, &ice_l_out_vlv_timer},
    {168, &EMER_DC, nullptr, &ice_l_in_vlv_timer},
    {170, &EMER_DC, nullptr, &ice_tail_vlv1_timer},
    {171, &EMER_DC, nullptr, &ice_r_out_vlv_timer},
    {172, &EMER_DC, nullptr, &ice_r_in_vlv_timer},
    {174, &EMER_DC, nullptr, &ice_tail_vlv2_timer},
    {183, &EMER_DC, &annun_recirc_vlv, nullptr},
    {184, &ESS_DC, nullptr, &pack1_vlv_timer},
    {185, &ESS_DC, nullptr, &pack2_vlv_timer},
    {186, &EMER_DC, &annun_ram_air_vlv, nullptr},
    {187, nullptr, nullptr, &apu_air_vlv_timer},
    {195, &EMER_DC, nullptr, &air_eng1_vlv_timer},
    {196, &EMER_DC, nullptr, &air_eng2_vlv_timer},
    {197, &EMER_DC, nullptr, &air_eng3_vlv_timer},
    {198, &EMER_DC, nullptr, &air_eng4_vlv_timer},
};

// Combines the two sources first and then applies the gate. With EMER_DC powered, legend 107
// lights when its state is 0 but its timer is 5; with the bus at 0 it is dark whatever the sources
// say.
bool LegendShown(const Legend& legend) {
    const bool lit = (legend.state && *legend.state == 1) || (legend.timer && *legend.timer > 0);
    // The null tests come first so that an absent source is not dereferenced and simply counts as
    // unlit. The state is compared with exactly 1, so a value such as 2 does not light the legend.
    if (legend.gate) return *legend.gate != 0 && lit;
    return lit;
}

// The engine anti-ice rule lamps, whose states this panel keeps with the annunciator logic.
struct EngineIce {
    const int32_t* anti_ice_switch;
    // Any value above 0 counts as a start in progress.
    const int32_t* start_state;
    // A pointer to a member function of FsVars, which lets one loop read a different N2 accessor
    // for each engine. It is called on the global fsv.
    double (FsVars::*corrected_n2)();
    // The state variable handed to KeepPanelLamp with each result; the name that follows must
    // belong to the same variable. The valve pair follows the same rule.
    int32_t* intake_state;
    const char* intake_name;
    int32_t* valve_state;
    const char* valve_name;
};
// The order matters: index 0 is engine 1, and the same index is added to kFirstIntake and
// kFirstValve to find the lamps.
const EngineIce kEngines[4] = {
    {&eng1_anti_ice_switch, &eng1_start_state, &FsVars::corrected_n2_1, &annun_ice_intake1_lo,
     "annun_ice_intake1_lo", &annun_ice_eng1_vlv, "annun_ice_eng1_vlv"},
    {&eng2_anti_ice_switch, &eng2_start_state, &FsVars::corrected_n2_2, &annun_ice_intake2_lo,
     "annun_ice_intake2_lo", &annun_ice_eng2_vlv, "annun_ice_eng2_vlv"},
    {&eng3_anti_ice_switch, &eng3_start_state, &FsVars::corrected_n2_3, &annun_ice_intake3_lo,
     "annun_ice_intake3_lo", &annun_ice_eng3_vlv, "annun_ice_eng3_vlv"},
    {&eng4_anti_ice_switch, &eng4_start_state, &FsVars::corrected_n2_4, &annun_ice_intake4_lo,
     "annun_ice_intake4_lo", &annun_ice_eng4_vlv, "annun_ice_eng4_vlv"},
};
// Four consecutive elements, one per engine, as with kFirstValve. Engine 3 has index 2, so its
// lamps are 151 and 155.
constexpr int kFirstIntake = 149;
constexpr int kFirstValve = 153;

void EvaluateRuleLamps(panel::Visibility* wanted) {
    // Gates all eight lamps. When the bus is dead they are still processed below, but as unlit, so
    // their states do not keep an old lit value.
    const bool powered = EMER_DC != 0;
    for (int i = 0; i < 4; ++i) {
        const EngineIce& engine = kEngines[i];
        const double n2 = (fsv.*engine.corrected_n2)();
        // Exactly 1 counts as on; any other switch value is treated as off.
        const bool on = *engine.anti_ice_switch == 1;
        // A reading that is not a number is below no limit, so it lights nothing by itself.
        const bool starting = *engine.start_state > 0 && n2 < 40.0;
        // The intake lamp marks low N2 with anti-ice on, or a start still below 40. With the
        // switch on and no start, an N2 of 45 lights it and 53 does not, because the limit itself
        // is excluded.
        const bool intake = powered && ((on && n2 < 53.0) || starting);
        // With the switch on, this lamp lights at any N2. With it off, it lights only during a
        // start below 40: start state 1 and N2 30 light both lamps, while N2 45 lights neither.
        const bool valve = powered && (on || starting);
        wanted[kFirstIntake + i] = panel::ShowIf(intake);
        wanted[kFirstValve + i] = panel::ShowIf(valve);
        // Passes the result on under the same condition that drives the image, so the kept state
        // and the visible lamp agree. This function does not run during the lamp test, so a test
        // does not write false lit states here.
        panel::KeepPanelLamp(intake, *engine.intake_state, engine.intake_name);
        panel::KeepPanelLamp(valve, *engine.valve_state, engine.valve_name);
    }
}

// Looked up again on every update, so it carries nothing from one update to the next.
int32_t zv_oh_lit_text_id = -1;

// ---------------------------------------------------------------------------------------------
// Mouse functions.

template <void (*Action)(int32_t)>
int32_t TwoButtonSwitch(PixPoint*, uint32_t flags) {
    // The action is a template argument because a mouse rectangle takes a plain function with a
    // fixed signature. Each action thus gets a function of its own, and TwoButton uses the click
    // flags to work out the call.
    return panel::TwoButton(flags, Action);
}
// Ignores the click flags and always passes the same argument, so the rectangle's own click mask
// alone decides which clicks count. The rectangles using it here take only left-button masks.
template <void (*Action)(int32_t), int32_t kArgument>
int32_t FixedArgument(PixPoint*, uint32_t) {
    Action(kArgument);
    return 0;
}

}  // namespace

// The null entry ends the list. The chain hangs from this single head, so elements are added
// through kSpecs and not here.
ElementHeader* OVHD_LOWER_element_list[] = {chain.head(), nullptr};

// Shorthand for a rectangle that reacts to both click kinds. Controls needing a special cursor,
// repeating clicks or a fixed argument are written out with Child instead.
#define ZV_SWITCH_RECT(handler, x, y, w, h) Child(x, y, w, h, kBothClicks, TwoButtonSwitch<handler>)
// The parent starts at 0,0, so child coordinates are also panel coordinates. They are entered
// separately from the image positions: the cabin air image is at 1135,116 and its rectangle at
// 1134,114, so moving a switch means editing both tables. The two closing entries must stay last
// and in this order. The final two child rectangles lie over the dimmer images 12 and 82, yet call
// the lit text actions.
MouseRect OVHD_LOWER_mouse_rects[] = {
    Parent(0, 0, 1375, 843),
    ZV_SWITCH_RECT(click_fuel_ctr_tank_xfer_switch, 112, 160, 44, 65),
    ZV_SWITCH_RECT(click_fuel_xfeed_switch, 180, 160, 44, 65),
    ZV_SWITCH_RECT(click_fuel_l_stdby_pump_switch, 32, 258, 44, 65),
    ZV_SWITCH_RECT(click_fuel_l_common_feed_switch, 90, 258, 44, 65),
    ZV_SWITCH_RECT(click_fuel_r_common_feed_switch, 137, 258, 44, 65),
    ZV_SWITCH_RECT(click_fuel_r_stdby_pump_switch, 190, 258, 44, 65),
    ZV_SWITCH_RECT(click_fuel_l_outer_pump_feed_switch, 47, 410, 44, 65),
    ZV_SWITCH_RECT(click_fuel_l_inner_pump_feed_switch, 91, 410, 44, 65),
    ZV_SWITCH_RECT(click_fuel_r_inner_pump_feed_switch, 134, 410, 44, 65),
    ZV_SWITCH_RECT(click_fuel_r_outer_pump_feed_switch, 183, 410, 44, 65),
    Child(380, 111, 38, 38, kBothClicks, TwoButtonSwitch<click_elec_volt_amp_knob>,
          kCursorDownArrow),
    Child(380, 203, 38, 38, kBothClicks, TwoButtonSwitch<click_elec_gen_knob>, kCursorDownArrow),
    ZV_SWITCH_RECT(click_elec_batt_switch, 437, 98, 44, 65),
    ZV_SWITCH_RECT(click_elec_ext_ac_switch, 298, 372, 42, 62),
    ZV_SWITCH_RECT(click_elec_stby_inv_switch, 428, 372, 42, 62),
    ZV_SWITCH_RECT(click_elec_stby_gen_switch, 471, 372, 42, 62),
    ZV_SWITCH_RECT(click_elec_gen1_switch, 298, 586, 42, 62),
    ZV_SWITCH_RECT(click_elec_galley_switch, 354, 586, 42, 62),
    ZV_SWITCH_RECT(click_elec_apu_gen_switch, 412, 586, 42, 62),
    ZV_SWITCH_RECT(click_elec_gen4_switch, 468, 586, 42, 62),
    Child(1280, 524, 23, 23, panel::kLeftRepeating, FixedArgument<click_annun_ovhd_test, 0>),
    ZV_SWITCH_RECT(click_apu_start_switch, 748, 24, 42, 62),
    ZV_SWITCH_RECT(click_cont_ign_a_switch, 638, 399, 56, 46),
    ZV_SWITCH_RECT(click_cont_ign_b_switch, 684, 399, 56, 46),
    ZV_SWITCH_RECT(click_eng_start_switch, 664, 273, 56, 46),
    ZV_SWITCH_RECT(click_eng_srm_switch, 743, 400, 44, 64),
    ZV_SWITCH_RECT(click_eng_start_master_switch, 737, 264, 42, 64),
    ZV_SWITCH_RECT(click_eng1_anti_ice_switch, 592, 598, 44, 64),
    ZV_SWITCH_RECT(click_eng2_anti_ice_switch, 638, 598, 44, 64),
    ZV_SWITCH_RECT(click_eng3_anti_ice_switch, 681, 598, 44, 64),
    ZV_SWITCH_RECT(click_eng4_anti_ice_switch, 724, 598, 44, 64),
    ZV_SWITCH_RECT(click_outer_wing_anti_ice_switch, 850, 596, 44, 64),
    ZV_SWITCH_RECT(click_inner_wing_anti_ice_switch, 903, 596, 44, 64),
    ZV_SWITCH_RECT(click_tail_anti_ice_switch, 1021, 596, 44, 64),
    ZV_SWITCH_RECT(click_tail_anti_ice_switch, 1021, 596, 44, 64),
    ZV_SWITCH_RECT(click_l_screen_heat_switch, 849, 432, 44, 64),
    ZV_SWITCH_RECT(click_r_screen_heat_switch, 894, 432, 44, 64),
    ZV_SWITCH_RECT(click_aux_heat_switch, 937, 432, 44, 64),
    ZV_SWITCH_RECT(click_l_pitot_heat_switch, 982, 432, 44, 64),
    ZV_SWITCH_RECT(click_r_pitot_heat_switch, 1025, 432, 44, 64),
    ZV_SWITCH_RECT(click_eng_air_1_switch, 1146, 410, 44, 64),
    ZV_SWITCH_RECT(click_eng_air_2_switch, 1192, 410, 44, 64),
    ZV_SWITCH_RECT(click_eng_air_3_switch, 1235, 410, 44, 64),
    ZV_SWITCH_RECT(click_eng_air_4_switch, 1281, 410, 44, 64),
    ZV_SWITCH_RECT(click_apu_air_switch, 1134, 236, 44, 64),
    ZV_SWITCH_RECT(click_l_wing_air_switch, 1216, 236, 44, 64),
    ZV_SWITCH_RECT(click_r_wing_air_switch, 1295, 236, 44, 64),
    ZV_SWITCH_RECT(click_cabin_air_switch, 1134, 114, 44, 64),
    ZV_SWITCH_RECT(click_pack1_switch, 1195, 114, 44, 64),
    ZV_SWITCH_RECT(click_pack2_switch, 1239, 114, 44, 64),
    ZV_SWITCH_RECT(click_ram_air_switch, 1295, 114, 44, 64),
    Child(868, 132, 58, 58, panel::kBothRepeating, TwoButtonSwitch<click_ldg_alt_knob>),
    Child(204, 554, 60, 60, kMouseLeftSingle, FixedArgument<click_zv_gs_lit_text, 1>),
    Child(1127, 516, 60, 90, kMouseLeftSingle, FixedArgument<click_zv_oh_lit_text, 1>),
    kParentEnd,
    kListEnd,
};
// Each row gives the same template instance as a mouse rectangle, followed by a name and a label.
// The two tables must change together: a rectangle switched to another handler no longer matches
// its row here.
ZV_CONTROL_NAMES(
    OVHD_LOWER,
    {TwoButtonSwitch<click_fuel_ctr_tank_xfer_switch>, "fuel_ctr_tank_xfer_switch",
     "CTR TANK XFER"},
    {TwoButtonSwitch<click_fuel_xfeed_switch>, "fuel_xfeed_switch", "XFEED"},
    {TwoButtonSwitch<click_fuel_l_stdby_pump_switch>, "fuel_l_stdby_pump_switch", "L STDBY PUMP"},
    {TwoButtonSwitch<click_fuel_l_common_feed_switch>, "fuel_l_common_feed_switch",
     "L COMMON FEED"},
    {TwoButtonSwitch<click_fuel_r_common_feed_switch>, "fuel_r_common_feed_switch",
     "R COMMON FEED"},
    {TwoButtonSwitch<click_fuel_r_stdby_pump_switch>, "fuel_r_stdby_pump_switch", "R STDBY PUMP"},
    {TwoButtonSwitch<click_fuel_l_outer_pump_feed_switch>, "fuel_l_outer_pump_feed_switch",
     "L OUTER PUMP FEED"},
    {TwoButtonSwitch<click_fuel_l_inner_pump_feed_switch>, "fuel_l_inner_pump_feed_switch",
     "L INNER PUMP FEED"},
    {TwoButtonSwitch<click_fuel_r_inner_pump_feed_switch>, "fuel_r_inner_pump_feed_switch",
     "R INNER PUMP FEED"},
    {TwoButtonSwitch<click_fuel_r_outer_pump_feed_switch>, "fuel_r_outer_pump_feed_switch",
     "R OUTER PUMP FEED"},
    {TwoButtonSwitch<click_elec_batt_switch>, "elec_batt_switch", "BATT"},
    {TwoButtonSwitch<click_elec_ext_ac_switch>, "elec_ext_ac_switch", "EXT AC"},
    {TwoButtonSwitch<click_elec_stby_inv_switch>, "elec_stby_inv_switch", "STBY INV"},
    {TwoButtonSwitch<click_elec_stby_gen_switch>, "elec_stby_gen_switch", "STBY GEN"},
    {TwoButtonSwitch<click_elec_gen1_switch>, "elec_gen1_switch", "GEN1"},
    {TwoButtonSwitch<click_elec_galley_switch>, "elec_galley_switch", "GALLEY"},
    {TwoButtonSwitch<click_elec_apu_gen_switch>, "elec_apu_gen_switch", "APU GEN"},
    {TwoButtonSwitch<click_elec_gen4_switch>, "elec_gen4_switch", "GEN4"},
    {TwoButtonSwitch<click_apu_start_switch>, "apu_start_switch", "APU START"},
    {TwoButtonSwitch<click_cont_ign_a_switch>, "cont_ign_a_switch", "CONT IGN A"},
    {TwoButtonSwitch<click_cont_ign_b_switch>, "cont_ign_b_switch", "CONT IGN B"},
    {TwoButtonSwitch<click_eng_start_switch>, "eng_start_switch", "ENG START"},
    {TwoButtonSwitch<click_eng_srm_switch>, "eng_srm_switch", "ENG SRM"},
    {TwoButtonSwitch<click_eng_start_master_switch>, "eng_start_master_switch", "ENG START MASTER"},
    {TwoButtonSwitch<click_eng1_anti_ice_switch>, "eng1_anti_ice_switch", "ENG1 ANTI ICE"},
    {TwoButtonSwitch<click_eng2_anti_ice_switch>, "eng2_anti_ice_switch", "ENG2 ANTI ICE"},
    {TwoButtonSwitch<click_eng3_anti_ice_switch>, "eng3_anti_ice_switch", "ENG3 ANTI ICE"},
    {TwoButtonSwitch<click_eng4_anti_ice_switch>, "eng4_anti_ice_switch", "ENG4 ANTI ICE"},
    {TwoButtonSwitch<click_outer_wing_anti_ice_switch>, "outer_wing_anti_ice_switch",
     "OUTER WING ANTI ICE"},
    {TwoButtonSwitch<click_inner_wing_anti_ice_switch>, "inner_wing_anti_ice_switch",
     "INNER WING ANTI ICE"},
    {TwoButtonSwitch<click_tail_anti_ice_switch>, "tail_anti_ice_switch", "TAIL ANTI ICE"},
    {TwoButtonSwitch<click_l_screen_heat_switch>, "l_screen_heat_switch", "L SCREEN HEAT"},
    {TwoButtonSwitch<click_r_screen_heat_switch>, "r_screen_heat_switch", "R SCREEN HEAT"},
    {TwoButtonSwitch<click_aux_heat_switch>, "aux_heat_switch", "AUX HEAT"},
    {TwoButtonSwitch<click_l_pitot_heat_switch>, "l_pitot_heat_switch", "L PITOT HEAT"},
    {TwoButtonSwitch<click_r_pitot_heat_switch>, "r_pitot_heat_switch", "R PITOT HEAT"},
    {TwoButtonSwitch<click_eng_air_1_switch>, "eng_air_1_switch", "ENG AIR 1"},
    {TwoButtonSwitch<click_eng_air_2_switch>, "eng_air_2_switch", "ENG AIR 2"},
    {TwoButtonSwitch<click_eng_air_3_switch>, "eng_air_3_switch", "ENG AIR 3"},
    {TwoButtonSwitch<click_eng_air_4_switch>, "eng_air_4_switch", "ENG AIR 4"},
    {TwoButtonSwitch<click_apu_air_switch>, "apu_air_switch", "APU AIR"},
    {TwoButtonSwitch<click_l_wing_air_switch>, "l_wing_air_switch", "L WING AIR"},
    {TwoButtonSwitch<click_r_wing_air_switch>, "r_wing_air_switch", "R WING AIR"},
    {TwoButtonSwitch<click_cabin_air_switch>, "cabin_air_switch", "CABIN AIR"},
    {TwoButtonSwitch<click_pack1_switch>, "pack1_switch", "PACK1"},
    {TwoButtonSwitch<click_pack2_switch>, "pack2_switch", "PACK2"},
    {TwoButtonSwitch<click_ram_air_switch>, "ram_air_switch", "RAM AIR"},
    {TwoButtonSwitch<click_elec_volt_amp_knob>, "elec_volt_amp_knob", "VOLT AMP"},
    {TwoButtonSwitch<click_elec_gen_knob>, "elec_gen_knob", "GEN"},
    {FixedArgument<click_annun_ovhd_test, 0>, "annun_ovhd_test", "OVHD TEST"},
    {TwoButtonSwitch<click_ldg_alt_knob>, "ldg_alt_knob", "LDG ALT"},
    {FixedArgument<click_zv_gs_lit_text, 1>, "zv_gs_lit_text", "GS LIT TEXT"},
    {FixedArgument<click_zv_oh_lit_text, 1>, "zv_oh_lit_text", "OH LIT TEXT"})
#undef ZV_SWITCH_RECT

void OvhdLowerGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    // The service is tested first, so OverheadPhase is consulted only on before-draw calls. When
    // either test fails, nothing is touched and the images keep what the last evaluation gave
    // them.
    if (service_id != kServiceBeforeDraw || !panel::OverheadPhase()) return;
    ElementHeader* head = panel::Head(gauge);
    // Starts value-initialised on every pass. Elements 0, 67, 202 to 205 and 207 to 222 are not
    // assigned below, so the background, the knob sprite, the texts and the needles reach
    // ApplyVisibility with that initial value.
    panel::Visibility wanted[kElementCount] = {};

    // Every listed image gets an explicit show or hide, so the image of the previous position goes
    // away by itself. With volt_amp_knob_pos at 4, element 33 is shown and 31, 32 and 34 to 37 are
    // hidden.
    for (const ControlImages& control : kPositions) {
        for (int i = 0; i < control.count; ++i) {
            const panel::PositionImage& image = control.images[i];
            // The element number is used as an index without a range check, so entries in
            // kPositions must stay below kElementCount.
            wanted[image.element] = panel::ShowIf(*control.state == image.position);
        }
    }
    for (int n : kAlwaysShown) wanted[n] = panel::kShow;
    for (int n : kNeverShown) wanted[n] = panel::kHide;
    // Decided by shared overhead code and not by a control state, which is why element 84 has no
    // entry in kPositions.
    wanted[kTestButton] = panel::ShowIf(panel::OverheadTestButtonShown());

    // The test needs power. With EMER_DC at 0 the other branch runs even if the test is selected,
    // and only legends without a gate can then be lit.
    if (EMER_DC != 0 && lamp_test_ovhd == 1) {
        // Overrides every legend in the range, including those without any lit condition. The real
        // states are not evaluated until the test ends.
        for (int n = kFirstLamp; n <= kLastLamp; ++n) wanted[n] = panel::kShow;
        wanted[kPowerIndicator] = panel::kShow;
    } else {
        // Legends without a lit condition of their own show only under the test.
        for (int n = kFirstLamp; n <= kLastLamp; ++n) wanted[n] = panel::kHide;
        // Has to follow the loop that hides the whole range, which would otherwise wipe out these
        // results.
        for (const Legend& legend : kLegends)
            wanted[legend.element] = panel::ShowIf(LegendShown(legend));
        // Also after the hiding loop, for the same reason. It fills elements 149 to 156, which
        // kLegends does not cover.
        EvaluateRuleLamps(wanted);
        // Follows the bus alone. The test branch runs only with the bus powered, so the indicator
        // behaves the same in both branches.
        wanted[kPowerIndicator] = panel::ShowIf(EMER_DC != 0);
    }
    // Placed after both branches so that the lamp test has no influence on the lit lettering.
    wanted[kLitText] = panel::ShowIf(panel::LitTextShown("zv_oh_lit_text", zv_oh_lit_text_id));
    // Up to this point only the local array has changed. The elements are updated here in one go,
    // so a value overwritten earlier in the pass never reaches the screen.
    panel::ApplyVisibility(head, wanted, kElementCount);
}

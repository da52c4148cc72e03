// The centre pedestal. Its levers follow the simulator's own control positions and its clicks and
// drags go to the simulator as key events; only the fuel levers are the cockpit's own state.
#include "systems/throttle_gauge.h"

#include <algorithm>
#include <cmath>

#include "fms/key_event_values.h"
#include "frame/control_state.h"
#include "frame/fsv.h"
#include "frame/gauge_declarations.h"
#include "frame/host_services.h"
#include "frame/key_events.h"
#include "platform/control_names.h"
#include "systems/instrument_elements.h"
#include "systems/sound_scheduler.h"

namespace {

using panel::MakeHeader;
using panel::MakeNeedle;
using panel::MakeSlider;

GaugeHeader* const kQuadrant = &THROTTLE_gauge;
constexpr uint32_t kSliderFlags = 0x3u;
constexpr uint32_t kLeftClickAndDrag = 0x20800000u;

// The levers' pixels of travel per host unit: 184 pixels at full thrust (16384).
constexpr double kLeverPixels = 0.01123046875;
// A shut fuel lever draws its thrust lever this far below idle.
constexpr double kShutLeverDrop = -85.0;

// Indexed by engine, 0 to 3. A lever holds 1 when open and 2 when shut; FuelLeverClick writes
// these values and ThrustLever reads them.
int32_t* const kFuelLevers[4] = {&eng1_thrott, &eng2_thrott, &eng3_thrott, &eng4_thrott};
// Pointers to the reader methods, in the same engine order as kFuelLevers, so that one template
// can serve all four levers.
double (FsVars::*const kLeverReaders[4])() = {
    &FsVars::eng1_throttle_lever_pos, &FsVars::eng2_throttle_lever_pos,
    &FsVars::eng3_throttle_lever_pos, &FsVars::eng4_throttle_lever_pos};

// Gives the lever's travel in pixels from idle. A shut fuel lever wins over the simulator's
// position: the thrust lever is then drawn at -85 whatever the throttle reads. Otherwise a reading
// of 8192 gives 8192 x 0.01123046875 = 92 pixels, half of the full travel.
template <int Engine>
double ThrustLever(ElementHeader*) {
    if (*kFuelLevers[Engine] == 2) return kShutLeverDrop;
    return FiniteOrZero((fsv.*kLeverReaders[Engine])()) * kLeverPixels;
}
// A constant, since the callback hides this slider at every update and shows one of the five lever
// images in its place.
double SpeedBrakeSlider(ElementHeader*) { return 0.0; }
// A trim of 0.43 is 75 pixels of travel, with the sign turned round: a reading of 0.215 gives
// -37.5.
double PitchTrim(ElementHeader*) { return -(FiniteOrZero(fsv.elevator_trim()) / 0.43 * 75.0); }
// Both trims go out unscaled, because the dial tables below are written in the same unit as the
// readings.
double RudderTrim(ElementHeader*) { return FiniteOrZero(fsv.rudder_trim()); }
double AileronTrim(ElementHeader*) { return FiniteOrZero(fsv.aileron_trim()); }

// Each dial gives three points, a pixel and the trim value that belongs to it: one end, the centre
// and the other end. The rudder pointer is at (322, 618) for a trim of 0.
constexpr NeedlePoint kRudderPointerDial[] = {
    {{231, 634}, -0.1745}, {{322, 618}, 0}, {{411, 634}, 0.1745}};
constexpr NeedlePoint kAileronPointerDial[] = {
    {{700, 848}, -0.1745}, {{800, 831}, 0}, {{895, 848}, 0.1745}};
// The knob dials cover the same values as the pointer dials, -0.1745 to 0.1745, so one trim
// reading moves a pointer and its knob together.
constexpr NeedlePoint kRudderKnobDial[] = {
    {{222, 760}, -0.1745}, {{322, 655}, 0}, {{428, 760}, 0.1745}};
constexpr NeedlePoint kAileronKnobDial[] = {
    {{689, 1000}, -0.1745}, {{790, 897}, 0}, {{896, 1000}, 0.1745}};

IconElement Icon(uint32_t image, int32_t x, int32_t y, uint32_t flags) {
    return {MakeHeader(kElementIcon, image, x, y, flags, kQuadrant), 1, 1.0, 0.0};
}
IconElement Lever(uint32_t image, int32_t x, int32_t y) {
    return Icon(image, x, y, panel::kSwitchIconFlags);
}
// The factors 0.0 and -1.0 keep the slider to vertical movement and make a positive value move it
// up the panel. That is why the -85 of a shut fuel lever draws below idle.
SliderElement YSlider(uint32_t image, int32_t x, int32_t y, uint32_t flags,
                      ElementValueCallback value) {
    return MakeSlider(MakeHeader(kElementSlider, image, x, y, flags, kQuadrant), 0.0, -1.0, value);
}
// The dial is taken as a reference to an array of exactly three points, so a table of another
// length does not compile.
NeedleElement TrimNeedle(uint32_t image, PixPoint pivot, PixPoint in_image,
                         ElementValueCallback value, const NeedlePoint (&dial)[3]) {
    return MakeNeedle(
        MakeHeader(kElementNeedle, image, pivot.x, pivot.y, panel::kNeedleFlags, kQuadrant, value),
        in_image, dial);
}

// The head of the quadrant's elements. THROTTLE_element_list names only this one; the others are
// reached through quadrant_chain.
ElementHeader quadrant_background =
    MakeHeader(kElementStaticImage, 1558, 0, 0, panel::kBackgroundFlags, kQuadrant);
IconElement quadrant_lit_text = Icon(1398, 0, 0, panel::kLampIconFlags);
SliderElement speed_brake_slider = YSlider(25088, 60, 0, kSliderFlags, SpeedBrakeSlider);
// One image for each band of the handle's position, in the order of kSpeedBrakeBands. The callback
// shows at most one of them.
IconElement speed_brake_levers[5] = {
    Lever(25104, 25, 0), Lever(25120, 24, 0), Lever(25136, 22, 0),
    Lever(25152, 23, 0), Lever(25168, 22, 0),
};
// One image for each flap detent, in the order of kFlapDetents, all at the same place on the
// panel.
IconElement flap_levers[5] = {
    Lever(25184, 755, 59), Lever(25200, 755, 59), Lever(25216, 755, 59),
    Lever(25232, 755, 59), Lever(1426, 755, 59),
};
// Released first, then set, as kBrakeReleased and kBrakeSet expect.
IconElement parking_brake[2] = {Lever(1428, 500, 901), Lever(1430, 500, 914)};
SliderElement pitch_trim = YSlider(1432, 520, 738, kSliderFlags, PitchTrim);
// The two pointers come first, then the two knobs. Rudder and aileron alternate in both pairs.
NeedleElement trim_needles[4] = {
    TrimNeedle(1540, {320, 857}, {2, 2}, RudderTrim, kRudderPointerDial),
    TrimNeedle(1540, {799, 1073}, {2, 2}, AileronTrim, kAileronPointerDial),
    TrimNeedle(1544, {315, 800}, {102, 102}, RudderTrim, kRudderKnobDial),
    TrimNeedle(1542, {800, 1000}, {102, 102}, AileronTrim, kAileronKnobDial),
};
// Hidden until the first update shows them.
SliderElement thrust_levers[4] = {
    YSlider(24928, 362, 398, panel::kSwitchIconFlags, ThrustLever<0>),
    YSlider(24944, 484, 398, panel::kSwitchIconFlags, ThrustLever<1>),
    YSlider(24960, 570, 398, panel::kSwitchIconFlags, ThrustLever<2>),
    YSlider(24976, 659, 398, panel::kSwitchIconFlags, ThrustLever<3>),
};

// The order is a contract: an element's place here is the index the callback uses to show or hide
// it. An element put in or taken out moves all those after it, and the constants below and
// kFlapDetents must move with them.
ElementHeader* const kQuadrantElements[] = {
    &quadrant_background,          &quadrant_lit_text.header,
    &speed_brake_slider.header,    &speed_brake_levers[0].header,
    &speed_brake_levers[1].header, &speed_brake_levers[2].header,
    &speed_brake_levers[3].header, &speed_brake_levers[4].header,
    &flap_levers[0].header,        &flap_levers[1].header,
    &flap_levers[2].header,        &flap_levers[3].header,
    &flap_levers[4].header,        &parking_brake[0].header,
    &parking_brake[1].header,      &pitch_trim.header,
    &trim_needles[0].header,       &trim_needles[1].header,
    &trim_needles[2].header,       &trim_needles[3].header,
    &thrust_levers[0].header,      &thrust_levers[1].header,
    &thrust_levers[2].header,      &thrust_levers[3].header,
};
// Defined after the elements it joins, because objects in one source file are initialised in the
// order of their definitions.
panel::MixedChain quadrant_chain(kQuadrantElements);

// Places in kQuadrantElements. The speed-brake images take 3 to 7, the flap images 8 to 12 and the
// thrust levers 20 to 23.
constexpr int kLitText = 1, kSpeedBrakeSlider = 2, kFirstSpeedBrake = 3, kFirstFlap = 8;
constexpr int kBrakeReleased = 13, kBrakeSet = 14, kFirstThrustLever = 20;
int32_t fwdconsole_lit_text_id = -1;

// The speed-brake lever's image for the handle's position: the upper end of each band.
constexpr double kSpeedBrakeBands[5] = {3276.0, 6553.0, 9828.0, 13104.0, HUGE_VAL};
// Returns the first band whose upper end is not below the handle, so an end belongs to its own
// band: 3276 gives image 0 and 5000 gives image 1. The last band has no upper end and takes every
// higher finite value. A reading that is not finite gives -1, which matches no image, and the
// callback then hides all five.
int SpeedBrakeIcon(double handle) {
    if (!std::isfinite(handle)) return -1;
    for (int i = 0; i < 5; ++i)
        if (handle <= kSpeedBrakeBands[i]) return i;
    return -1;
}
constexpr panel::PositionImage kFlapDetents[] = {{kFirstFlap, 0},
                                                 {kFirstFlap + 1, 4096},
                                                 {kFirstFlap + 2, 8192},
                                                 {kFirstFlap + 3, 12288},
                                                 {kFirstFlap + 4, 16384}};

// The value grows as the pointer goes up: y = 190 sends 0 and y = 90 sends 100 x 83.591836 =
// 8359.18. Nothing is clamped here, so a y beyond 190 sends a negative value. Without a point no
// event goes out.
template <int Engine>
int32_t ThrustLeverClick(PixPoint* point, uint32_t) {
    constexpr uint32_t kEvents[4] = {kKeyThrottle1Set, kKeyThrottle2Set, kKeyThrottle3Set,
                                     kKeyThrottle4Set};
    if (point) TriggerKeyValue(kEvents[Engine], (190 - point->y) * 83.591836);
    return 0;
}

// Toggles one engine's fuel lever and sends the matching event. Only state 1 counts as open; from
// any other value, 2 or one not yet set, the click restores fuel and leaves 1.
template <int Engine>
int32_t FuelLeverClick(PixPoint*, uint32_t) {
    constexpr uint32_t kCutoff[4] = {kKeyEngine1FuelCutoff, kKeyEngine2FuelCutoff,
                                     kKeyEngine3FuelCutoff, kKeyEngine4FuelCutoff};
    constexpr uint32_t kRestore[4] = {kKeyEngine1FuelRestore, kKeyEngine2FuelRestore,
                                      kKeyEngine3FuelRestore, kKeyEngine4FuelRestore};
    // A reference, so the assignments below change the engine's own lever variable, which
    // ThrustLever reads at the next drawing.
    int32_t& lever = *kFuelLevers[Engine];
    if (lever == 1) {
        trigger_key_event(kCutoff[Engine], 0);
        lever = 2;
    } else {
        trigger_key_event(kRestore[Engine], 0);
        lever = 1;
        // The key-event interceptor clicks only for a lever it moves itself.
        sound_effect_request = SND_THRUST_LEVER_IDLE;
    }
    return 0;
}

using panel::Child;
using panel::kParentEnd;
using panel::Parent;

// A rectangle that is one box: a parent covered by a single child.
#define ZV_BOX(x, y, w, h, events, function, cursor) \
    Parent(x, y, w, h), Child(0, 0, w, h, events, function, cursor), kParentEnd

}  // namespace

// Plain functions over the templates, which are local to this source file; the header can declare
// these by name. Lever n is template argument n - 1.
int32_t mouse_throttle_lever1(PixPoint* p, uint32_t f) { return ThrustLeverClick<0>(p, f); }
int32_t mouse_throttle_lever2(PixPoint* p, uint32_t f) { return ThrustLeverClick<1>(p, f); }
int32_t mouse_throttle_lever3(PixPoint* p, uint32_t f) { return ThrustLeverClick<2>(p, f); }
int32_t mouse_throttle_lever4(PixPoint* p, uint32_t f) { return ThrustLeverClick<3>(p, f); }
int32_t mouse_eng1_thrott(PixPoint* p, uint32_t f) { return FuelLeverClick<0>(p, f); }
int32_t mouse_eng2_thrott(PixPoint* p, uint32_t f) { return FuelLeverClick<1>(p, f); }
int32_t mouse_eng3_thrott(PixPoint* p, uint32_t f) { return FuelLeverClick<2>(p, f); }
int32_t mouse_eng4_thrott(PixPoint* p, uint32_t f) { return FuelLeverClick<3>(p, f); }

// The upper half sends flaps up and the lower half flaps down. The lever image does not change
// here: it follows the simulator's handle position at a later update.
int32_t mouse_flap_lever_upper(PixPoint*, uint32_t) { return panel::SendKey(kKeyFlapsUp); }
int32_t mouse_flap_lever_lower(PixPoint*, uint32_t) { return panel::SendKey(kKeyFlapsDown); }
// The trims are events too. Nothing is stored here, and the needles and the trim slider move only
// when the simulator's own trim reading does.
int32_t mouse_throttle_12(PixPoint*, uint32_t) { return panel::SendKey(kKeyRudderTrimLeft); }
int32_t mouse_throttle_13(PixPoint*, uint32_t) { return panel::SendKey(kKeyRudderTrimRight); }
int32_t mouse_throttle_14(PixPoint*, uint32_t) { return panel::SendKey(kKeyAileronTrimLeft); }
int32_t mouse_throttle_15(PixPoint*, uint32_t) { return panel::SendKey(kKeyAileronTrimRight); }
int32_t mouse_throttle_16(PixPoint*, uint32_t) { return panel::SendKey(kKeyElevatorTrimDown); }
int32_t mouse_throttle_17(PixPoint*, uint32_t) { return panel::SendKey(kKeyElevatorTrimUp); }
int32_t mouse_parking_brake(PixPoint*, uint32_t) { return panel::SendKey(kKeyParkingBrakes); }

// Works the other way from the thrust levers: the value grows as the pointer goes down. The box is
// 500 pixels high, so y = 250 gives 0.5 x 16383 = 8191.5, cut to 8191, for which SpeedBrakeIcon
// picks image 2. The clamp holds a drag that leaves the box at 0 or 16383.
int32_t mouse_throttle_left_lever(PixPoint* point, uint32_t) {
    if (point) {
        const double handle = std::clamp(std::trunc(point->y * 0.002 * 16383.0), 0.0, 16383.0);
        TriggerKeyValue(kKeySpoilersSet, handle);
    }
    return 0;
}

// Sets which elements are visible before each update; the sliders and needles get their positions
// from their own value callbacks. Other services are ignored.
void ThrottleGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    if (service_id != kServiceBeforeUpdate) return;
    ElementHeader* head = panel::Head(gauge);
    panel::SetRange(head, kFirstThrustLever, kFirstThrustLever + 3, true);
    panel::Hide(head, kSpeedBrakeSlider);
    const int speed_brake = SpeedBrakeIcon(fsv.spoiler_handle_pos());
    for (int i = 0; i < 5; ++i) panel::SetShown(head, kFirstSpeedBrake + i, i == speed_brake);
    // The images change only when the handle stands exactly on a detent: 8192 shows element 10 and
    // hides the other four. While the handle is between two detents no entry matches, and the
    // image of the last detent stays.
    const double flap_handle = fsv.flap_handle_pos();
    for (const panel::PositionImage& detent : kFlapDetents) {
        if (flap_handle == detent.position) {
            for (const panel::PositionImage& other : kFlapDetents)
                panel::SetShown(head, other.element, other.element == detent.element);
        }
    }
    // One of the two brake images is always shown. A position of 16000 or more counts as set, so
    // the handle need not reach its full travel.
    const bool brake_set = fsv.parking_brake_pos() >= 16000.0;
    panel::SetShown(head, kBrakeSet, brake_set);
    panel::SetShown(head, kBrakeReleased, !brake_set);
    panel::SetShown(head, kLitText,
                    panel::LitTextShown("zv_fwdconsole_lit_text", fwdconsole_lit_text_id));
}

// Ends with a null pointer, which marks the end of the list.
ElementHeader* THROTTLE_element_list[] = {&quadrant_background, nullptr};
// A child's place is relative to its parent. The heights of the lever boxes belong to the formulas
// in the handlers: the speed-brake box is 500 high because y x 0.002 must run from 0 to 1. Each
// fuel lever box starts at 660, where its thrust lever box ends, and takes the right button, while
// thrust is dragged with the left. The trim halves use the repeating flags.
MouseRect THROTTLE_mouse_rects[] = {
    ZV_BOX(359, 500, 110, 160, kLeftClickAndDrag, mouse_throttle_lever1, kCursorHand),
    ZV_BOX(482, 500, 110, 160, kLeftClickAndDrag, mouse_throttle_lever2, kCursorHand),
    ZV_BOX(568, 500, 110, 160, kLeftClickAndDrag, mouse_throttle_lever3, kCursorHand),
    ZV_BOX(658, 500, 110, 160, kLeftClickAndDrag, mouse_throttle_lever4, kCursorHand),
    ZV_BOX(60, 0, 150, 500, kLeftClickAndDrag, mouse_throttle_left_lever, kCursorHand),
    ZV_BOX(750, 65, 170, 250, kMouseLeftSingle, mouse_flap_lever_upper, kCursorDownArrow),
    ZV_BOX(750, 315, 170, 250, kMouseLeftSingle, mouse_flap_lever_lower, kCursorUpArrow),
    ZV_BOX(359, 660, 110, 96, kMouseRightSingle, mouse_eng1_thrott, kCursorHand),
    ZV_BOX(482, 660, 110, 96, kMouseRightSingle, mouse_eng2_thrott, kCursorHand),
    ZV_BOX(568, 660, 110, 96, kMouseRightSingle, mouse_eng3_thrott, kCursorHand),
    ZV_BOX(658, 660, 110, 96, kMouseRightSingle, mouse_eng4_thrott, kCursorHand),
    Parent(200, 770, 244, 128),
    Child(0, 0, 122, 64, panel::kLeftRepeating, mouse_throttle_12, kCursorDownArrow),
    Child(123, 0, 122, 64, panel::kLeftRepeating, mouse_throttle_13, kCursorUpArrow),
    kParentEnd,
    Parent(673, 1000, 244, 120),
    Child(0, 0, 122, 60, panel::kLeftRepeating, mouse_throttle_14, kCursorDownArrow),
    Child(123, 0, 122, 60, panel::kLeftRepeating, mouse_throttle_15, kCursorUpArrow),
    kParentEnd,
    Parent(492, 768, 82, 112),
    Child(0, 0, 41, 56, panel::kLeftRepeating, mouse_throttle_16, kCursorDownArrow),
    Child(42, 0, 41, 56, panel::kLeftRepeating, mouse_throttle_17, kCursorUpArrow),
    kParentEnd,
    ZV_BOX(520, 990, 130, 75, kMouseLeftSingle, mouse_parking_brake, kCursorHand),
    panel::kListEnd,
};
// The two halves of a trim share one name, as they turn the same control; the flap halves have a
// name each.
ZV_CONTROL_NAMES(THROTTLE, {mouse_throttle_lever1, "throttle_lever1", "THRUST 1"},
                 {mouse_throttle_lever2, "throttle_lever2", "THRUST 2"},
                 {mouse_throttle_lever3, "throttle_lever3", "THRUST 3"},
                 {mouse_throttle_lever4, "throttle_lever4", "THRUST 4"},
                 {mouse_throttle_left_lever, "throttle_left_lever", "SPEED BRAKE"},
                 // Each half by what it does: the upper one (forward) retracts a step, the
                 // lower one extends.
                 {mouse_flap_lever_upper, "flap_lever_up", "FLAP UP"},
                 {mouse_flap_lever_lower, "flap_lever_down", "FLAP DOWN"},
                 {mouse_eng1_thrott, "eng1_thrott", "FUEL LEVER 1"},
                 {mouse_eng2_thrott, "eng2_thrott", "FUEL LEVER 2"},
                 {mouse_eng3_thrott, "eng3_thrott", "FUEL LEVER 3"},
                 {mouse_eng4_thrott, "eng4_thrott", "FUEL LEVER 4"},
                 {mouse_throttle_12, "rudder_trim", "RUDDER TRIM"},
                 {mouse_throttle_13, "rudder_trim", "RUDDER TRIM"},
                 {mouse_throttle_14, "aileron_trim", "AILERON TRIM"},
                 {mouse_throttle_15, "aileron_trim", "AILERON TRIM"},
                 {mouse_throttle_16, "elevator_trim", "ELEVATOR TRIM"},
                 {mouse_throttle_17, "elevator_trim", "ELEVATOR TRIM"},
                 {mouse_parking_brake, "parking_brake", "PARK BRAKE"})
#undef ZV_BOX

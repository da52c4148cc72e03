// The standby horizons and the attitude director. The spheres need the emergency DC bus; the bank
// pointers are mechanical and follow the aircraft without power.
#include <algorithm>
#include <cmath>

#include "fms/avionics_update.h"
#include "frame/avionics_state.h"
#include "frame/control_state.h"
#include "frame/fsv.h"
#include "frame/gauge_declarations.h"
#include "systems/instrument_elements.h"

namespace {

// The flight director's pitch bar from the attitude p and the command r; no limit.
double FdPitchBar(double p, double r) {
    // The cleaning comes before the sign tests because a comparison with NaN is false, which would
    // send a bad value to the last return.
    p = FiniteOrZero(p);
    r = FiniteOrZero(r);
    // With both on the same side of zero the bar moves by their difference: attitude 5 and command
    // 3 give 2.6 * 2 = 5.2, attitude -5 and command -3 give -5.2.
    if ((p > 0.0 && r > 0.0) || (p <= 0.0 && r < 0.0)) return 2.6 * (p - r);
    if (p > 0.0) return 2.6 * std::fabs(p + r);
    return -2.6 * std::fabs(p + r);
}

using panel::MakeHeader;
using panel::MakeNeedle;
using panel::MakeSlider;
using panel::MakeSprite;

constexpr uint32_t kAttitudeFaceFlags = 0x1u;
constexpr uint32_t kSymbolFlags = 0x3u;
constexpr uint32_t kSliderFlags = 0x3u;

bool SpherePowered() { return EMER_DC != 0; }
// Without the bus this returns 0 rather than the last value, so the spheres go to level pitch
// instead of freezing.
double SpherePitch(ElementHeader*) {
    return SpherePowered() ? -FiniteOrZero(fsv.pitch_angle()) : 0.0;
}
// Bank keeps the sign of the simulator value, while pitch above and the pointer below are negated.
double SphereBank(ElementHeader*) { return SpherePowered() ? FiniteOrZero(fsv.bank_angle()) : 0.0; }
// The negated angle is what the dial tables list: a bank angle of 30 gives -30, the value beside
// {144, 25} in `kAdiBankDial`.
double BankPointer(ElementHeader*) { return -FiniteOrZero(fsv.bank_angle()); }

// The value is cleaned before the clamp, as `std::clamp` hands a NaN straight back. `limit` must
// not be negative, or the bounds cross and the clamp is undefined.
double Limited(double value, double limit) {
    return std::clamp(FiniteOrZero(value), -limit, limit);
}
double PitchBar(ElementHeader*) { return FdPitchBar(pitch, fd_pitch); }
// The limit applies to the difference before scaling, so the bar stays within 20 * 2.6 = 52 either
// way; a command 6 above the present bank gives 15.6.
double RollBar(ElementHeader*) { return Limited(fd_bank - bank, 20.0) * 2.6; }
// Positive when the speed bug is above the airspeed: 10 short gives 30, and from 60 on the value
// stays at 180.
double SpeedDeviation(ElementHeader*) { return Limited(ap_spdbug - ias, 60.0) * 3.0; }
// Scaled so that a needle value of 127 gives 25; no limit is applied here.
double LocalizerDeviation(ElementHeader*) { return FiniteOrZero(cdi) * 25.0 / 127.0; }
double GlideslopeDeviation(ElementHeader*) {
    return FiniteOrZero(fsv.nav1_gs_needle()) * -127.0 / 65.0;
}

// --- STBY_ATTITUDE ----------------------------------------------------------------------------

GaugeHeader* const kStby = &STBY_ATTITUDE_gauge;
ElementHeader stby_face = MakeHeader(kElementStaticImage, 1568, 0, 0, kAttitudeFaceFlags, kStby);
SpriteElement stby_sphere =
    MakeSprite(MakeHeader(kElementSprite, 1584, 27, 37, panel::kSpriteFlags, kStby), -1.0, -1.0,
               SpherePitch, SphereBank);
ElementHeader* const kStbyElements[] = {&stby_face, &stby_sphere.header};
// Defined below the elements and their array because objects in one file are initialised in order
// of definition, so the chain is built over finished headers. The other two gauges keep the same
// order.
panel::MixedChain stby_chain(kStbyElements);

// --- AVRO_STBY_ATTITUDE -----------------------------------------------------------------------

constexpr NeedlePoint kAvroBankDial[] = {
    {{22, 106}, 90},  {{32, 69}, 60},   {{59, 40}, 30},    {{98, 31}, 0},
    {{135, 40}, -30}, {{165, 69}, -60}, {{176, 106}, -90},
};
GaugeHeader* const kAvro = &AVRO_STBY_ATTITUDE_gauge;
// Index of `avro_power_off` in `kAvroElements`, counting from 0. It must follow any element added,
// removed or moved ahead of it, or the callback shows and hides the wrong one.
constexpr int kAvroPowerOff = 5;
ElementHeader avro_face = MakeHeader(kElementStaticImage, 1570, 0, 0, kAttitudeFaceFlags, kAvro);
// The three spheres share their callbacks; they differ in position, image and the first factor,
// -1.0, -2.0 and -2.5.
SpriteElement avro_sphere =
    MakeSprite(MakeHeader(kElementSprite, 1588, 0, 0, panel::kSpriteFlags, kAvro), -2.0, -1.0,
               SpherePitch, SphereBank);
ElementHeader avro_bezel = MakeHeader(kElementStaticImage, 1572, 0, 0, panel::kGlassFlags, kAvro);
// Driven by `BankPointer`, which does not test the bus, so it keeps moving while the sphere behind
// it is level. A bank angle of 60 becomes -60, the dial point {165, 69}.
NeedleElement avro_bank =
    MakeNeedle(MakeHeader(kElementNeedle, 1574, 98, 108, panel::kNeedleFlags, kAvro, BankPointer),
               {77, 31}, kAvroBankDial);
ElementHeader avro_symbol = MakeHeader(kElementStaticImage, 1576, 51, 100, kSymbolFlags, kAvro);
// Starts hidden; the gauge callback shows it while the emergency DC bus is dead.
IconElement avro_power_off = {MakeHeader(kElementIcon, 646, 0, 0, panel::kHiddenIconFlags, kAvro),
                              1, 1.0, 0.0};
ElementHeader* const kAvroElements[] = {&avro_face,   &avro_sphere.header,
                                        &avro_bezel,  &avro_bank.header,
                                        &avro_symbol, &avro_power_off.header};
panel::MixedChain avro_chain(kAvroElements);

// --- ATTITUDE ---------------------------------------------------------------------------------

constexpr NeedlePoint kAdiBankDial[] = {
    {{35, 89}, 90},   {{45, 55}, 60},   {{72, 25}, 30},   {{108, 14}, 0},
    {{144, 25}, -30}, {{171, 55}, -60}, {{181, 89}, -90},
};
GaugeHeader* const kAdi = &ATTITUDE_gauge;
ElementHeader adi_face = MakeHeader(kElementStaticImage, 2306, 0, 0, kAttitudeFaceFlags, kAdi);
SpriteElement adi_sphere =
    MakeSprite(MakeHeader(kElementSprite, 2310, 37, 21, panel::kSpriteFlags, kAdi), -2.5, -1.0,
               SpherePitch, SphereBank);
// Sliders along y carry their value in the y callback, sliders along x in the header's.
SliderElement adi_pitch_bar =
    MakeSlider(MakeHeader(kElementSlider, 1938, 34, 86, kSliderFlags, kAdi), 0.0, -1.0, PitchBar);
SliderElement adi_roll_bar = MakeSlider(
    MakeHeader(kElementSlider, 1940, 85, 0, kSliderFlags, kAdi, RollBar), -1.0, 0.0, nullptr);
NeedleElement adi_bank =
    MakeNeedle(MakeHeader(kElementNeedle, 1942, 108, 89, panel::kNeedleFlags, kAdi, BankPointer),
               {0, 3}, kAdiBankDial);
ElementHeader adi_symbol = MakeHeader(kElementStaticImage, 1944, 31, 88, kAttitudeFaceFlags, kAdi);
SliderElement adi_speed = MakeSlider(MakeHeader(kElementSlider, 2048, 14, 85, kSliderFlags, kAdi),
                                     0.0, -1.0, SpeedDeviation);
SliderElement adi_localizer =
    MakeSlider(MakeHeader(kElementSlider, 2050, 103, 167, kSliderFlags, kAdi, LocalizerDeviation),
               -1.0, 0.0, nullptr);
SliderElement adi_glideslope = MakeSlider(
    MakeHeader(kElementSlider, 2052, 191, 92, kSliderFlags, kAdi), 0.0, -1.0, GlideslopeDeviation);
// Only the sphere's callbacks test the bus: the bars, the pointer and the deviation sliders keep
// following their values without it.
ElementHeader* const kAdiElements[] = {
    &adi_face,
    &adi_sphere.header,
    &adi_pitch_bar.header,
    &adi_roll_bar.header,
    &adi_bank.header,
    &adi_symbol,
    &adi_speed.header,
    &adi_localizer.header,
    &adi_glideslope.header,
};
panel::MixedChain adi_chain(kAdiElements);

}  // namespace

// The avionics step is run from the before-update service, ahead of drawing. The power-off image
// is refreshed only on draws in the overhead phase, so it may trail the bus slightly, whereas the
// sphere reads the bus in its own callbacks.
void AvroStbyAttitudeGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    if (service_id == kServiceBeforeUpdate) {
        UpdateAvionics();
    } else if (service_id == kServiceBeforeDraw && panel::OverheadPhase()) {
        panel::SetShown(panel::Head(gauge), kAvroPowerOff, EMER_DC == 0);
    }
}

// The list names only the first element and ends with a null pointer; the remaining elements
// belong to the gauge through its chain, so a new one goes into the array above, not here.
ElementHeader* STBY_ATTITUDE_element_list[] = {&stby_face, nullptr};
MouseRect STBY_ATTITUDE_mouse_rects[] = {panel::kListEnd};
ElementHeader* AVRO_STBY_ATTITUDE_element_list[] = {&avro_face, nullptr};
MouseRect AVRO_STBY_ATTITUDE_mouse_rects[] = {panel::kListEnd};
ElementHeader* ATTITUDE_element_list[] = {&adi_face, nullptr};
MouseRect ATTITUDE_mouse_rects[] = {panel::kListEnd};

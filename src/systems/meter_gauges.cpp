/*
 * Turns simulator and aircraft-system values into moving needles and a small text readout. On each
 * before-update a gauge callback matches its placement's parameter string and stores a selection;
 * the value callbacks then read that selection, pick a source and return a number that a dial
 * table turns into a needle direction. The selections are shared by every placement of the same
 * gauge, so a placement's callback has to run before its own needle values are read. Several value
 * callbacks return zero while their electrical bus is off. The pressurisation readout works
 * differently: its callbacks print into static buffers that the string elements were given.
 */
#include "systems/meter_gauges.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "fms/fuel_figures.h"
#include "frame/control_state.h"
#include "frame/data_exchange.h"
#include "frame/fsv.h"
#include "frame/gauge_declarations.h"
#include "frame/host_services.h"
#include "frame/key_events.h"
#include "platform/control_names.h"
#include "systems/cabin_altitude.h"
#include "systems/cockpit_timers.h"
#include "systems/electrical_power.h"
#include "systems/instrument_elements.h"
#include "systems/mechanical_systems.h"

// One variable per gauge kind, not per placement. Two placements of the same gauge overwrite each
// other's value, which works because each before-update stores its own choice again.
int32_t hyd_press_sel = 1, hyd_qty_sel = 1, duct_temp_sel = 1, fuel_gauge_tank = 1, tr_amps_sel = 1,
        ac_amps_sel = 1, eng_oil_engine = 1;

void ResetMeterGauges() {
    hyd_press_sel = hyd_qty_sel = duct_temp_sel = fuel_gauge_tank = 1;
    tr_amps_sel = ac_amps_sel = eng_oil_engine = 1;
}

double ApuEgtNeedle(ElementHeader*) { return FiniteOrZero(apu_egt); }
double ApuRpmNeedle(ElementHeader*) { return FiniteOrZero(apu_rpm); }
// With AC1 off this returns 0, which lies below the cabin dial's lowest mark of 10. The APU and
// electrical needles here have no such power test of their own.
double CabinTempNeedle(ElementHeader*) { return AC1 != 0 ? FiniteOrZero(cabin_temp) : 0.0; }
double AcFreqNeedle(ElementHeader*) { return FiniteOrZero(ac_freq); }
double AcVoltsNeedle(ElementHeader*) { return FiniteOrZero(ac_volts); }
double DcVoltsNeedle(ElementHeader*) { return FiniteOrZero(dc_volts); }

// The corner clicks do not touch the meter: they send the autopilot altitude key events, so the
// same pair can serve every meter that carries it.
int32_t mouse_sysgauge_decr(PixPoint*, uint32_t) { return panel::SendKey(kKeyApAltitudeDecr); }
int32_t mouse_sysgauge_incr(PixPoint*, uint32_t) { return panel::SendKey(kKeyApAltitudeIncr); }

namespace {

using panel::MakeHeader;

// The selection a parameter string picks: the value of the first of `choices` it equals
// exactly, else 1.
template <size_t N>
int32_t Selection(const GaugeHeader* gauge, const GaugeParameter (&choices)[N]) {
    // The order of the table matters only if two entries share a string, as the first match wins.
    for (const GaugeParameter& c : choices)
        if (PlacedWith(gauge, c)) return c.selection;
    // The first choice has no table entry, which is why the tables below start at 2 and the value
    // callbacks treat anything they do not test for as choice 1.
    return 1;
}
// These tables serve twice: the gauge callbacks search them, and the parameter declarations
// further down publish them. Changing a selection number here also means changing the value
// callback that compares against it.
constexpr GaugeParameter kSecond[] = {{"2", "the second system (without it, the first)", 2}};
// AC_AMPS: generator 1, the APU's and generator 4 by the selection (AcAmps).
constexpr GaugeParameter kGenerator[] = {{"3", "generator 4 (without it, generator 1)", 3},
                                         {"2", "the APU generator", 2}};
// Shared by the fuel and engine oil gauges. Fuel folds the four values into two sides, while oil
// uses each one as an engine number.
constexpr GaugeParameter kEngine[] = {{"4", "engine or tank 4 (without it, engine or tank 1)", 4},
                                      {"3", "engine or tank 3", 3},
                                      {"2", "engine or tank 2", 2}};

// A gauge of a background and needles, linked in list order.
template <size_t N>
class NeedleGauge {
public:
    // Members are initialised in their declaration order, not in the order written here, and the
    // two agree: List() takes addresses of the background and needles, and the chain is built from
    // that list. Keep the declarations in this order.
    NeedleGauge(GaugeHeader* gauge, uint32_t background, const NeedleElement (&needles)[N])
        : background_(
              MakeHeader(kElementStaticImage, background, 0, 0, panel::kBackgroundFlags, gauge)),
          needles_(Owned(gauge, needles)),
          elements_(List()),
          chain_(elements_) {}
    // Handing out the background is enough for a gauge's element list, since the needles are
    // linked behind it by the chain.
    ElementHeader* head() { return &background_; }

private:
    // Needle() builds its elements with a null gauge. This copies them into the object and fills
    // in the gauge each copy belongs to, so the linked elements outlive the temporary array passed
    // to the constructor.
    static std::array<NeedleElement, N> Owned(GaugeHeader* gauge,
                                              const NeedleElement (&needles)[N]) {
        std::array<NeedleElement, N> owned;
        for (size_t i = 0; i < N; ++i) {
            owned[i] = needles[i];
            owned[i].header.gauge = gauge;
        }
        return owned;
    }
    std::array<ElementHeader*, N + 1> List() {
        std::array<ElementHeader*, N + 1> list;
        // The background comes first so that the needles are drawn over it.
        list[0] = &background_;
        for (size_t i = 0; i < N; ++i) list[i + 1] = &needles_[i].header;
        return list;
    }
    ElementHeader background_;
    std::array<NeedleElement, N> needles_;
    // Holds pointers into this same object. A copied or moved NeedleGauge would still point at the
    // parts of the original, so these are kept as static objects and used in place.
    std::array<ElementHeader*, N + 1> elements_;
    panel::MixedChain<N + 1> chain_;
};

// A needle at its pivot on the background, turning about `in_image`, over its dial.
template <size_t N>
constexpr NeedleElement Needle(uint32_t image, PixPoint pivot, PixPoint in_image,
                               ElementValueCallback value, const NeedlePoint (&dial)[N]) {
    // The null gauge is a placeholder until NeedleGauge::Owned sets it. `pivot` is measured on the
    // background and `in_image` on the needle's own bitmap.
    return panel::MakeNeedle(
        MakeHeader(kElementNeedle, image, pivot.x, pivot.y, panel::kNeedleFlags, nullptr, value),
        in_image, dial);
}

// --- Single-needle meters ---------------------------------------------------------------------

double HydPress(ElementHeader*) {
    // Anything but 2 shows yellow, so the reset value 1 and a placement without a parameter both
    // give the yellow system.
    return FiniteOrZero(hyd_press_sel == 2 ? green_hyd_pr : yellow_hyd_pr);
}
// Both quantities are compile-time constants, so no check for a non-finite value is needed here.
double HydQty(ElementHeader*) { return hyd_qty_sel == 2 ? green_hyd_qty : yellow_hyd_qty; }
double DuctTemp(ElementHeader*) {
    return FiniteOrZero(duct_temp_sel == 2 ? cabin_duct_temp : fltdk_duct_temp);
}
double TrAmps(ElementHeader*) { return FiniteOrZero(tr_amps_sel == 2 ? tr2_amps : tr1_amps); }
double AcAmps(ElementHeader*) {
    if (ac_amps_sel == 3) return FiniteOrZero(gen4_load);
    if (ac_amps_sel == 2) return FiniteOrZero(apu_gen_load);
    return FiniteOrZero(gen1_load);
}
// Half a main tank in kilograms, the dial ending at 600 lb.
double FuelQuantity(ElementHeader*) {
    // Without emergency DC the needle rests at the dial's zero, whatever is in the tanks.
    if (EMER_DC == 0) return 0.0;
    const double pounds =
        fuel_gauge_tank <= 2 ? LeftMainFuelWeight() / 2.0 : RightMainFuelWeight() / 2.0;
    // The finite check comes before the limit, because std::min would pass a NaN first argument
    // straight through. A left main of 1000 lb gives 500 lb, shown as 226.8 kg; one of 1400 lb
    // gives 700, is held at 600 and shows 272.2 kg.
    return std::min(FiniteOrZero(pounds), 600.0) * 0.45359237;
}

// Each dial entry pairs a point on the background with the value at which the needle aims there.
// Tables may run upward, as here, or downward, as for hydraulic pressure, but the values must stay
// in order.
constexpr NeedlePoint kApuEgtDial[] = {{{37, 127}, 0}, {{83, 25}, 500}, {{150, 113}, 1000}};
constexpr NeedlePoint kApuRpmDial[] = {{{35, 124}, 0}, {{91, 28}, 60}, {{139, 128}, 120}};
// At 2000 the needle aims from its pivot (65, 57) to (64, 114), almost straight down; 4000 is up
// to the right and 0 up to the left.
constexpr NeedlePoint kHydPressDial[] = {{{105, 38}, 4000}, {{64, 114}, 2000}, {{26, 39}, 0}};
constexpr NeedlePoint kHydQtyDial[] = {{{105, 40}, 100}, {{64, 114}, 50}, {{29, 42}, 0}};
constexpr NeedlePoint kDuctTempDial[] = {
    {{77, 39}, 100}, {{50, 71}, 50}, {{16, 46}, 0}, {{16, 29}, -20}};
constexpr NeedlePoint kCabinTempDial[] = {{{105, 38}, 30}, {{66, 115}, 20}, {{27, 39}, 10}};
// The scale is uneven: marks are 50 apart up to 200 and 100 apart above it. The values are
// kilograms, matching what FuelQuantity returns after its conversion.
constexpr NeedlePoint kFuelDial[] = {{{78, 36}, 400}, {{79, 61}, 300}, {{64, 79}, 200},
                                     {{42, 86}, 150}, {{20, 78}, 100}, {{7, 50}, 50},
                                     {{5, 33}, 0}};
constexpr NeedlePoint kTrAmpsDial[] = {{{80, 36}, 200}, {{45, 83}, 100}, {{7, 33}, 0}};
constexpr NeedlePoint kHzDial[] = {{{106, 36}, 500}, {{67, 114}, 400}, {{24, 37}, 300}};
constexpr NeedlePoint kVacDial[] = {{{107, 35}, 135}, {{69, 111}, 115}, {{21, 59}, 95}};
constexpr NeedlePoint kVdcDial[] = {{{105, 41}, 40}, {{68, 117}, 20}, {{30, 41}, 0}};
constexpr NeedlePoint kAcAmpsDial[] = {{{72, 32}, 250}, {{42, 74}, 125}, {{13, 31}, 0}};

NeedleGauge<1> apu_egt_meter(&APU_EGT_gauge, 10576,
                             {Needle(10592, {90, 80}, {25, 25}, ApuEgtNeedle, kApuEgtDial)});
NeedleGauge<1> apu_rpm_meter(&APU_RPM_gauge, 10560,
                             {Needle(10592, {90, 80}, {25, 25}, ApuRpmNeedle, kApuRpmDial)});
NeedleGauge<1> hyd_press_meter(&HYD_PRESS_gauge, 10016,
                               {Needle(10640, {65, 57}, {3, 0}, HydPress, kHydPressDial)});
NeedleGauge<1> hyd_qty_meter(&HYD_QTY_gauge, 10032,
                             {Needle(10640, {64, 68}, {3, 0}, HydQty, kHydQtyDial)});
NeedleGauge<1> duct_temp_meter(&DUCT_TEMP_gauge, 10064,
                               {Needle(10624, {44, 40}, {3, 0}, DuctTemp, kDuctTempDial)});
NeedleGauge<1> cabin_temp_meter(&CABIN_TEMP_gauge, 10048,
                                {Needle(10624, {62, 69}, {3, 0}, CabinTempNeedle, kCabinTempDial)});
NeedleGauge<1> fuel_meter(&FUEL_gauge, 10080,
                          {Needle(12576, {39, 49}, {2, 0}, FuelQuantity, kFuelDial)});
NeedleGauge<1> tr_amps_meter(&TR_AMPS_gauge, 10112,
                             {Needle(10352, {42, 49}, {3, 0}, TrAmps, kTrAmpsDial)});
NeedleGauge<1> hz_meter(&HZ_gauge, 10496, {Needle(12544, {63, 68}, {0, 3}, AcFreqNeedle, kHzDial)});
NeedleGauge<1> vac_meter(&VAC_gauge, 10512,
                         {Needle(10624, {65, 64}, {0, 3}, AcVoltsNeedle, kVacDial)});
NeedleGauge<1> vdc_meter(&VDC_gauge, 10528,
                         {Needle(10640, {64, 70}, {0, 3}, DcVoltsNeedle, kVdcDial)});
NeedleGauge<1> ac_amps_meter(&AC_AMPS_gauge, 10544,
                             {Needle(12560, {40, 37}, {0, 3}, AcAmps, kAcAmpsDial)});

// --- Ailerons, engine oil, flaps, outside air -------------------------------------------------

double AileronAngle(double angle) { return std::max(FiniteOrZero(angle), 0.0); }
// The two meters split one signed position by sign. At 0.1 the right needle shows 0.1 and the
// left, given -0.1, is held at 0; at -0.1 they swap.
double LeftAileron(ElementHeader*) { return AileronAngle(-fsv.aileron_pos()); }
double RightAileron(ElementHeader*) { return AileronAngle(fsv.aileron_pos()); }
// The middle value aims straight up from the pivot (37, 39) to (37, 5), with the ends level on
// either side.
constexpr NeedlePoint kAileronDial[] = {{{4, 39}, 0}, {{37, 5}, 0.157}, {{72, 39}, 0.3141}};
NeedleGauge<1> l_aileron_meter(&L_AILERON_gauge, 1376,
                               {Needle(1392, {37, 39}, {0, 2}, LeftAileron, kAileronDial)});
NeedleGauge<1> r_aileron_meter(&R_AILERON_gauge, 1376,
                               {Needle(1392, {37, 39}, {0, 2}, RightAileron, kAileronDial)});

// Fixed contents for engines 1 to 4 on a dial that ends at 16384: 75, 80, 65 and 90 percent of
// full scale.
constexpr double kOilQuantity[4] = {12288.0, 13107.2, 10649.6, 14745.6};
// Keeps the index inside the four-entry arrays even if the public selection holds something else:
// 0 becomes index 0 and 7 becomes index 3.
int OilEngineIndex() { return std::clamp(eng_oil_engine, 1, 4) - 1; }
double OilQuantity(ElementHeader*) { return ESS_DC != 0 ? kOilQuantity[OilEngineIndex()] : 0.0; }
double OilPressure(ElementHeader*) {
    if (ESS_DC == 0) return 0.0;
    // Pointers to the four reader methods, in engine order, so that the index picks the engine.
    // Only the selected reader is called.
    double (FsVars::*const readers[4])() = {&FsVars::oil_press_1, &FsVars::oil_press_2,
                                            &FsVars::oil_press_3, &FsVars::oil_press_4};
    return FiniteOrZero((fsv.*readers[OilEngineIndex()])());
}
double OilTemperature(ElementHeader*) {
    if (ESS_DC == 0) return 0.0;
    double (FsVars::*const readers[4])() = {&FsVars::oil_temp_1, &FsVars::oil_temp_2,
                                            &FsVars::oil_temp_3, &FsVars::oil_temp_4};
    // Converts Fahrenheit to Celsius, then divides by three to fit a dial numbered 0 to 20: 122
    // becomes 50 and then 16.7, and 140 reaches the end mark.
    return (FiniteOrZero((fsv.*readers[OilEngineIndex()])()) - 32.0) * 5.0 / 9.0 / 3.0;
}
constexpr NeedlePoint kOilQuantityDial[] = {{{92, 24}, 16384}, {{70, 54}, 8192}, {{47, 24}, 0}};
constexpr NeedlePoint kOilPressureDial[] = {{{91, 113}, 0}, {{81, 76}, 60}, {{118, 67}, 120}};
constexpr NeedlePoint kOilTemperatureDial[] = {
    {{22, 69}, 20}, {{40, 67}, 15}, {{54, 78}, 10}, {{57, 97}, 5}, {{46, 110}, 0}};
// Three needles share one image and one engine selection; only their pivots, sources and dials
// differ.
NeedleGauge<3> eng_oil_meter(&ENG_OIL_gauge, 1424,
                             {Needle(1552, {70, 24}, {0, 2}, OilQuantity, kOilQuantityDial),
                              Needle(1552, {107, 91}, {0, 2}, OilPressure, kOilPressureDial),
                              Needle(1552, {32, 91}, {0, 2}, OilTemperature, kOilTemperatureDial)});

double FlapAngle(ElementHeader*) { return ESS_AC != 0 ? FiniteOrZero(fsv.flap_angle()) : 0.0; }
double OutsideAir(ElementHeader*) {
    return ESS_AC != 0 ? FiniteOrZero(fsv.outside_air_temp()) : 0.0;
}
// Marks follow the flap angles 0, 13, 26 and 35, so the last step covers 9 degrees where the
// others cover 13.
constexpr NeedlePoint kFlapDial[] = {
    {{54, 68}, 0}, {{37, 6}, 13}, {{118, 68}, 26}, {{96, 109}, 35}};
constexpr NeedlePoint kOatDial[] = {{{114, 40}, 60}, {{120, 72}, 40},  {{104, 104}, 20},
                                    {{71, 118}, 0},  {{38, 106}, -20}, {{19, 75}, -40},
                                    {{29, 37}, -60}};
NeedleGauge<1> flaps_meter(&FLAPS_gauge, 1554,
                           {Needle(1556, {68, 68}, {22, 22}, FlapAngle, kFlapDial)});
NeedleGauge<1> oat_meter(&OAT_gauge, 578, {Needle(1556, {68, 68}, {22, 22}, OutsideAir, kOatDial)});

// --- PRESZTN ----------------------------------------------------------------------------------

// Each buffer holds its format's longest text: a rate of five digits with its sign, a
// difference of three, and any whole altitude.
char rate_text[8] = "";
char diff_text[8] = "";
// The worst case is the most negative 32-bit value: a space, a minus sign and ten digits make 12
// characters, plus the terminator.
char cabin_alt_text[13] = "";
char base_label_text[3] = "";

double CabinRateText(ElementHeader*) {
    // The comma expression empties the text and returns zero in one statement, so the readout goes
    // blank rather than keeping its last figure.
    if (EMER_DC == 0) return (rate_text[0] = '\0', 0.0);
    // The limit is what keeps the text within the buffer: a sign or space, five digits and the
    // terminator take 7 of its 8 bytes.
    const double rate = std::clamp(FiniteOrZero(cabin_rate), -99999.0, 99999.0);
    // A non-negative rate gets a leading space where the minus would stand, so 450 prints as "
    // 450" and -450 as "-450", and digits do not shift when the sign changes.
    std::snprintf(rate_text, sizeof rate_text, rate < 0.0 ? "%0.0f" : " %0.0f", rate);
    return rate;
}
double DiffPressText(ElementHeader*) {
    if (EMER_DC == 0) return (diff_text[0] = '\0', 0.0);
    // A negative difference is shown as 0.0, and the upper limit keeps the text to five
    // characters.
    const double diff = std::clamp(FiniteOrZero(cabin_diff_press), 0.0, 999.9);
    std::snprintf(diff_text, sizeof diff_text, "%.1f", diff);
    return diff;
}
double CabinAltText(ElementHeader*) {
    if (EMER_DC == 0) return (cabin_alt_text[0] = '\0', 0.0);
    // While the display timer is above zero the base altitude takes the place of the cabin
    // altitude. The fraction is dropped, not rounded: 999.9 becomes 999.
    const int32_t feet =
        TruncateToInt(cabin_base_alt_display_timer > 0 ? cabin_base_alt : cabin_alt);
    // Below 1000 a space and zero padding hold the text at four characters: 45 prints as " 045"
    // and 1500 as "1500". Five-digit altitudes simply take one more.
    std::snprintf(cabin_alt_text, sizeof cabin_alt_text, feet < 1000 ? " %03d" : "%04d", feet);
    return feet;
}
double BaseLabelText(ElementHeader*) {
    // Uses the same timer test as CabinAltText, so the label appears exactly when the figure
    // beside it is the base altitude. Change both together.
    const bool shown = EMER_DC != 0 && cabin_base_alt_display_timer > 0;
    std::snprintf(base_label_text, sizeof base_label_text, "%s", shown ? "LA" : "");
    return 0.0;
}

GaugeHeader* const kPresztn = &PRESZTN_gauge;
constexpr panel::TextStyle kPresztnStyle = {
    35,
    15,
    panel::Rgb(250, 250, 250),
    panel::Rgb(0, 0, 1),
    panel::Rgb(92, 92, 92),
    14,
    panel::kTextCentre | panel::kTextVCentre | panel::kTextSingleLine};
ElementHeader presztn_background =
    MakeHeader(kElementStaticImage, 14112, 0, 0, panel::kBackgroundFlags, kPresztn);
// The three figures are stacked at 0, 15 and 30 down the right side; the label shares the bottom
// row with the altitude.
StringElement presztn_rate =
    panel::MakeString(kPresztn, 55, 0, CabinRateText, kPresztnStyle, rate_text);
StringElement presztn_diff =
    panel::MakeString(kPresztn, 55, 15, DiffPressText, kPresztnStyle, diff_text);
StringElement presztn_alt =
    panel::MakeString(kPresztn, 55, 30, CabinAltText, kPresztnStyle, cabin_alt_text);
StringElement presztn_label =
    panel::MakeString(kPresztn, 0, 30, BaseLabelText, kPresztnStyle, base_label_text);
ElementHeader* const kPresztnElements[] = {&presztn_background, &presztn_rate.header,
                                           &presztn_diff.header, &presztn_alt.header,
                                           &presztn_label.header};
// Nothing refers to this object by name, but constructing it links the elements behind the
// background. It must stay below the elements it links, since objects in one source file are
// initialised in order of definition.
[[maybe_unused]] panel::MixedChain presztn_chain(kPresztnElements);

}  // namespace

// --- Gauge callbacks, element lists and rectangles --------------------------------------------

void HydPressGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    // Other service calls leave the selection alone, so it holds until the next before-update of
    // any placement of this gauge.
    if (service_id == kServiceBeforeUpdate) hyd_press_sel = Selection(gauge, kSecond);
}
void HydQtyGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    if (service_id == kServiceBeforeUpdate) hyd_qty_sel = Selection(gauge, kSecond);
}
void DuctTempGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    if (service_id == kServiceBeforeUpdate) duct_temp_sel = Selection(gauge, kSecond);
}
void FuelGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    if (service_id == kServiceBeforeUpdate) fuel_gauge_tank = Selection(gauge, kEngine);
}
void TrAmpsGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    if (service_id == kServiceBeforeUpdate) tr_amps_sel = Selection(gauge, kSecond);
}
void AcAmpsGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    if (service_id == kServiceBeforeUpdate) ac_amps_sel = Selection(gauge, kGenerator);
}
void EngOilGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    if (service_id == kServiceBeforeUpdate) eng_oil_engine = Selection(gauge, kEngine);
}
// Each gauge must name the same table here as its callback searches, or the published parameters
// would differ from the ones it obeys.
ZV_GAUGE_PARAMETERS(HYD_PRESS, kSecond)
ZV_GAUGE_PARAMETERS(HYD_QTY, kSecond)
ZV_GAUGE_PARAMETERS(DUCT_TEMP, kSecond)
ZV_GAUGE_PARAMETERS(FUEL, kEngine)
ZV_GAUGE_PARAMETERS(TR_AMPS, kSecond)
ZV_GAUGE_PARAMETERS(AC_AMPS, kGenerator)
ZV_GAUGE_PARAMETERS(ENG_OIL, kEngine)

// The corner pair: a parent box with a down half and an up half.
#define ZV_METER_CORNER_RECTS(name)                                                               \
    MouseRect name##_mouse_rects[] = {                                                            \
        panel::Parent(0, 0, 72, 28),                                                              \
        panel::Child(0, 0, 36, 28, panel::kLeftRepeating, mouse_sysgauge_decr, kCursorDownArrow), \
        panel::Child(37, 0, 36, 28, panel::kLeftRepeating, mouse_sysgauge_incr, kCursorUpArrow),  \
        panel::kParentEnd,                                                                        \
        panel::kListEnd,                                                                          \
    };                                                                                            \
    ZV_CONTROL_NAMES(name, {mouse_sysgauge_decr, "sysgauge", "CORNER"},                           \
                     {mouse_sysgauge_incr, "sysgauge", "CORNER"})
#define ZV_METER(name, meter)                                       \
    ElementHeader* name##_element_list[] = {meter.head(), nullptr}; \
    ZV_METER_CORNER_RECTS(name)
#define ZV_METER_NO_RECTS(name, meter)                              \
    ElementHeader* name##_element_list[] = {meter.head(), nullptr}; \
    MouseRect name##_mouse_rects[] = {panel::kListEnd};

ZV_METER(APU_EGT, apu_egt_meter)
ZV_METER(APU_RPM, apu_rpm_meter)
ZV_METER(HYD_PRESS, hyd_press_meter)
ZV_METER(HYD_QTY, hyd_qty_meter)
ZV_METER(DUCT_TEMP, duct_temp_meter)
ZV_METER(CABIN_TEMP, cabin_temp_meter)
ZV_METER(FUEL, fuel_meter)
ZV_METER(TR_AMPS, tr_amps_meter)
ZV_METER(HZ, hz_meter)
ZV_METER(VAC, vac_meter)
ZV_METER(VDC, vdc_meter)
ZV_METER_NO_RECTS(AC_AMPS, ac_amps_meter)
ZV_METER_NO_RECTS(L_AILERON, l_aileron_meter)
ZV_METER_NO_RECTS(R_AILERON, r_aileron_meter)
ZV_METER_NO_RECTS(ENG_OIL, eng_oil_meter)
ZV_METER_NO_RECTS(FLAPS, flaps_meter)
ZV_METER_NO_RECTS(OAT, oat_meter)

#undef ZV_METER_NO_RECTS
#undef ZV_METER
#undef ZV_METER_CORNER_RECTS

ElementHeader* PRESZTN_element_list[] = {&presztn_background, nullptr};
// The list holds just its end marker, so the readout has no clickable areas.
MouseRect PRESZTN_mouse_rects[] = {panel::kListEnd};

// The master warning system: the warning-panel lamps, the take-off configuration warning with its
// system messages, and the yellow and red attention getters with their chimes.
#include <cmath>
#include <initializer_list>

#include "frame/control_state.h"
#include "frame/data_exchange.h"
#include "frame/flash_counter.h"
#include "frame/fsv.h"
#include "frame/host_services.h"
#include "systems/annunciators.h"
#include "systems/cockpit_timers.h"
#include "systems/lamp_rules.h"
#include "systems/past_messages.h"
#include "systems/sound_scheduler.h"

namespace lamps {
namespace {

constexpr int32_t kFuelLowDelayFrames = 180;
constexpr int32_t kConfigMessages = 5;

// A caution of the warning panel written once on lighting and on every pass while dark.
void OnLighting(int32_t& lamp, bool lit, NamedVar var) {
    if (!lit) {
        lamp = 0;
        Write(var, 0);
    } else if (lamp == 0) {
        lamp = 1;
        Write(var, 1);
    }
}

// The cautions' bits in `caution_faults_lit`.
enum CautionBit : int32_t {
    kLiftSplrFault = 1 << 0,
    kFuelFault = 1 << 1,
    kAntiskidFault = 1 << 2,
    kApuFault = 1 << 3,
    kElectFault = 1 << 4,
    kIceProtFault = 1 << 5,
    kAirCondFault = 1 << 6,
    kHydFault = 1 << 7,
};

// A caution's fault, the part of its lamp's condition the crew did not command, that lights
// re-arms the yellow attention getter: a fault that was not there when the crew acknowledged is a
// new one and announces itself. A valve moving after its switch lights the lamp but is no fault.
void Announce(CautionBit bit, bool fault) {
    if (fault && (caution_faults_lit & bit) == 0) attngettr_yellow_ack = 0;
    caution_faults_lit = fault ? caution_faults_lit | bit : caution_faults_lit & ~bit;
}

bool AnyLit(std::initializer_list<int32_t> lamps) {
    for (int32_t lamp : lamps)
        if (lamp == 1) return true;
    return false;
}

// A lamp lit by a fault: lit, and not only by what the crew commanded.
bool Fault(int32_t lamp, bool commanded_only) { return lamp == 1 && !commanded_only; }

bool BothSpoilersAbove(double limit) {
    return Above(fsv.spoiler_left_pos(), limit) && Above(fsv.spoiler_right_pos(), limit);
}

struct FuelLow {
    int32_t* pump_switch;
    bool left_tank;
    int32_t* lamp;
    int32_t* delay;
    NamedVar var;
};
const FuelLow kFuelLow[] = {
    {&fuel_l_outer_pump_feed_switch, true, &mws_fuel1_lo, &mws_fuel1_lo_delay,
     NamedVar::mws_annun_fuel1_lo},
    {&fuel_l_inner_pump_feed_switch, true, &mws_fuel2_lo, &mws_fuel2_lo_delay,
     NamedVar::mws_annun_fuel2_lo},
    {&fuel_r_inner_pump_feed_switch, false, &mws_fuel3_lo, &mws_fuel3_lo_delay,
     NamedVar::mws_annun_fuel3_lo},
    {&fuel_r_outer_pump_feed_switch, false, &mws_fuel4_lo, &mws_fuel4_lo_delay,
     NamedVar::mws_annun_fuel4_lo},
};

struct OilWarning {
    double (FsVars::*pressure)();
    double limit;  // psi
    int32_t* lamp;
    int32_t* ack;
    NamedVar var;
};
const OilWarning kOil[] = {
    {&FsVars::oil_press_1, 18.0, &mws_annun_oil1_lo, &oil1_lo_ack, NamedVar::mws_annun_oil1_lo},
    {&FsVars::oil_press_2, 18.0, &mws_annun_oil2_lo, &oil2_lo_ack, NamedVar::mws_annun_oil2_lo},
    {&FsVars::oil_press_3, 19.0, &mws_annun_oil3_lo, &oil3_lo_ack, NamedVar::mws_annun_oil3_lo},
    {&FsVars::oil_press_4, 20.0, &mws_annun_oil4_lo, &oil4_lo_ack, NamedVar::mws_annun_oil4_lo},
};

// The fuel-low lamps light through their delays, which the systems step counts down.
void UpdateFuelLow(double left_tank, double right_tank) {
    for (const FuelLow& f : kFuelLow) {
        const double weight = f.left_tank ? left_tank : right_tank;
        if (!std::isfinite(weight)) continue;
        if (*f.pump_switch != 0 && weight >= 0.1) {
            // Back to normal within the delay: nothing is left to light when it would run out,
            // and nothing to re-arm the attention getter with.
            *f.lamp = 0;
            *f.delay = 0;
            Write(f.var, 0);
        } else if (*f.lamp == 0 && *f.delay == 0) {
            *f.delay = kFuelLowDelayFrames;
        }
    }
}

int32_t ExitOpen(const char* code) {
    int32_t open = 0;
    execute_calculator_code(code, nullptr, &open, nullptr);
    return open;
}

// Removals only once the catalogue is filled, as the message list expects.
void RemoveConfigMessage(int32_t id) {
    if (PastMessageCatalogue[0].count > 0) ClearPastMessage(id);
}

void UpdateTakeoffConfigWarning() {
    const double throttles[] = {fsv.eng1_throttle_lever_pos(), fsv.eng2_throttle_lever_pos(),
                                fsv.eng3_throttle_lever_pos(), fsv.eng4_throttle_lever_pos()};
    bool advanced = false;
    for (double t : throttles) advanced |= Above(t, 9800.0);
    const bool armed = fsv.on_ground() != 0 && EMER_DC != 0 && advanced;

    const bool spoilers = BothSpoilersAbove(1000.0);
    const double elevator = fsv.elevator_trim();
    const double aileron = fsv.aileron_trim();
    const double flaps = fsv.flap_angle();
    const bool aileron_fault = Below(aileron, -0.01047) || Above(aileron, 0.01047);
    const bool flap_fault = Below(flaps, 15.0) || Above(flaps, 31.0);
    const bool brake_fault = NotZero(fsv.parking_brake_pos());
    // The warning's elevator band is wider than the message's: a trim between the two names
    // message 2 only when another fault raises the warning.
    const bool fault = spoilers || Above(elevator, -0.05) || Below(elevator, -0.38) ||
                       aileron_fault || flap_fault || brake_fault;

    if (!armed || !fault) {
        for (int32_t id = 1; id <= kConfigMessages; ++id) RemoveConfigMessage(id);
        mws_annun_config = 0;
        Write(NamedVar::mws_annun_config, 0);
        return;
    }
    int32_t id = 0;
    if (lite_mode == 0) {
        const bool faults[] = {spoilers, Below(elevator, -0.32) || Above(elevator, -0.05),
                               aileron_fault, flap_fault};
        for (int32_t k = 1; k <= 4; ++k) {
            if (faults[k - 1])
                id = k;
            else
                RemoveConfigMessage(k);
        }
    }
    if (brake_fault)
        id = 5;
    else
        RemoveConfigMessage(5);
    if (id == 0) return;
    PostPastMessage(id);
    mws_annun_config = 1;
    Write(NamedVar::mws_annun_config, 1);
}

void UpdateYellowAttentionGetter() {
    bool lit = caution_faults_lit != 0;
    for (const FuelLow& f : kFuelLow) lit |= *f.lamp == 1 && *f.delay == 0;
    if (!lit) {
        attngettr_yellow = 0;
    } else if (attngettr_yellow_ack == 0 && attngettr_yellow == 0) {
        PostChime(kChimeSingle);
        attngettr_yellow = 1;
    }
}

void UpdateRedAttentionGetter() {
    bool lit = mws_annun_config == 1;
    for (const OilWarning& oil : kOil) lit |= *oil.lamp == 1;
    if (!lit) {
        attngettr_red = 0;
        config_warn_ack = 0;
        for (const OilWarning& oil : kOil) *oil.ack = 0;
        Write(NamedVar::attngettr_red, 0);
        StopAndReleaseSlot(g_pDSBufferChime);
        StopAndReleaseSlot(g_pDSBufferConfig);
        return;
    }
    // A warning that went out is new when it comes back, even while another one stays lit.
    if (mws_annun_config == 0) config_warn_ack = 0;
    for (const OilWarning& oil : kOil)
        if (*oil.lamp == 0) *oil.ack = 0;
    if (mws_annun_config == 1 && config_warn_ack == 0) attngettr_red_ack = 0;
    for (const OilWarning& oil : kOil)
        if (*oil.lamp == 1 && *oil.ack == 0) attngettr_red_ack = 0;
    if (attngettr_red_ack != 0 || attngettr_red == 1) return;
    int32_t chime = 0;
    if (mws_annun_config == 1 && config_warn_ack == 0) chime = kChimeConfig;
    // An oil warning's chime wins over the configuration chime.
    for (const OilWarning& oil : kOil)
        if (*oil.lamp == 1 && *oil.ack == 0) chime = kChimeTriple;
    if (chime != 0) PostChime(chime);
    attngettr_red = 1;
    Write(NamedVar::attngettr_red, 1);
}

}  // namespace

void UpdateMasterWarning(double left_tank, double right_tank, const Commanded& commanded) {
    const bool emer_dc = EMER_DC != 0;
    // ELEC, ICE PROT and ANTI-SKID report the loss of ESS AC (or of the bus behind the anti-skid)
    // themselves, so they go with the warning panel's own supply, not with that bus.
    const bool lift_splr = emer_dc && (yellow_lift_splr_switch == 0 || green_lift_splr_switch == 0);
    OnLighting(mws_annun_lift_splr, lift_splr, NamedVar::mws_annun_lift_splr);
    Announce(kLiftSplrFault, lift_splr);

    const Commanded& c = commanded;
    OnLighting(mws_annun_fuel,
               emer_dc && AnyLit({annun_fuel_l_feed_lo, annun_fuel_r_feed_lo, annun_fuel_xfeed,
                                  annun_fuel_l_out_lo, annun_fuel_l_in_lo, annun_fuel_r_in_lo,
                                  annun_fuel_r_out_lo, annun_fuel_l_stdby, annun_fuel_r_stdby}),
               NamedVar::mws_annun_fuel);
    Announce(kFuelFault, emer_dc && (AnyLit({annun_fuel_l_feed_lo, annun_fuel_r_feed_lo}) ||
                                     Fault(annun_fuel_xfeed, c.fuel_xfeed) ||
                                     Fault(annun_fuel_l_out_lo, c.fuel_pump[0]) ||
                                     Fault(annun_fuel_l_in_lo, c.fuel_pump[1]) ||
                                     Fault(annun_fuel_r_in_lo, c.fuel_pump[2]) ||
                                     Fault(annun_fuel_r_out_lo, c.fuel_pump[3]) ||
                                     Fault(annun_fuel_l_stdby, c.fuel_stdby[0]) ||
                                     Fault(annun_fuel_r_stdby, c.fuel_stdby[1])));
    UpdateFuelLow(left_tank, right_tank);

    const bool antiskid = emer_dc && AnyLit({annun_antiskid_inop, antiskid_inop_upper});
    OnLighting(mws_annun_antiskid, antiskid, NamedVar::mws_annun_antiskid);
    Announce(kAntiskidFault, antiskid);

    EveryPass(mws_annun_apu, emer_dc && annun_apu_fuel_lopress == 1, NamedVar::mws_annun_apu);
    Announce(kApuFault, mws_annun_apu == 1);

    EveryPass(mws_annun_elect,
              emer_dc && AnyLit({annun_dc_bus1_off, annun_ess_dc_off, annun_dc_bus2_off,
                                 annun_ac_bus1_off, annun_ess_ac_off, annun_emerg_ac_off,
                                 annun_ac_bus2_off, annun_gen1_offline, annun_gen4_offline}),
              NamedVar::mws_annun_elect);
    Announce(kElectFault, mws_annun_elect == 1);

    // The left vane lamp is not among the ice-protection sources.
    const bool ice_other =
        AnyLit({annun_ice_qfeel, annun_ice_auxpilot, annun_antiskid_inop, antiskid_inop_upper,
                annun_ice_r_vane, annun_ice_l_pitot, annun_ice_r_pitot});
    const int32_t intakes[4] = {annun_ice_intake1_lo, annun_ice_intake2_lo, annun_ice_intake3_lo,
                                annun_ice_intake4_lo};
    bool intake_lit = false, intake_fault = false;
    for (int k = 0; k < 4; ++k) {
        intake_lit |= intakes[k] == 1;
        intake_fault |= Fault(intakes[k], c.intake[k]);
    }
    EveryPass(mws_annun_ice_prot, emer_dc && (ice_other || intake_lit),
              NamedVar::mws_annun_ice_prot);
    Announce(kIceProtFault, emer_dc && (ice_other || intake_fault));

    EveryPass(mws_annun_air_cond,
              emer_dc && AnyLit({annun_recirc_vlv, annun_pack1_vlv, annun_pack2_vlv}),
              NamedVar::mws_annun_air_cond);
    Announce(kAirCondFault,
             emer_dc && (Fault(annun_recirc_vlv, c.recirc) || Fault(annun_pack1_vlv, c.pack1) ||
                         Fault(annun_pack2_vlv, c.pack2)));

    EveryPass(mws_annun_hyd,
              emer_dc && AnyLit({annun_yellow_hyd_lo_press, annun_green_hyd_lo_press,
                                 annun_yellow_hyd_air_lo, annun_green_hyd_air_lo}),
              NamedVar::mws_annun_hyd);
    Announce(kHydFault, mws_annun_hyd == 1);
    UpdateTakeoffConfigWarning();
    for (const OilWarning& oil : kOil)
        EveryPass(*oil.lamp, emer_dc && Below((fsv.*oil.pressure)(), oil.limit), oil.var);
    EveryPass(mws_annun_park_brk_on, emer_dc && NotZero(fsv.parking_brake_pos()),
              NamedVar::mws_annun_park_brk_on);
    EveryPass(mws_annun_emrg_lts_not_armed, emer_dc && flt_deck_emerg_lts_switch == 0,
              NamedVar::mws_annun_emrg_lts_not_armed);
    // The exits are read whatever the buses.
    int32_t cabin_door = ExitOpen("(A:EXIT OPEN:0,bool)");
    if (cabin_door == 0) cabin_door = ExitOpen("(A:EXIT OPEN:1,bool)");
    const int32_t lower_door = ExitOpen("(A:EXIT OPEN:2,bool)");
    EveryPass(mws_annun_cab_door_not_shut, emer_dc && cabin_door == 1,
              NamedVar::mws_annun_cab_door_not_shut);
    EveryPass(mws_annun_lwr_door_not_shut, emer_dc && lower_door == 1,
              NamedVar::mws_annun_lwr_door_not_shut);
    EveryPass(mws_annun_rddr_vlv,
              emer_dc && (Below(yellow_hyd_pr, 500.0) || Below(green_hyd_pr, 500.0)),
              NamedVar::mws_annun_rddr_vlv);

    UpdateYellowAttentionGetter();
    UpdateRedAttentionGetter();
    // Published flashing: lit for the first half of each cycle.
    const bool lit_phase = global_flash_ctr <= 8;
    Write(NamedVar::attngettr_yellow, attngettr_yellow == 1 && lit_phase ? 1 : 0);
    Write(NamedVar::attngettr_red, attngettr_red == 1 && lit_phase ? 1 : 0);
}

}  // namespace lamps

void click_attngettr_yellow_button(int32_t) {
    attngettr_yellow_ack = 1;
    attngettr_yellow = 0;
}

void click_attngettr_red_button(int32_t) {
    attngettr_red_ack = 1;
    attngettr_red = 0;
    for (const lamps::OilWarning& oil : lamps::kOil)
        if (*oil.lamp == 1) *oil.ack = 1;
    if (mws_annun_config == 1) config_warn_ack = 1;
    StopAndReleaseSlot(g_pDSBufferConfig);
    StopAndReleaseSlot(g_pDSBufferChime);
}

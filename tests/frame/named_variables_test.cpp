// The named-variable registry: the registered list, the two passes, and the access convention.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "frame_test_support.h"

namespace {

using zvtest::HostTest;
using NamedVariables = HostTest;

// These tests drive the named-variable registry against a simulated host that records its calls,
// and compare what the host saw with the enum-indexed name list. RegisteredList rebuilds the
// expected list by walking the enum from 0 up to the registered count, so it relies on the
// registered names standing first in the enum. The registration and unregistration tests hold the
// recorded calls against that list, while the access tests write and read single variables through
// the host. Tests that unregister always register first, since the second pass is checked by what
// it undoes.
std::vector<std::string> RegisteredList() {
    std::vector<std::string> names;
    for (int32_t i = 0; i < kRegisteredNamedVarCount; ++i) {
        names.emplace_back(NamedVarName(static_cast<NamedVar>(i)));
    }
    return names;
}

TEST_F(NamedVariables, RegistrationPassCallsTheHostOnceForEachNameInListOrder) {
    RegisterNamedVariables();
    const auto& calls = host.registration_calls();
    // An assertion rather than an expectation: with a wrong count the comparisons below would add
    // only noise.
    ASSERT_EQ(calls.size(), 390u);
    EXPECT_EQ(calls, RegisteredList());
    // A set drops duplicates, so 390 distinct entries out of 390 calls means no name was
    // registered twice.
    EXPECT_EQ(std::set<std::string>(calls.begin(), calls.end()).size(), 390u);
    EXPECT_EQ(named_vars_registered, 1);
    EXPECT_EQ(host.RegisteredNames().size(), 390u);
}

// The first and last name of every group of the list, by list position (from 1).
TEST_F(NamedVariables, ListPositionsOfEachGroupsFirstAndLastName) {
    // The groups adjoin: one ends at 42 and the next starts at 43. A name inserted or removed in
    // the middle therefore shifts each later row, and a swap across a group boundary shows up as
    // well.
    const struct {
        int position;
        const char* name;
    } expected[] = {
        {1, "annun_ac_bus1_off"},
        {42, "annun_yellow_hyd_air_lo"},
        {43, "mws_annun_antiskid"},
        {49, "mws_annun_apu"},
        {50, "ac_pump_switch"},
        {88, "eng_eng1_anti_ice_switch"},
        {89, "eng1_anti_ice_switch_clicked"},
        {177, "green_lift_splr_switch_clicked"},
        {178, "csp_annun_autosplr"},
        {182, "attngettr_red"},
        {183, "yaw_damper_switch"},
        {186, "auto_splr_switch_clicked"},
        {187, "mws_annun_ice_prot"},
        {198, "annun_ice_r_pitot"},
        {199, "entry_light_switch"},
        {214, "nav_lights_switch_clicked"},
        {215, "fview"},
        {216, "ldg_alt_knob_clicked"},
        {217, "annun_apu_pwr_available"},
        {230, "annun_ram_air_vlv"},
        {231, "l_screen_wiper_switch"},
        {242, "avionics_master_switch_clicked"},
        {243, "zv_flood"},
        {254, "zv_oh_lit_text_clicked"},
        {255, "annun_antiskid_inop"},
        {264, "taxi_landing_lights_switch_clicked"},
        {265, "annun_glareshield_pull_up"},
        {275, "annun_flt_splr_g"},
        {276, "annun_landflapp"},
        {285, "n1set4_clicked"},
        {286, "mws_annun_oil1_lo"},
        {302, "mws_annun_rddr_vlv"},
        {303, "csp_annun_scrnheat_off"},
        {310, "csp_annun_wingtail_a_ice_on"},
        {311, "ehsi_brg_ptr"},
        {318, "ehsi_crs_mode_clicked"},
        {319, "ext_power_avail_clicked"},
        {324, "zv_cabin_announcements"},
        {325, "irs1_knob"},
        {330, "irs2_knob_clicked"},
        {331, "zv_play_sound"},
        {348, "mws_annun_wing_not_deiced"},
        {349, "rdmi_needle_one"},
        {353, "altimeter_bug_clicked"},
        {354, "vhf2_active"},
        {365, "adf2_knob_clicked"},
        {366, "zv_fo_window"},
        {367, "zv_cpt_window"},
        {368, "crs1_knob_clicked"},
        {375, "zv_dh_clicked"},
        {376, "zv_pfd_brt_clicked"},
        {379, "zv_nd_brt"},
        {380, "zv_baro_clicked"},
        {385, "859mode"},
        {386, "859id"},
        {390, "tcas_rng_decr_clicked"},
    };
    const auto names = RegisteredList();
    for (const auto& e : expected) {
        SCOPED_TRACE(e.position);
        // Positions count from 1 and the vector from 0, so position 390 reads index 389, the last
        // one. If the list were shorter, at() would throw and fail the test instead of reading
        // past the end.
        EXPECT_EQ(names.at(e.position - 1), e.name);
    }
}

TEST_F(NamedVariables, NamesAreLowerCaseSnakeCase) {
    // Runs to the full count, not the registered one, so the names left out of the passes obey the
    // same spelling rule.
    for (int32_t i = 0; i < kNamedVarCount; ++i) {
        const std::string name = NamedVarName(static_cast<NamedVar>(i));
        SCOPED_TRACE(name);
        // Needed on its own, because all_of is true for an empty string.
        EXPECT_FALSE(name.empty());
        // The parameter is unsigned char because islower and isdigit are undefined for negative
        // values other than EOF. A leading digit is allowed, as in 859mode.
        EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](unsigned char c) {
            return std::islower(c) || std::isdigit(c) || c == '_';
        }));
    }
}

TEST_F(NamedVariables, TheSixUsedButNotRegisteredNamesStayOutOfBothPasses) {
    const std::set<std::string> unregistered = {
        "pushbacktruck",     "annun_flt_autoland",     "tcas_knob",
        "tcas_knob_clicked", "cabin_tmp_knob_clicked", "fltdk_tmp_knob_clicked"};
    std::set<std::string> listed_unregistered;
    for (int32_t i = 0; i < kNamedVarCount; ++i) {
        const NamedVar var = static_cast<NamedVar>(i);
        if (!IsRegisteredNamedVar(var)) listed_unregistered.insert(NamedVarName(var));
    }
    // Set equality works both ways: a seventh unregistered name fails it, and so does one of these
    // six becoming registered.
    EXPECT_EQ(listed_unregistered, unregistered);

    RegisterNamedVariables();
    UnregisterNamedVariables();
    for (const auto& name : unregistered) {
        SCOPED_TRACE(name);
        // Counts in the call record, which still holds the registrations after the unregistration
        // pass has emptied the host's set of names.
        EXPECT_EQ(
            std::count(host.registration_calls().begin(), host.registration_calls().end(), name),
            0);
        EXPECT_EQ(std::count(host.unregistration_calls().begin(), host.unregistration_calls().end(),
                             name),
                  0);
    }
}

TEST_F(NamedVariables, UnregistrationPassNamesEveryRegisteredVariableOnce) {
    RegisterNamedVariables();
    UnregisterNamedVariables();
    const auto& calls = host.unregistration_calls();
    ASSERT_EQ(calls.size(), 390u);
    const auto registered = RegisteredList();
    // Compared as sets, so the order of this pass is left open. Together with the 390 calls and
    // 390 distinct names, equality means one call for each name.
    EXPECT_EQ(std::set<std::string>(calls.begin(), calls.end()),
              std::set<std::string>(registered.begin(), registered.end()));
    EXPECT_EQ(named_vars_registered, 0);
    EXPECT_TRUE(host.RegisteredNames().empty());
}

TEST_F(NamedVariables, RegistrationWritesNoValue) {
    host.SetNamed("zv_play_sound", 4.0);  // another gauge made and set it first
    RegisterNamedVariables();
    // A registration that also initialised the variable would have replaced the 4.0.
    EXPECT_EQ(host.Named("zv_play_sound"), 4.0);
}

TEST_F(NamedVariables, EachAccessLooksTheNameUpAndKeepsTheIdInTheVariablesIdGlobal) {
    RegisterNamedVariables();
    WriteNamedVar(NamedVar::ehsi_rng, 80.0);
    EXPECT_EQ(host.Named("ehsi_rng"), 80.0);
    // The id kept by the write must equal the one the host gives for the same name.
    EXPECT_EQ(NamedVarId(NamedVar::ehsi_rng), host.FindNamed("ehsi_rng"));

    host.SetNamed("zv_cabin_announcements", 1.0);
    EXPECT_EQ(ReadNamedVar(NamedVar::zv_cabin_announcements), 1.0);
    EXPECT_EQ(NamedVarId(NamedVar::zv_cabin_announcements),
              host.FindNamed("zv_cabin_announcements"));

    // A name the host does not know is still looked up and used as the host answers.
    WriteNamedVar(NamedVar::pushbacktruck, 1.0);
    // The failed lookup leaves -1 in the id global, and the write goes ahead without creating the
    // variable.
    EXPECT_EQ(NamedVarId(NamedVar::pushbacktruck), -1);
    EXPECT_EQ(host.FindNamed("pushbacktruck"), -1);
    host.SetNamed("pushbacktruck", 0.0);  // another party creates it
    // This write succeeds only if the name is looked up again; reusing the stored -1 would miss
    // the variable created in between.
    WriteNamedVar(NamedVar::pushbacktruck, 1.0);
    EXPECT_EQ(host.Named("pushbacktruck"), 1.0);
}

TEST_F(NamedVariables, AnIndexOutsideTheListHasNoNameAndNoSharedId) {
    const NamedVar outside = static_cast<NamedVar>(kNamedVarCount + 3);
    EXPECT_STREQ(NamedVarName(outside), "");
    // NamedVarId returns a reference, so even an index outside the list needs something writable
    // behind it. The 77 stored here must not show at the next out-of-range access, which has to
    // read -1.
    NamedVarId(outside) = 77;
    EXPECT_EQ(NamedVarId(static_cast<NamedVar>(-1)), -1);
    for (int32_t i = 0; i < kNamedVarCount; ++i) {
        // Compares addresses, not values: a write through an outside index must not land in the id
        // of a listed variable.
        EXPECT_NE(&NamedVarId(static_cast<NamedVar>(i)), &NamedVarId(outside));
    }
}

}  // namespace

/*
 * Checks the lists and leg rows built from an airport's loaded procedures. A test writes or reuses
 * a small world, loads an airport into slot 1 for departures or slot 2 for arrivals, sets the
 * selection globals and calls a List function, then reads the result from the slot's block or from
 * the global row arrays. Each such call replaces the earlier result, so results are read before
 * the next call. "------" stands for no choice, but whether it matches everything or nothing
 * differs between lists and rows, and the case tables pin that down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nav_test_world.h"
#include "procedure_test_world.h"

namespace {

using namespace proctest;
using Names = std::vector<std::string>;

// The lists are filled from index 1, so entry 0 is skipped and `count` itself is a valid index.
template <typename List>
Names NamesOf(const List& list, int32_t count) {
    Names names;
    for (int32_t i = 1; i <= count; ++i) names.emplace_back(list[i].c_str());
    return names;
}
Names TransNames(int32_t slot) {
    Names names;
    const AirportProcBlock& block = AirportProcData[slot];
    for (int32_t i = 1; i <= block.trans_count; ++i)
        names.emplace_back(block.trans_list[i].name.c_str());
    return names;
}
// The rows are numbered from 1 too, which is why the array type has one element more than the row
// capacity.
Names RowWpts(const CheckedArray<ProcLegRow, kProcLegRowCapacity + 1>& rows, int32_t count) {
    Names names;
    for (int32_t i = 1; i <= count; ++i) names.emplace_back(rows[i].wpt.c_str());
    return names;
}
Names RowTags(const CheckedArray<ProcLegRow, kProcLegRowCapacity + 1>& rows, int32_t count) {
    Names names;
    for (int32_t i = 1; i <= count; ++i) names.emplace_back(rows[i].proc_tag.c_str());
    return names;
}

class ProcedureLists : public ProcedureWorld {
protected:
    // The selections are globals that outlive a test, so they are reset here after the base class
    // has prepared its world. Without this a test would start with the choices of the one before
    // it.
    void SetUp() override {
        ProcedureWorld::SetUp();
        SidId = "------";
        StarId = "";
        sel_sid = sel_star = 0;
        gnsxls_dep_rwy = "------";
        gnsxls_sid_trans = "------";
        gnsxls_star_trans = "";
        gnsxls_arr_rwy = "";
        gnsxls_appr_type = gnsxls_appr_trans = "------";
        gnsxls_appr_wpts_shown = gnsxls_proc_line_code = 0;
    }
};

TEST_F(ProcedureLists, SidRunwaysSidsAndTransitions) {
    LoadAirportProcedures("ZSTH", 1);
    const AirportProcBlock& slot = AirportProcData[1];
    struct RunwayCase {
        const char* sid;
        Names runways;
    };
    // A SID with its own runways narrows the list to them. The wildcard, a SID without a runway
    // list and a name of no SID all give the airport's five runways.
    const RunwayCase runway_cases[] = {
        {"SID1", {"16R", "34L"}},
        {"------", {"16R", "34L", "07", "25", "36"}},
        {"NEWVT", {"16R", "34L", "07", "25", "36"}},  // no runway list: every runway
        {"NOSUCH", {"16R", "34L", "07", "25", "36"}},
        {"VECT1", {"25"}},
    };
    for (const RunwayCase& c : runway_cases) {
        SCOPED_TRACE(c.sid);
        ListSidRunways(c.sid);
        EXPECT_EQ(NamesOf(slot.proc_rwy_list, slot.proc_rwy_count), c.runways);
    }
    struct SidCase {
        const char* rwy;
        const char* trans;
        Names sids;
    };
    // A SID has to pass both filters. With "07" and "EAST", NEWVT serves the runway but has no
    // such transition and CLIMB1 has the transition but not the runway, so the list is empty. An
    // empty transition lets all pass, as "34L" with "" shows, whereas an empty runway matches just
    // the SID that has no runway list.
    const SidCase sid_cases[] = {
        {"------",
         "------",
         {"SID1", "CLIMB1", "TURN1", "BACK1", "BACK2", "VECT1", "NEWVT", "PLAIN1"}},
        {"", "------", {"NEWVT"}},  // an empty runway is no wildcard
        {"34L", "", {"SID1", "NEWVT"}},
        {"34", "------", {"NEWVT"}},  // 34 is not 34L
        {"------", "X", {"SID1"}},
        {"------", "FIX2", {"SID1"}},  // the end of a common part counts with its own name
        {"------", "EAST", {"CLIMB1"}},
        {"07", "EAST", {}},
    };
    for (const SidCase& c : sid_cases) {
        SCOPED_TRACE(std::string(c.rwy) + "/" + c.trans);
        ListRunwaySids(c.rwy, c.trans);
        EXPECT_EQ(NamesOf(slot.rwy_sid_list, slot.rwy_sid_count), c.sids);
    }
    // The last argument picks which names are listed: 0 includes FIX2, the end of SID1's common
    // part, 1 leaves it out, and 2 gives no names.
    ListSidTransitions("SID1", "------", 0);
    EXPECT_EQ(TransNames(1), (Names{"FIX2", "X", "Y"}));
    ListSidTransitions("SID1", "------", 1);
    EXPECT_EQ(TransNames(1), (Names{"X", "Y"}));
    ListSidTransitions("SID1", "07", 0);
    EXPECT_EQ(TransNames(1), Names{});
    ListSidTransitions("SID1", "------", 2);
    EXPECT_EQ(TransNames(1), Names{});
    // With no SID chosen the transitions of all SIDs are merged and sorted, so CLIMB1's EAST comes
    // ahead of SID1's X and Y.
    ListSidTransitions("------", "------", 1);
    EXPECT_EQ(TransNames(1), (Names{"EAST", "X", "Y"}));
}

TEST_F(ProcedureLists, SidLegRows) {
    LoadAirportProcedures("ZSTH", 1);
    struct Case {
        const char* sid;
        const char* trans;
        const char* rwy;
        Names wpts;
        Names tags;
    };
    // The first row's tag is empty, and the later ones carry the SID's name, with the transition
    // after a dot when one is chosen. Without a transition just the common part is listed. The
    // runway "------" is no wildcard here: both legs of PLAIN1 are for a runway, so it has no rows
    // until 07 is chosen.
    const Case cases[] = {
        {"SID1", "------", "------", {"FIX1", "FIX2"}, {"", "SID1"}},
        {"SID1", "", "------", {"FIX1", "FIX2"}, {"", "SID1"}},
        {"SID1", "X", "------", {"FIX1", "FIX2", "FIX3"}, {"", "SID1.X", "SID1.X"}},
        {"SID1", "Y", "16R", {"FIX1", "FIX2", "FIX4"}, {"", "SID1.Y", "SID1.Y"}},
        // Legs for one runway show only with that runway chosen.
        {"CLIMB1", "EAST", "36", {"HD250", "TR180", "HD090"}, {"", "CLIMB1.EAST", "CLIMB1.EAST"}},
        {"CLIMB1", "EAST", "------", {"TR180", "HD090"}, {"", "CLIMB1.EAST"}},
        {"PLAIN1", "------", "------", {}, {}},
        {"PLAIN1", "------", "07", {"FIXP1", "FIXP2"}, {"", "PLAIN1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sid) + "/" + c.trans + "/" + c.rwy);
        // An unknown name leaves the selection as it was, so without this reset a failed lookup
        // would go on listing the previous case's SID.
        sel_sid = 0;
        SelectSidByName(c.sid);
        SidId = c.sid;
        gnsxls_sid_trans = c.trans;
        gnsxls_dep_rwy = c.rwy;
        ListSidLegRows();
        EXPECT_EQ(RowWpts(SidLegRows, sid_leg_row_count), c.wpts);
        EXPECT_EQ(RowTags(SidLegRows, sid_leg_row_count), c.tags);
    }
    // Positions and fly-over flags come with the rows.
    SelectSidByName("SID1");
    // SidId still holds PLAIN1 from the last case, which has no rows without a runway. The three
    // rows below are SID1's, so the legs follow the number in sel_sid and not the name.
    gnsxls_sid_trans = "Y";
    gnsxls_dep_rwy = "------";
    ListSidLegRows();
    ASSERT_EQ(sid_leg_row_count, 3);
    EXPECT_EQ(SidLegRows[3].flyover, 1);
    EXPECT_DOUBLE_EQ(SidLegRows[3].lat, -34.30);
    EXPECT_EQ(SidLegRows[3].alt_text, "7000");
    // A name of no SID leaves the selection; a selection outside the SIDs selects none.
    SelectSidByName("sid1");
    // Names are matched with their case: "sid1" is not SID1, and the earlier choice stays.
    EXPECT_EQ(sel_sid, 1);
    // The airport has eight SIDs, so 9 is the first number past them. A number outside 1 to 8 has
    // to give an empty list and must not be used as an index.
    for (int32_t outside : {0, -1, 9, 201, 100000}) {
        sel_sid = outside;
        ListSidLegRows();
        EXPECT_EQ(sid_leg_row_count, 0) << outside;
    }
}

TEST_F(ProcedureLists, StarListsAndRows) {
    LoadAirportProcedures("ZSWW", 2);
    const AirportProcBlock& slot = AirportProcData[2];
    struct StarCase {
        const char* rwy;
        const char* trans;
        Names stars;
    };
    // The filters combine as for the SIDs: STAR2 appears even for an empty runway, and STAR3 is
    // missing from the list for 11. An empty transition again lets all STARs of the runway
    // through.
    const StarCase star_cases[] = {
        {"------", "------", {"STAR1", "STAR2", "STAR3", "STAR4"}},
        {"11", "", {"STAR1", "STAR2", "STAR4"}},
        {"", "------", {"STAR2"}},
        {"------", "ABC", {"STAR1"}},
        {"------", "FIX2", {"STAR1"}},  // the end of a common part counts with its own name
        // Branch names, as the transition list gives them, not the STARs' waypoints.
        {"------", "FIX1", {}},
        {"------", "FIX5", {}},
        {"------", "HD180", {}},
        {"29", "FIXC", {}},
    };
    for (const StarCase& c : star_cases) {
        SCOPED_TRACE(std::string(c.rwy) + "/" + c.trans);
        ListRunwayStars(c.rwy, c.trans);
        EXPECT_EQ(NamesOf(slot.rwy_star_list, slot.rwy_star_count), c.stars);
    }
    // A branch whose first fix has another name: T05 of BIG1 starts at B05.
    LoadAirportProcedures("ZARR", 2);
    ListRunwayStars("------", "T05");
    EXPECT_EQ(NamesOf(slot.rwy_star_list, slot.rwy_star_count), Names{"BIG1"});
    ListRunwayStars("------", "B05");
    EXPECT_EQ(NamesOf(slot.rwy_star_list, slot.rwy_star_count), Names{});
    // Slot 2 now holds ZARR, so ZSWW has to be loaded again before its lists are asked for.
    LoadAirportProcedures("ZSWW", 2);
    ListStarRunways("STAR1");
    EXPECT_EQ(NamesOf(slot.proc_rwy_list, slot.proc_rwy_count), (Names{"11", "29"}));
    ListStarRunways("------");
    EXPECT_EQ(slot.proc_rwy_count, 5);
    // The last argument works as for the SIDs: 0 adds FIX2, the end of the common part, and 1
    // lists the branches alone.
    ListStarTransitions("STAR1", "------", 0);
    EXPECT_EQ(TransNames(2), (Names{"ABC", "FIX2"}));
    ListStarTransitions("STAR1", "------", 1);
    EXPECT_EQ(TransNames(2), (Names{"ABC"}));
    // No STAR is chosen but a runway is, so the names of the STARs serving 29 are merged into one
    // sorted list.
    ListStarTransitions("------", "29", 0);
    EXPECT_EQ(TransNames(2), (Names{"ABC", "FIX2", "FIXA"}));

    struct RowCase {
        const char* trans;
        const char* rwy;
        Names wpts;
        Names tags;
    };
    // A STAR's tag puts the transition before the name, the reverse of a SID's. FIX3 is bound to a
    // runway and its text contains "27L", so "7L" finds it as well, and so does the empty runway,
    // which is part of any text. "------" is not in that text, so FIX2 remains alone.
    const RowCase row_cases[] = {
        {"", "", {"FIX2", "FIX3"}, {"", "STAR1"}},
        {"ABC", "", {"ABC", "FIX1", "FIX2", "FIX3"}, {"", "ABC.STAR1", "ABC.STAR1", "ABC.STAR1"}},
        {"------", "27L", {"FIX2", "FIX3"}, {"", "STAR1"}},
        {"", "7L", {"FIX2", "FIX3"}, {"", "STAR1"}},  // a plain substring test
        {"", "------", {"FIX2"}, {""}},
    };
    SelectStarByName("STAR1");
    StarId = "STAR1";
    for (const RowCase& c : row_cases) {
        SCOPED_TRACE(std::string(c.trans) + "/" + c.rwy);
        gnsxls_star_trans = c.trans;
        gnsxls_arr_rwy = c.rwy;
        ListStarLegRows();
        EXPECT_EQ(RowWpts(StarLegRows, star_leg_row_count), c.wpts);
        EXPECT_EQ(RowTags(StarLegRows, star_leg_row_count), c.tags);
    }
    SelectStarByName("star1");
    EXPECT_EQ(sel_star, 1);
    // With four STARs, 5 is the first number past the end.
    for (int32_t outside : {0, 5, -3}) {
        sel_star = outside;
        ListStarLegRows();
        EXPECT_EQ(star_leg_row_count, 0) << outside;
    }
}

// A leg serving six runways keeps its whole list: the rows of every one of them hold it. A leg
// whose list is longer than a leg keeps is refused, never cut (a cut list would serve other
// runways than the file says).
TEST_F(ProcedureLists, LegsServingSixRunwaysAreRowsOfEachOfThem) {
    const std::string six = "01L,01C,01R,19L,19C,19R";
    // This makes 18 runways in 71 characters, against 23 characters for the six that have to fit.
    const std::string too_long = six + ",01L,01C,01R,19L,19C,19R,01L,01C,01R,19L,19C,19R";
    // The test depends on this list being too long. If a leg's capacity grew past it, the missing
    // rows below would no longer be expected.
    ASSERT_FALSE(ProcRunwayList::Fits(too_long));
    navtest::TempWorld world;
    std::string apt = "ZSIX SIX 0 -10.5 -20.5";
    for (const char* rwy : {"01L", "01C", "01R", "19L", "19C", "19R"}) {
        apt += std::string(" ") + rwy + "_9000_-10.5_-20.5_" + (rwy[0] == '0' ? "10" : "190");
    }
    world.Write("apts.txt", apt + "\n");
    // FIXA names the six runways, FIXB and FIXD serve all of them, and FIXC carries the list that
    // is too long. FIXD comes after the refused leg to show that reading goes on with the next
    // line.
    world.Write("sids.txt", "[ZSIX]\nT SID6 H " + six + "\nSID6 FIXA 5000 " + six +
                                " -10.6 -20.6\nSID6 FIXB 6000 --- -10.7 -20.7\nSID6 FIXC 7000 " +
                                too_long + " -10.8 -20.8\nSID6 FIXD 8000 --- -10.9 -20.9\n");
    world.Write("stars.txt", "[ZSIX]\nT STAR6 H " + six + "\nSTAR6 FIXE 9000 --- -10.1 -20.1\n" +
                                 "STAR6 FIXF 5000 " + too_long + " -10.2 -20.2\nSTAR6 FIXG 4000 " +
                                 six + " -10.3 -20.3\n");
    CopyString(world.root().string().c_str(), sim_root_folder);
    LoadAirportProcedures("ZSIX", 1);
    LoadAirportProcedures("ZSIX", 2);
    SidId = "SID6";
    SelectSidByName("SID6");
    SelectStarByName("STAR6");
    gnsxls_sid_trans = gnsxls_star_trans = "------";
    // The first, fifth and last runway of the list: a list cut short would lose the later ones
    // first.
    for (const char* rwy : {"01L", "19C", "19R"}) {
        SCOPED_TRACE(rwy);
        gnsxls_dep_rwy = gnsxls_arr_rwy = rwy;
        ListSidLegRows();
        EXPECT_EQ(RowWpts(SidLegRows, sid_leg_row_count), (Names{"FIXA", "FIXB", "FIXD"}));
        ListStarLegRows();
        EXPECT_EQ(RowWpts(StarLegRows, star_leg_row_count), (Names{"FIXE", "FIXG"}));
    }
    EXPECT_EQ(Sid("SID6")->legs[1].rwy_text, six);
    // FIXF was refused and leaves no gap, so FIXG, the third leg in the file, is leg 2.
    EXPECT_EQ(Star("STAR6")->legs[2].rwy_text, six);
}

// Two airports share the files: ZCAP's four STAR transitions check the sorting, and ZMNY's 130 go
// past the list's capacity. For the SIDs it is ZCAP that has the 130.
TEST_F(ProcedureLists, TransitionsSortByteOrderAndStopAtTheCapacity) {
    navtest::TempWorld world;
    std::string many;
    // Counting down makes the file's order differ from the sorted one, so the names at both ends
    // of the full list tell which order was kept.
    for (int i = 130; i >= 1; --i) {
        many += "T" + std::to_string(i) + ".S1 F" + std::to_string(i) + " 1 --- -10 -20\n";
    }
    world.Write("stars.txt",
                "[ZCAP]\nab.S1 F1 1 --- -10 -20\nAB.S1 F2 1 --- -10 -20\n"
                "A.S1 F3 1 --- -10 -20\nB.S1 F4 1 --- -10 -20\n[ZMNY]\n" +
                    many);
    world.Write("apts.txt",
                "ZCAP CAPACITY 0 -10.5 -20.5 09_1000_-10.5_-20.5_90\n"
                "ZMNY MANY 0 -10.5 -20.5 09_1000_-10.5_-20.5_90\n");
    std::string sids = "[ZCAP]\nT S1 H\n";
    for (int i = 130; i >= 1; --i) {
        // In a SID line the transition follows the dot, while in the STAR lines above it comes
        // first.
        sids += "S1.T" + std::to_string(i) + " F" + std::to_string(i) + " 1 --- -10 -20\n";
    }
    world.Write("sids.txt", sids);
    CopyString(world.root().string().c_str(), sim_root_folder);
    LoadAirportProcedures("ZCAP", 2);
    ListStarTransitions("------", "------", 0);
    // Capitals sort before small letters and a shorter name before a longer one that starts with
    // it.
    EXPECT_EQ(TransNames(2), (Names{"A", "AB", "B", "ab"}));
    // A STAR list cut at the capacity keeps the file's order.
    LoadAirportProcedures("ZMNY", 2);
    ListStarTransitions("S1", "------", 0);
    ASSERT_EQ(AirportProcData[2].trans_count, kTransListCapacity);
    EXPECT_EQ(AirportProcData[2].trans_list[1].name, "T130");
    // T130 down to T11 are 120 names, which fill the list, so T10 to T1 are dropped. In sorted
    // order T130 would not be first.
    EXPECT_EQ(AirportProcData[2].trans_list[kTransListCapacity].name, "T11");
    LoadAirportProcedures("ZCAP", 1);
    ListSidTransitions("S1", "------", 0);
    EXPECT_EQ(AirportProcData[1].trans_count, kTransListCapacity);
    sel_sid = 1;
    gnsxls_sid_trans = "------";
    ListSidLegRows();
    // All legs of S1 belong to transitions and there is no common part, so nothing is listed until
    // one is chosen.
    EXPECT_EQ(sid_leg_row_count, 0);
    gnsxls_sid_trans = "T130";
    ListSidLegRows();
    EXPECT_EQ(RowWpts(SidLegRows, sid_leg_row_count), Names{"F130"});
}

// An approach with more transitions than the list holds fills it and stops there.
TEST_F(ProcedureLists, ApproachTransitionsStopAtTheCapacity) {
    navtest::TempWorld world;
    std::string apps = "[ZCAP]\n";
    for (int i = 1; i <= kAppTransCapacity + 10; ++i) {
        // Each leg is an IAF with its own name, so each one gives a transition.
        apps += "ILS09 ILS F" + std::to_string(i) + " IAF 1 -10.5 -20.5\n";
    }
    world.Write("apps.txt", apps);
    world.Write("apts.txt", "ZCAP CAPACITY 0 -10.5 -20.5 09_1000_-10.5_-20.5_90\n");
    CopyString(world.root().string().c_str(), sim_root_folder);
    LoadAirportProcedures("ZCAP", 2);
    // The legs themselves are all kept, which shows that the limit met below is that of the
    // transition list and not of the approach.
    ASSERT_EQ(AirportProcData[2].approaches[1].leg_count, kAppTransCapacity + 10);
    gnsxls_appr_type = "ILS";
    gnsxls_arr_rwy = "------";
    ListRunwayApproaches();
    EXPECT_EQ(AirportProcData[2].app_trans_count, kAppTransCapacity);
    // The transitions are taken in the order of the legs, so the last one kept is the one numbered
    // with the capacity and the ten after it are left out.
    EXPECT_EQ(AirportProcData[2].app_trans_list[kAppTransCapacity].name,
              "F" + std::to_string(kAppTransCapacity));
}

// An arrival airport taken back from aside (another one looked at meanwhile) lists its own
// approaches again, not those of the airport it replaced.
TEST_F(ProcedureLists, AnAirportBackFromAsideListsItsOwnApproaches) {
    // ApproachList is a global outside the slot's block, so it has to follow whichever airport
    // slot 2 holds. The names are copied out here because the next airport overwrites the list.
    const auto entries = [] {
        Names names;
        for (int32_t i = 1; i <= approach_list_count; ++i) {
            names.push_back(ApproachList[i].app_name.c_str());
        }
        return names;
    };
    ASSERT_TRUE(HoldAirportInSlot("ZSWW", 2));
    const Names zsww = entries();
    ASSERT_EQ(zsww.front(), "ILS11");
    ASSERT_TRUE(HoldAirportInSlot("ZWST", 2));
    // This shows that the list really changed in between. Otherwise the last comparison would also
    // hold if no switch had touched it.
    ASSERT_EQ(entries().front(), "ILS22R");
    ASSERT_TRUE(HoldAirportInSlot("ZSWW", 2));
    EXPECT_EQ(entries(), zsww);
}

TEST_F(ProcedureLists, ApproachLists) {
    LoadAirportProcedures("ZSWW", 2);
    const AirportProcBlock& slot = AirportProcData[2];
    Names entries;
    for (int32_t i = 1; i <= approach_list_count; ++i) {
        entries.push_back(std::string(ApproachList[i].app_type.c_str()) +
                          ApproachList[i].app_name.c_str());
    }
    // Type and name are joined without a gap: "ILSILS11" is type ILS with name ILS11, "NDB" is
    // type NDB with an empty name, and "NDBA" is NDB with name A. Types differing in case stay
    // separate entries.
    EXPECT_EQ(entries, (Names{"ILSILS11", "vorVOR29", "VORVOR29", "NDB", "NDBA"}));

    struct RunwayCase {
        const char* type;
        const char* trans;
        Names runways;
    };
    // A transition that no approach of the type has does not empty the list: ILS with NOSUCH gives
    // all five runways, as if nothing were chosen, where ILS with ECHO gives 11.
    const RunwayCase runway_cases[] = {
        {"ILS", "------", {"11"}},
        {"------", "------", {"11", "29", "07L", "07", "25"}},  // "A" serves every runway
        {"VOR", "------", {"29"}},
        {"ILS", "NOSUCH", {"11", "29", "07L", "07", "25"}},
        {"ILS", "ECHO", {"11"}},
    };
    for (const RunwayCase& c : runway_cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.trans);
        ListApproachRunways(c.type, c.trans);
        EXPECT_EQ(NamesOf(slot.proc_rwy_list, slot.proc_rwy_count), c.runways);
    }
    struct TypeCase {
        const char* rwy;
        const char* trans;
        Names types;
    };
    // The first value is compared with approach names such as ILS11, not with bare runway numbers.
    // A type appears once however many approaches share it, so the two NDB approaches give one
    // entry.
    const TypeCase type_cases[] = {
        {"ILS11", "------", {"ILS", "NDB"}},  // the empty name serves every runway
        {"11", "------", {"NDB"}},            // names are compared whole
        {"------", "------", {"ILS", "vor", "VOR", "NDB"}},
        {"------", "ECHO", {"ILS"}},
    };
    for (const TypeCase& c : type_cases) {
        SCOPED_TRACE(std::string(c.rwy) + "/" + c.trans);
        // What is read back from this call is the list of types. The transitions come from
        // ListRunwayApproaches further down.
        ListApproachTransitions(c.rwy, c.trans);
        Names types;
        for (int32_t i = 1; i <= slot.app_type_count; ++i)
            types.emplace_back(slot.app_types[i].header_text.c_str());
        EXPECT_EQ(types, c.types);
    }
    // ListRunwayApproaches takes its filters from these globals, and here the runway is the bare
    // "11" rather than the approach's name.
    gnsxls_appr_type = "ILS";
    gnsxls_arr_rwy = "11";
    ListRunwayApproaches();
    Names trans;
    for (int32_t i = 1; i <= slot.app_trans_count; ++i)
        trans.emplace_back(slot.app_trans_list[i].name.c_str());
    EXPECT_EQ(trans, (Names{"ECHO"}));
    gnsxls_appr_type = "------";
    gnsxls_arr_rwy = "------";
    ListRunwayApproaches();
    trans.clear();
    for (int32_t i = 1; i <= slot.app_trans_count; ++i)
        trans.emplace_back(slot.app_trans_list[i].name.c_str());
    // These names stay in the order they were found and are not sorted as SID and STAR transitions
    // are: ABC/VT comes last.
    EXPECT_EQ(trans, (Names{"ECHO", "HOTEL", "IAF*", "HP", "ABC/VT"}));

    // "------" is no wildcard for the rows: no type chosen, no rows.
    ListApproachLegRows();
    EXPECT_EQ(app_leg_row_count, 0);
    gnsxls_appr_type = "ILS";
    gnsxls_arr_rwy = "11";
    gnsxls_appr_trans = "ECHO";
    ListApproachLegRows();
    // The chosen transition covers ECHO and FOXT. The TR110 before it and everything from PT110 on
    // belong to the approach itself.
    EXPECT_EQ(RowWpts(AppLegRows, app_leg_row_count),
              (Names{"TR110", "ECHO", "FOXT", "PT110", "PT020", "TR110", "GOLF", "RW11"}));
    Names roles;
    for (int32_t i = 1; i <= app_leg_row_count; ++i) roles.emplace_back(AppLegRows[i].role.c_str());
    EXPECT_EQ(roles, (Names{"", "IAF", "", "", "", "", "FAF", "MAP"}));
    EXPECT_EQ(AppLegRows[1].proc_tag, "ILS");
    // SetUp put both of these at 0, so the values come from the listing calls in this test.
    EXPECT_EQ(gnsxls_appr_wpts_shown, 1);
    EXPECT_EQ(gnsxls_proc_line_code, 1);
    gnsxls_appr_trans = "OTHER";
    ListApproachLegRows();
    // No transition is called OTHER, so ECHO and FOXT drop out and six of the eight rows remain.
    EXPECT_EQ(RowWpts(AppLegRows, app_leg_row_count),
              (Names{"TR110", "PT110", "PT020", "TR110", "GOLF", "RW11"}));
}

TEST_F(ProcedureLists, NoProceduresLoaded) {
    // ZWST has approaches, ILS22R among them, but it is in slot 1. The approach lists work on slot
    // 2, so nothing of ZWST may show up in the counts below.
    LoadAirportProcedures("ZWST", 1);
    LoadAirportProcedures("ZSTH", 2);  // no approaches there
    ListApproachRunways("------", "------");
    // With no approaches to narrow the choice, the list falls back to all five runways of the
    // airport.
    EXPECT_EQ(AirportProcData[2].proc_rwy_count, 5);
    ListApproachTransitions("------", "------");
    EXPECT_EQ(AirportProcData[2].app_type_count, 0);
    EXPECT_EQ(approach_list_count, 0);
}

}  // namespace

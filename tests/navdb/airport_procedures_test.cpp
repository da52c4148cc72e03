/*
 * Checks how airport lines become runway records and how those records live in the airport slots.
 * Runway text is split into subfields and then converted, while whole lines are looked up in
 * apts.txt under sim_root_folder and loaded into slot 1 (origin) or slot 2 (destination). A load
 * also writes shared state outside the slot: candidate record 1, the elevation text and, for the
 * origin, the altitude of flight plan leg 0. Because all of this is global, the fixture resets it
 * before each test and afterwards requires that no index fault was counted. The later tests cover
 * swapping airports in a slot, and storage that is taken only when a procedure is written.
 */
#include "navdb/airport_procedures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/gnsxls_candidates.h"
#include "frame/module_entry.h"
#include "nav_test_world.h"
#include "navdb/flight_plan.h"
#include "navdb/waypoint_lookup.h"

namespace {

using navtest::TempWorld;

// The path is built from the source directory, so the tests find their data whatever directory
// they are started from.
std::string AirportWorldRoot() {
    return std::string(ZV_SOURCE_DIR) + "/tests/fixtures/airport_world";
}

class AirportSlots : public ::testing::Test {
protected:
    // The root must be set before any load, since apts.txt is looked up beneath it. Leg 0 and the
    // candidate globals are cleared too, because a load writes them and a value left by an earlier
    // test could pass for a result of this one.
    void SetUp() override {
        CopyString(AirportWorldRoot().c_str(), sim_root_folder);
        ResetAirportProcData();
        airport_proc_index_faults = 0;
        FlightPlan[0] = FlightPlanLeg();
        wpt_candidate_count = 0;
        gnsxls_candidate = 0;
    }
    // An index out of range does not stop the program but is counted, so this check is what makes
    // one visible. A test that provokes faults on purpose has to set the count back to 0 before it
    // ends.
    void TearDown() override { EXPECT_EQ(airport_proc_index_faults, 0); }
};

// --- runway columns ---

TEST(RunwayColumns, SubfieldsIntoRecords) {
    struct Case {
        const char* column;
        const char* ident;
        int32_t length;
        double lat, lon, heading;
        const char* ref_text;
        const char* extra_text;
        double extra_value, recip;
    };
    // The last number is the heading turned by 180 and kept below 360: 270 gives 450 - 360 = 90,
    // 180 gives 0 and not 360, and 4 gives 184. A missing heading counts as 0 and so gives 180.
    const Case cases[] = {
        {"27L_9000_33_-112_270_X_Y_270", "27L", 9000, 33, -112, 270, "X", "Y", 270, 90},
        {"18_7000_1.5_2.5_180", "18", 7000, 1.5, 2.5, 180, "", "", 0, 0},
        {"20_7000_1_2_200", "20", 7000, 1, 2, 200, "", "", 0, 20},
        {"09_7000_1_2_90", "09", 7000, 1, 2, 90, "", "", 0, 270},
        {"09", "09", 0, 0, 0, 0, "", "", 0, 180},
        // Numbers read by the leading-number rule; runs of "_" are one separator.
        {"27__9000ft_51.5N_x_270.5deg", "27", 9000, 51.5, 0, 270.5, "", "", 0, 90.5},
        // Further subfields are ignored.
        {"01_1_2_3_4_A_B_5_C_D", "01", 1, 2, 3, 4, "A", "B", 5, 184},
        // Texts longer than their fields are shortened, never written past them.
        {"RWY0123456789_1_2_3_4_REFERENCE0123456789", "RWY0123", 1, 2, 3, 4, "REFERENCE012345", "",
         0, 184},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // Both structures are new for each case, so a column with few subfields cannot pass on
        // values left by the one before.
        RunwaySubfields fields;
        SplitRunwaySubfields(c.column, fields);
        RunwayRecord r;
        RunwayFromSubfields(fields, r);
        EXPECT_EQ(r.ident, c.ident);
        EXPECT_EQ(r.length_ft, c.length);
        EXPECT_DOUBLE_EQ(r.lat, c.lat);
        EXPECT_DOUBLE_EQ(r.lon, c.lon);
        EXPECT_DOUBLE_EQ(r.heading, c.heading);
        EXPECT_EQ(r.ref_text, c.ref_text);
        EXPECT_EQ(r.extra_text, c.extra_text);
        EXPECT_DOUBLE_EQ(r.extra_value, c.extra_value);
        EXPECT_DOUBLE_EQ(r.recip_heading, c.recip);
    }
}

TEST(RunwayColumns, AirportLineColumns) {
    AirportLineColumns columns;
    // Leading blanks make no empty first column, and a run of blanks is one separator. Column 0 is
    // the name here: the ident that starts a line in the file is not part of this text.
    SplitAirportLineColumns("  NAME   12  1.5 2.5 A B ", columns);
    EXPECT_EQ(columns.column[0], "NAME");
    EXPECT_EQ(columns.column[1], "12");
    EXPECT_EQ(columns.column[4], "A");
    EXPECT_EQ(columns.column[5], "B");
    EXPECT_TRUE(columns.column[6].empty());

    // Columns beyond number 23 are ignored.
    std::string line = "N E LAT LON";
    // The four words before the loop take columns 0 to 3, so R0 is column 4 and R19 is column 23,
    // the last one kept. R20 to R29 are dropped.
    for (int i = 0; i < 30; ++i) line += " R" + std::to_string(i);
    SplitAirportLineColumns(line, columns);
    EXPECT_EQ(columns.column[23], "R19");
}

TEST(RunwayColumns, FixedColumnLines) {
    // The fields are taken by position and not by separators: airport EGLL runs straight into
    // runway 9 with no blank between them.
    const std::string line =
        "RUNWAY                  EGLL9           51.477700  -0.484900 RWY FIXED COLUMN LINE";
    FixedColumnRunway r;
    ASSERT_TRUE(ReadFixedColumnRunwayLine(line, true, r));
    EXPECT_EQ(r.airport, "EGLL");
    EXPECT_EQ(r.runway, "9");
    EXPECT_DOUBLE_EQ(r.lat, 51.4777);
    EXPECT_DOUBLE_EQ(r.lon, -0.4849);

    // Blanks in the runway field: trailing ones go, the first character stays.
    ASSERT_TRUE(ReadFixedColumnRunwayLine(
        "RUNWAY                  EGLL               51.477700  -0.484900 RWY FIXED COLUMN LINE",
        true, r));
    // An all-blank field is trimmed to one blank and not to an empty text, so callers cannot test
    // for a missing runway with empty().
    EXPECT_EQ(r.runway, " ");

    // 70 characters with the line end are too short; 71 are enough.
    const std::string seventy(70, 'X');
    // The flag tells whether the line had a line end, which counts as one character. So 69 + 1 and
    // 70 + 0 are refused, and 70 + 1 is accepted.
    EXPECT_FALSE(ReadFixedColumnRunwayLine(std::string_view(seventy).substr(0, 69), true, r));
    EXPECT_FALSE(ReadFixedColumnRunwayLine(seventy, false, r));
    EXPECT_TRUE(ReadFixedColumnRunwayLine(seventy, true, r));
}

// --- slots ---

TEST_F(AirportSlots, OriginSlotFromTheAirportLine) {
    // An unusual count is set beforehand, so that a load which wrote the count would show at the
    // end of the test.
    wpt_candidate_count = 7;
    LoadAirportProcedures("EGLL", 1);
    const AirportProcBlock& s = AirportProcData[1];
    EXPECT_EQ(s.ident, "EGLL");
    EXPECT_EQ(s.name, "LONDON_HEATHROW");
    EXPECT_DOUBLE_EQ(s.apt_lat, 51.4775);
    EXPECT_DOUBLE_EQ(s.apt_lon, -0.461389);
    EXPECT_DOUBLE_EQ(s.apt_elev, 83.0);
    EXPECT_EQ(s.lat_text, "N51:28:38");
    // The sign becomes the letter: -0.461389 is W, 0.461389 * 60 = 27.683 gives 27 minutes, and
    // 0.68334 * 60 = 41.0 gives 41 seconds.
    EXPECT_EQ(s.lon_text, "W00:27:41");
    EXPECT_EQ(apt_elev_text, "83");
    // The origin's elevation also becomes the altitude of the first leg. Only slot 1 does this;
    // the destination test checks the opposite.
    EXPECT_DOUBLE_EQ(FlightPlan[0].alt, 83.0);

    // Runways are numbered from 1, so the valid records are runways[1] to runways[runway_count].
    // The count is asserted first because the checks below rely on it.
    ASSERT_EQ(s.runway_count, 4);
    EXPECT_EQ(s.runways[1].ident, "09L");
    EXPECT_EQ(s.runways[1].length_ft, 12799);
    EXPECT_DOUBLE_EQ(s.runways[1].lon, -0.4849);
    EXPECT_EQ(s.runways[1].ref_text, "ILS");
    EXPECT_EQ(s.runways[1].extra_text, "109.50");
    EXPECT_DOUBLE_EQ(s.runways[1].recip_heading, 270.0);
    EXPECT_EQ(s.runways[2].ident, "27R");
    EXPECT_EQ(s.runways[2].extra_text, "110.30");
    EXPECT_DOUBLE_EQ(s.runways[2].recip_heading, 90.0);
    EXPECT_EQ(s.runways[4].ident, "27L");

    // Record 1 of the candidates is the airport; the count is left alone.
    EXPECT_EQ(WptCandidates(1).ident, "EGLL");
    EXPECT_EQ(WptCandidates(1).kind, "APT");
    EXPECT_DOUBLE_EQ(WptCandidates(1).lat, 51.4775);
    EXPECT_TRUE(WptCandidates(1).info.empty());
    EXPECT_EQ(gnsxls_candidate, 1);
    EXPECT_EQ(wpt_candidate_count, 7);
}

TEST_F(AirportSlots, DestinationSlotLeavesTheOriginLegAlone) {
    // 555 differs from the elevation of KPHX, 1135, so a destination load that wrote leg 0 would
    // be noticed.
    FlightPlan[0].alt = 555.0;
    LoadAirportProcedures("KPHX", 2);
    const AirportProcBlock& s = AirportProcData[2];
    EXPECT_EQ(s.ident, "KPHX");
    EXPECT_DOUBLE_EQ(s.apt_elev, 1135.0);
    ASSERT_EQ(s.runway_count, 3);
    EXPECT_EQ(s.runways[1].ident, "27L");
    EXPECT_DOUBLE_EQ(s.runways[1].lat, 33.0);
    EXPECT_DOUBLE_EQ(s.runways[1].lon, -112.0);
    EXPECT_DOUBLE_EQ(s.runways[1].extra_value, 270.0);
    // A reciprocal of north is stored as 0, never as 360, so code comparing headings must expect
    // 0.
    EXPECT_DOUBLE_EQ(s.runways[2].recip_heading, 0.0);
    EXPECT_DOUBLE_EQ(s.runways[3].recip_heading, 20.0);
    EXPECT_DOUBLE_EQ(FlightPlan[0].alt, 555.0);
    EXPECT_EQ(AirportProcData[1].runway_count, 0);
    // Both slots share this one text, and it shows the airport loaded last, whichever slot that
    // was.
    EXPECT_EQ(apt_elev_text, "1135");
}

TEST_F(AirportSlots, FileLinesAreComparedInUpperCase) {
    // Only the file's side is converted to upper case. The ident asked for is compared as given,
    // which is why "egll" fails in the next test.
    LoadAirportProcedures("EGSS", 2);
    EXPECT_EQ(AirportProcData[2].ident, "EGSS");
    EXPECT_EQ(AirportProcData[2].name, "LONDON_STANSTED");
    EXPECT_EQ(AirportProcData[2].runway_count, 2);
}

TEST_F(AirportSlots, FailedLoadsKeepTheSlotButItsRunways) {
    LoadAirportProcedures("EGLL", 1);
    ASSERT_EQ(AirportProcData[1].runway_count, 4);
    // The good load set this to 83. Changing it to 1 lets the loop tell an untouched altitude from
    // one written again.
    FlightPlan[0].alt = 1.0;
    // A match needs the whole ident exactly: a prefix such as "EGL", a leading blank, lower case
    // and a text longer than an ident all fail. Each failure empties the runway list but leaves
    // the airport's ident, name and elevation from the last good load.
    for (const char* ident : {"egll", "EGL", "ZZZZ", "", " EGLL", "EGKB", "EGLLEGLLEGLLEGLL"}) {
        SCOPED_TRACE(ident);
        LoadAirportProcedures(ident, 1);
        EXPECT_EQ(AirportProcData[1].runway_count, 0);
        EXPECT_EQ(AirportProcData[1].ident, "EGLL");
        EXPECT_EQ(AirportProcData[1].name, "LONDON_HEATHROW");
        EXPECT_DOUBLE_EQ(AirportProcData[1].apt_elev, 83.0);
        EXPECT_DOUBLE_EQ(FlightPlan[0].alt, 1.0);
    }

    TempWorld empty;  // no apts.txt
    // A file that cannot be opened has the same effect on the slot as an ident that is not found.
    CopyString(empty.root().string().c_str(), sim_root_folder);
    LoadAirportProcedures("EGKK", 1);
    EXPECT_EQ(AirportProcData[1].runway_count, 0);
    EXPECT_EQ(AirportProcData[1].ident, "EGLL");
}

// Two pages on two airports take turns in a slot: the airport taken out comes back without the
// file, and every airport the slot takes gives it a version no earlier one had.
TEST_F(AirportSlots, HeldAirportsTakeTurnsWithoutTheFile) {
    std::vector<uint32_t> versions;
    // The result tells whether the slot changed. Asking again for the airport already held returns
    // false and keeps the version.
    ASSERT_TRUE(HoldAirportInSlot("EGLL", 1));
    versions.push_back(SlotListsVersion(1));
    ASSERT_TRUE(HoldAirportInSlot("KPHX", 1));
    versions.push_back(SlotListsVersion(1));
    EXPECT_FALSE(HoldAirportInSlot("KPHX", 1));
    EXPECT_EQ(SlotListsVersion(1), versions.back());

    TempWorld empty;  // no apts.txt: only what was set aside can come back
    CopyString(empty.root().string().c_str(), sim_root_folder);
    struct Step {
        const char* ident;
        int32_t runways;  // 0: empty under its ident (not set aside, and no file to read)
    };
    // The expected counts show that one airport is set aside at a time. When EGSS comes in, EGLL
    // is set aside and KPHX is lost, so EGLL returns with 4 runways. The last step then finds no
    // KPHX to bring back and holds it with 0.
    for (const Step& step : {Step{"EGLL", 4}, Step{"KPHX", 3}, Step{"EGLL", 4}, Step{"EGSS", 0},
                             Step{"EGLL", 4}, Step{"KPHX", 0}}) {
        SCOPED_TRACE(step.ident);
        EXPECT_TRUE(HoldAirportInSlot(step.ident, 1));
        EXPECT_EQ(AirportProcData[1].ident, step.ident);
        EXPECT_EQ(AirportProcData[1].runway_count, step.runways);
        EXPECT_TRUE(SlotHolds(step.ident, 1));
        // The comparison is with all earlier versions and not just the last, because a returning
        // airport must not bring back its old number. A reader that remembers a version could
        // otherwise take changed lists for the ones it knows.
        for (uint32_t earlier : versions) EXPECT_NE(SlotListsVersion(1), earlier);
        versions.push_back(SlotListsVersion(1));
    }
    // A direct load gives a new version too; "------" and nothing name no airport.
    CopyString(AirportWorldRoot().c_str(), sim_root_folder);
    LoadAirportProcedures("EGLL", 1);
    EXPECT_TRUE(SlotHolds("EGLL", 1));
    for (uint32_t earlier : versions) EXPECT_NE(SlotListsVersion(1), earlier);
    EXPECT_FALSE(SlotHolds("------", 1));
    EXPECT_FALSE(SlotHolds("", 1));
    EXPECT_FALSE(SlotHolds("KPHX", 1));
    // A slot number out of range answers 0 and is not counted as a fault, as the check in TearDown
    // confirms.
    EXPECT_EQ(SlotListsVersion(7), 0u);
}

TEST_F(AirportSlots, FirstOfTwoLinesAndShortLines) {
    LoadAirportProcedures("EGLL", 2);
    EXPECT_EQ(AirportProcData[2].name, "LONDON_HEATHROW");

    LoadAirportProcedures("EGXX", 2);
    // This is a reference to the slot and not a copy, so after the next load the same name shows
    // LFPG.
    const AirportProcBlock& s = AirportProcData[2];
    EXPECT_EQ(s.ident, "EGXX");
    EXPECT_EQ(s.runway_count, 0);
    EXPECT_DOUBLE_EQ(s.apt_elev, 100.0);
    // The slot held EGLL just before, so 0 also shows that a line without coordinates does not
    // keep those of the previous airport.
    EXPECT_DOUBLE_EQ(s.apt_lat, 0.0);
    EXPECT_DOUBLE_EQ(s.apt_lon, 0.0);

    // A column without subfields is a runway of its own with an ident alone.
    LoadAirportProcedures("LFPG", 2);
    ASSERT_EQ(s.runway_count, 3);
    EXPECT_EQ(s.runways[1].ident, "09L");
    EXPECT_EQ(s.runways[1].length_ft, 0);
    EXPECT_EQ(s.runways[3].length_ft, 8000);
}

TEST_F(AirportSlots, OnlyTheOriginAndDestinationSlotsLoad) {
    for (int32_t slot : {0, 3, -1}) {
        LoadAirportProcedures("EGLL", slot);
        // A successful load sets this to 1, so 0 shows that the slot number is refused before the
        // candidates are touched.
        EXPECT_EQ(gnsxls_candidate, 0);
    }
    EXPECT_TRUE(AirportProcData[0].ident.empty());
    EXPECT_EQ(AirportProcData[0].runway_count, 0);
}

TEST_F(AirportSlots, TwentyRunwayColumnsAllStored) {
    TempWorld world;
    // The ident stands before column 0, and the four words after it fill columns 0 to 3. R1 is
    // therefore column 4, R20 is column 23, and R21 to R24 fall off the end.
    std::string line = "BIGA BIG_AIRPORT 50 1 2";
    for (int i = 1; i <= 24; ++i)
        line += " R" + std::to_string(i) + "_1000_1_2_" + std::to_string(i);
    world.Write("apts.txt", line + "\n");
    CopyString(world.root().string().c_str(), sim_root_folder);
    LoadAirportProcedures("BIGA", 1);
    // Twenty runway columns fit on the line; those after column 23 are not read.
    ASSERT_EQ(AirportProcData[1].runway_count, 20);
    EXPECT_EQ(AirportProcData[1].runways[20].ident, "R20");
}

// The airport file is read without regard to case, every letter from a to z.
TEST_F(AirportSlots, AnAirportWrittenInLowerCaseIsFound) {
    TempWorld world;
    world.Write("apts.txt", "zazy zulu_field 50 1 2 09z_1000_1_2_90\n");
    CopyString(world.root().string().c_str(), sim_root_folder);
    ASSERT_TRUE(LoadAirportProcedures("ZAZY", 1));
    EXPECT_EQ(AirportProcData[1].ident, "ZAZY");
    ASSERT_EQ(AirportProcData[1].runway_count, 1);
    // The conversion covers the runway columns as well as the ident, so stored runway idents are
    // in upper case however the file writes them.
    EXPECT_EQ(AirportProcData[1].runways[1].ident, "09Z");
}

// --- procedure storage ---

TEST_F(AirportSlots, StorageOnlyForWhatIsWritten) {
    AirportProcBlock& s = AirportProcData[2];
    // A cleared block holds nothing beyond its own size; storage for procedures and legs is added
    // when they are written.
    const size_t empty_bytes = s.BytesHeld();
    EXPECT_EQ(empty_bytes, sizeof(AirportProcBlock));

    // A never-written record reads as cleared and takes no storage.
    EXPECT_EQ(static_cast<const AirportProcBlock&>(s).approaches[150].leg_count, 0);
    // The read above goes through a const reference, and that is what keeps it free of storage.
    // The writes below use the block itself and do take some.
    EXPECT_EQ(s.BytesHeld(), empty_bytes);

    s.star_count = 2;
    s.stars[1].name = "ALPHA1A";
    // 300 is the last leg a procedure can hold, and legs are numbered from 1 like the runways.
    s.stars[2].leg_count = 300;
    s.stars[2].legs[300].wpt = "LAST";
    s.stars[2].legs[1].wpt = "FIRST";
    const size_t used = s.BytesHeld();
    EXPECT_GT(used, empty_bytes);
    EXPECT_EQ(s.stars[2].legs[300].wpt, "LAST");

    // The ends of each range hold; past them a scratch record answers and the fault is counted.
    s.stars[0].name = "ZERO";
    s.stars[201].name = "PAST";
    s.stars[2].legs[301].wpt = "PAST";
    s.stars[2].legs[-1].wpt = "PAST";
    s.runways[23].ident = "PAST";
    AirportProcData[3].ident = "PAST";
    // The five are stars[201], legs[301], legs[-1], runways[23] and slot 3. The write to stars[0]
    // is not among them, since index 0 is within the range.
    EXPECT_EQ(airport_proc_index_faults, 5);
    // The scratch record comes back cleared each time, so "PAST" written through one bad index is
    // never read through another. These two reads are out of range themselves and add to the
    // count, which is why it is reset below.
    EXPECT_TRUE(s.stars[201].name.empty());
    EXPECT_TRUE(AirportProcData[4].ident.empty());
    EXPECT_EQ(s.stars[0].name, "ZERO");
    airport_proc_index_faults = 0;

    // Trimming keeps what the counts cover and gives back the rest.
    s.stars[2].leg_count = 1;
    s.sids[100].name = "UNCOUNTED";
    s.Trim();
    EXPECT_EQ(s.stars[2].legs[1].wpt, "FIRST");
    // Both checks read through a const reference, so that looking at a trimmed record does not
    // take storage again before the size is compared.
    EXPECT_TRUE(static_cast<const AirportProcBlock&>(s).stars[2].legs[300].wpt.empty());
    EXPECT_TRUE(static_cast<const AirportProcBlock&>(s).sids[100].name.empty());
    EXPECT_LT(s.BytesHeld(), used);
}

}  // namespace

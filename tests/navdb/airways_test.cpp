#include "navdb/airways.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/gnsxls_candidates.h"
#include "frame/module_entry.h"
#include "nav_test_world.h"
#include "navdb/waypoint_lookup.h"

namespace {

using navtest::TempWorld;

std::string AirportWorldRoot() {
    return std::string(ZV_SOURCE_DIR) + "/tests/fixtures/airport_world";
}

class AirwayReader : public ::testing::Test {
protected:
    void SetUp() override {
        CopyString(AirportWorldRoot().c_str(), sim_root_folder);
        airway_title = "unchanged";
        gnsxls_airway_subpage = 0;
        gnsxls_airway_pick = 0;
    }
};

TEST(AirwayLines, Words) {
    char line[] = "UL9 1 FIX01 50.1 -1.9 more words";
    AirwayLine a;
    ASSERT_TRUE(ReadAirwayLineInPlace(line, a));
    EXPECT_EQ(a.airway, "UL9");
    EXPECT_EQ(a.fix, "FIX01");
    EXPECT_DOUBLE_EQ(a.lat, 50.1);
    EXPECT_DOUBLE_EQ(a.lon, -1.9);

    // Lines that name no fix still give their first word, so a block is not ended by them.
    for (const char* text : {"UL9 1 FIX01 50.1", "UL9", "UL9 1 FIXWITHALONGNAME 1 2",
                             "UL9 1 FIX01 91 2", "UL9 1 FIX01 50.1 1e308", "UL9 1 FIX01 x y"}) {
        std::string copy = text;
        EXPECT_FALSE(ReadAirwayLineInPlace(copy.data(), a)) << text;
        EXPECT_EQ(a.airway, "UL9");
    }
    char blank[] = "  \t ";
    EXPECT_FALSE(ReadAirwayLineInPlace(blank, a));
    EXPECT_TRUE(a.airway.empty());
}

TEST_F(AirwayReader, ExitAfterTheCurrentFix) {
    LoadAirwayCandidatesAt("#UL9+FIX15", "FIX05");
    EXPECT_EQ(airway_entry_index, 5);
    EXPECT_EQ(airway_exit_index, 15);
    EXPECT_EQ(airway_title, "UL9");
    // The whole block is listed: the airway counts as found before it ends.
    ASSERT_EQ(wpt_candidate_count, 20);
    EXPECT_EQ(WptCandidates(1).ident, "FIX01");
    EXPECT_EQ(WptCandidates(20).ident, "FIX20");
    EXPECT_EQ(WptCandidates(15).airway, "UL9");
    EXPECT_TRUE(WptCandidates(15).kind.empty());
    EXPECT_DOUBLE_EQ(WptCandidates(15).lat, 51.5);
    EXPECT_DOUBLE_EQ(WptCandidates(15).lon, -0.5);
    EXPECT_EQ(gnsxls_airway_subpage, 1);
    EXPECT_EQ(gnsxls_airway_pick, 0);  // the exit was not yet seen at the current fix
}

TEST_F(AirwayReader, ExitBeforeTheCurrentFix) {
    LoadAirwayCandidatesAt("#UL9+FIX03", "FIX17");
    EXPECT_EQ(airway_entry_index, 17);
    EXPECT_EQ(airway_exit_index, 3);
    EXPECT_EQ(airway_title, "UL9");
    EXPECT_EQ(gnsxls_airway_subpage, 2);
    EXPECT_EQ(gnsxls_airway_pick, 3);

    LoadAirwayCandidatesAt("#UL9+FIX03", "FIX16");
    EXPECT_EQ(gnsxls_airway_subpage, 1);
}

TEST_F(AirwayReader, EntryForms) {
    struct Case {
        const char* entry;
        const char* current;
        int32_t count, entry_index, exit_index;
        const char* title;
    };
    const Case cases[] = {
        // No exit: the exit is the current fix.
        {"UL9", "FIX07", 20, 7, 7, "UL9"},
        {"#UL9", "FIX07", 20, 7, 7, "UL9"},
        // Without "#" a "+" belongs to the ident.
        {"UL9+FIX03", "FIX07", 0, 0, 0, "UL9+FIX03 (N/A)"},
        // A "+" first in the ident is no exit.
        {"#+FIX03", "FIX07", 0, 0, 0, "+FIX03 (N/A)"},
        // The current fix is not on the airway: every line of it, the title marked.
        {"#M189+WILLO", "FIX07", 5, 0, 3, "M189 (N/A)"},
        {"M189", "", 5, 0, 0, "M189 (N/A)"},
        // The exit not on it.
        {"#M189+NOPE", "TIMBA", 5, 2, 0, "M189 (N/A)"},
        // The last airway of the file.
        {"#L620+HAZEL", "WILLO", 3, 1, 3, "L620"},
        {"L9", "WILLO", 0, 0, 0, "L9 (N/A)"},
        {"#", "WILLO", 0, 0, 0, " (N/A)"},
        {"#ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGH", "", 0, 0, 0, "ABCDEFGHIJKLMNOPQRSTUVWXY (N/A)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " at " + c.current);
        LoadAirwayCandidatesAt(c.entry, c.current);
        EXPECT_EQ(wpt_candidate_count, c.count);
        EXPECT_EQ(airway_entry_index, c.entry_index);
        EXPECT_EQ(airway_exit_index, c.exit_index);
        EXPECT_EQ(airway_title, c.title);
    }
}

TEST_F(AirwayReader, MissingFileClearsOnlyTheList) {
    LoadAirwayCandidatesAt("#UL9+FIX15", "FIX05");
    TempWorld empty;
    CopyString(empty.root().string().c_str(), sim_root_folder);
    LoadAirwayCandidatesAt("#UL9+FIX15", "FIX05");
    EXPECT_EQ(wpt_candidate_count, 0);
    EXPECT_EQ(airway_entry_index, 0);
    EXPECT_EQ(airway_exit_index, 0);
    EXPECT_EQ(airway_title, "UL9");
    EXPECT_EQ(gnsxls_airway_subpage, 1);
}

TEST_F(AirwayReader, FullListAndLongLines) {
    TempWorld world;
    std::string text = "A1 1 FIRST 1 1\n";
    // A line longer than a read: its rest is read as a line of its own.
    text += "B7 1 START 1 1" + std::string(185, ' ') + "B7 2 REST 2 2\n";
    // A line of the airway that names no fix is skipped; it does not end the block.
    text += "B7 3\n";
    for (int i = 3; i <= 300; ++i)
        text += "B7 " + std::to_string(i) + " F" + std::to_string(i) + " 3 3\n";
    world.Write("awys.txt", text);
    CopyString(world.root().string().c_str(), sim_root_folder);

    LoadAirwayCandidatesAt("#B7+F100", "START");
    EXPECT_EQ(airway_entry_index, 1);
    EXPECT_EQ(WptCandidates(2).ident, "REST");
    EXPECT_EQ(WptCandidates(3).ident, "F3");
    EXPECT_EQ(airway_exit_index, 100);
    EXPECT_EQ(wpt_candidate_count, 250);
    EXPECT_EQ(airway_title, "B7");

    // The list fills before the current fix is met: reading stops at 250.
    LoadAirwayCandidatesAt("B7", "F260");
    EXPECT_EQ(wpt_candidate_count, 250);
    EXPECT_EQ(WptCandidates(250).ident, "F250");
    EXPECT_EQ(airway_entry_index, 0);
    EXPECT_EQ(airway_title, "B7 (N/A)");
}

}  // namespace

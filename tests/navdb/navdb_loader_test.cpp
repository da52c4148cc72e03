/*
 * Checks the path from navigation text to loaded tables at three levels. Single lines go straight
 * to the line readers, then NavLineSource cuts longer texts into pieces from memory and from a
 * file, and the remaining tests run a whole load on the fixture world or a TempWorld and read back
 * counts, records, index answers and log lines. The tables, their counts and sim_root_folder are
 * global and keep their values from one test to the next, so a test loads its own world before it
 * looks at them.
 */
#include "navdb/navdb_loader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../log_capture.h"
#include "nav_test_world.h"
#include "navdb/geomag.h"
#include "navdb/nav_indexes.h"
#include "navdb/nav_line_readers.h"
#include "navdb/nav_records.h"

namespace {

using navtest::LoadFixtureWorld;
using navtest::TempWorld;

TEST(NavLineReaders, OneLineEach) {
    // One record serves all four readers in turn, so a field left over from the line before would
    // show up in the checks that expect it empty.
    NavDbRecord r;
    ASSERT_TRUE(ReadIntersectionLine("WILLO EG 50.985 -0.191667 extra words", r));
    EXPECT_EQ(r.ident, "WILLO");
    EXPECT_EQ(r.name, "EG");
    EXPECT_EQ(r.kind, "I");
    EXPECT_DOUBLE_EQ(r.lat, 50.985);
    EXPECT_DOUBLE_EQ(r.lon, -0.191667);
    EXPECT_TRUE(r.info.empty());

    // The airway and the number in front of the ident are not kept. The line has no name of its
    // own, so the ident fills both fields.
    ASSERT_TRUE(ReadAirwayFixLine("L9 1 KONAN 51.330556 2.0", r));
    EXPECT_EQ(r.ident, "KONAN");
    EXPECT_EQ(r.name, "KONAN");
    EXPECT_EQ(r.kind, "I");
    EXPECT_DOUBLE_EQ(r.lon, 2.0);

    // The runway words after the position are passed over, and info stays empty. The third word is
    // kept as text in apt_info, not as a number.
    ASSERT_TRUE(ReadAirportLine("EGLL LONDON_HEATHROW 83 51.4775 -0.461389 27L 09R", r));
    EXPECT_EQ(r.ident, "EGLL");
    EXPECT_EQ(r.name, "LONDON_HEATHROW");
    EXPECT_EQ(r.apt_info, "83");
    EXPECT_EQ(r.kind, "APT");
    EXPECT_TRUE(r.info.empty());

    ASSERT_TRUE(ReadNavaidLine("BNN BOVINGDON 51.726111 -0.549722 VOR 113.75", r));
    EXPECT_EQ(r.kind, "V");
    EXPECT_EQ(r.info, "113.75");
    // apt_info held "83" from the airport line just above, so this passes only if the navaid
    // reader clears the fields it has no word for.
    EXPECT_TRUE(r.apt_info.empty());
}

TEST(NavLineReaders, WhichLinesMakeRecords) {
    using Reader = bool (*)(std::string_view, NavDbRecord&);
    // The ident column is compared only for lines that make a record. Rows with made set to false
    // carry an empty text there as a filler.
    struct Case {
        Reader reader;
        const char* line;
        bool made;
        const char* ident;
    } cases[] = {
        {ReadNavaidLine, ";AIRAC 2612", false, ""},
        {ReadNavaidLine, " ;X NAME 1 2 VOR", true, ";X"},  // a blank first: a data line
        {ReadNavaidLine, "", false, ""},
        {ReadNavaidLine, "   \t  ", false, ""},
        {ReadNavaidLine, "ABC NAME 1 2", false, ""},  // no type word
        {ReadNavaidLine, "ABC NAME 1 2 NDB", true, "ABC"},
        {ReadNavaidLine, "ABCDEFGHIJKL NAME 1 2 NDB", false, ""},  // ident longer than 11
        {ReadNavaidLine, "ABCDEFGHIJK NAME 1 2 NDB", true, "ABCDEFGHIJK"},
        {ReadAirportLine, "EGXX NAME 100 51", false, ""},
        {ReadAirportLine, "EGXX NAME 100 51 0", true, "EGXX"},
        {ReadIntersectionLine, "FIX EG 51", false, ""},
        {ReadIntersectionLine, "\tFIX EG 51 1", true, "FIX"},
        {ReadIntersectionLine, ";FIX EG 51 1", false, ""},
        {ReadAirwayFixLine, "L9 2 DVR 51.1 1.3", false, ""},  // three-letter navaid on an airway
        {ReadAirwayFixLine, "L9 2 ABCD 51.1 1.3", true, "ABCD"},
        {ReadAirwayFixLine, "L9 2", false, ""},
        {ReadAirwayFixLine, "L9 2 ABCD 51.1", false, ""},
        {ReadAirwayFixLine, ";L9 2 ABCD 51.1 1.3", false, ""},
        // Positions outside the globe, or no numbers at all.
        {ReadNavaidLine, "ABC NAME 91 2 NDB", false, ""},
        {ReadNavaidLine, "ABC NAME 90 -180 NDB", true, "ABC"},
        {ReadNavaidLine, "ABC NAME 1e20 2 VOR", false, ""},
        {ReadNavaidLine, "ABC NAME 1 1e308 VOR", false, ""},
        {ReadNavaidLine, "ABC NAME -90.0001 2 VOR", false, ""},
        {ReadAirportLine, "EGXX NAME 100 51 180.5", false, ""},
        {ReadAirportLine, "EGXX NAME 100 north 0", false, ""},
        {ReadIntersectionLine, "FIX EG 91 1", false, ""},
        {ReadIntersectionLine, "FIX EG nan 1", false, ""},
        {ReadAirwayFixLine, "L9 2 ABCD 51.1 -1e20", false, ""},
    };
    // Several rows stand on either side of a limit: an ident of 11 letters is taken and one of 12
    // refused, latitude 90 is taken and 91 refused. The "nan" row matters because a range test
    // asking only whether a value is too small or too large is false both times for NaN and would
    // let it through.
    for (const Case& c : cases) {
        NavDbRecord r;
        // EXPECT rather than ASSERT lets the loop go on after a failing row, and the line text in
        // the message tells which row it was.
        EXPECT_EQ(c.reader(c.line, r), c.made) << c.line;
        if (c.made) EXPECT_EQ(r.ident, c.ident) << c.line;
    }
}

TEST(NavLineReaders, NavaidKindAndInformation) {
    struct Case {
        const char* type;
        const char* kind;
    } cases[] = {{"VOR", "V"},    {"vor", "V"}, {"Vor", "V"}, {"VORDME", "N"},
                 {"VORTAC", "N"}, {"NDB", "N"}, {"DME", "N"}, {"VO", "N"}};
    // Kind V needs the whole word VOR in upper or lower case. A longer word that begins with it,
    // such as VORDME, and a shorter one, such as VO, both give N.
    for (const Case& c : cases) {
        NavDbRecord r;
        ASSERT_TRUE(ReadNavaidLine(std::string("X N 1 2 ") + c.type + " 110.0", r));
        EXPECT_EQ(r.kind, c.kind) << c.type;
    }
    NavDbRecord r;
    ASSERT_TRUE(ReadNavaidLine("MID MIDLAND 31.9 -102.2 VORDME", r));
    // The frequency may be missing: the type word is the last one a navaid line needs.
    EXPECT_TRUE(r.info.empty());
    // Texts longer than their fields are shortened, never written past them.
    ASSERT_TRUE(ReadNavaidLine("X A_VERY_LONG_NAVAID_NAME_OF_MANY_LETTERS 1 2 VOR 1234.5678", r));
    // 15 characters of the name are kept, and 7 of the information on the next line, so
    // "1234.5678" becomes "1234.56".
    EXPECT_EQ(r.name, "A_VERY_LONG_NAV");
    EXPECT_EQ(r.info, "1234.56");
}

// The pieces of a text, collected.
std::vector<std::string> Pieces(NavLineSource& source) {
    // Each piece is copied into a string of its own, so the list does not depend on a view staying
    // valid once Next is called again.
    std::vector<std::string> pieces;
    std::string_view piece;
    while (source.Next(piece)) pieces.emplace_back(piece);
    return pieces;
}

TEST(NavLineSource, LinesLongLinesAndLineEnds) {
    // A piece takes at most 1698 characters, line end included, and \r\n counts as one. So 1697
    // letters and their line end fit in one read, while 1698 letters leave the line end for a
    // second read, which gives an empty piece. The 1700 letters z split into 1698 and 2, and "end"
    // comes out although no line end follows it.
    const std::string long_line(1698, 'x');
    const std::string fits(1697, 'y');
    const std::string text = "a b\r\n\r\nlast\n" + fits + "\n" + long_line + "\n" + fits + "\r\n" +
                             std::string(1700, 'z') + "\nend";
    NavLineSource source(text.data(), text.size());
    const std::vector<std::string> expected = {
        "a b",     "",
        "last",    fits,
        long_line, "",  // 1698 characters and the line end: 2 reads
        fits,      std::string(1698, 'z'),
        "zz",      "end"};
    EXPECT_EQ(Pieces(source), expected);
}

TEST(NavLineSource, FileGivesTheSamePiecesAsMemory) {
    // Lines of every length around the limit, across many buffer refills.
    std::string text;
    for (int i = 0; i < 400; ++i) {
        // Lengths run from 1690 to 1701, on both sides of the 1698 limit. The letter changes from
        // line to line, so a piece taken from the wrong place in a buffer would not compare equal.
        text += std::string(static_cast<size_t>(1690 + i % 12), static_cast<char>('a' + i % 26));
        // Every third line, beginning with the first, ends in \r\n. As 12 is a multiple of 3, a
        // given length keeps the same line end throughout: 1690, 1693, 1696 and 1699 get \r\n, the
        // others \n.
        text += i % 3 ? "\n" : "\r\n";
    }
    TempWorld world;
    world.Write("navs.txt", text);
    FILE* file = std::fopen((world.root() / "Zarvelle" / "Navdata" / "navs.txt").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    auto from_file = std::make_unique<NavLineSource>(file);
    NavLineSource from_memory(text.data(), text.size());
    EXPECT_EQ(Pieces(*from_file), Pieces(from_memory));
    // The test opened the file and closes it here, after the last read. from_file still exists at
    // this point but must not be read again.
    std::fclose(file);
}

TEST(NavDatabase, FixtureWorldLoads) {
    LoadFixtureWorld();
    EXPECT_EQ(navaid_count, 19);
    EXPECT_EQ(airport_count, 11);
    EXPECT_EQ(intersection_count, 12);
    EXPECT_EQ(airway_fix_count, 10);

    // File order, numbered from 1.
    EXPECT_EQ(NavDbNavaids(1).ident, "BNN");
    EXPECT_EQ(NavDbNavaids(5).ident, "DET");
    EXPECT_EQ(NavDbNavaids(5).kind, "V");  // "vor" in lower case
    EXPECT_EQ(NavDbNavaids(15).ident, "WOD");
    EXPECT_EQ(NavDbNavaids(15).kind, "N");
    EXPECT_EQ(NavDbNavaids(15).info, "352");
    EXPECT_EQ(NavDbNavaids(17).kind, "N");  // VORTAC
    EXPECT_EQ(NavDbNavaids(18).ident, "MID");
    EXPECT_TRUE(NavDbNavaids(18).info.empty());
    EXPECT_EQ(NavDbNavaids(19).ident, "JFK");
    EXPECT_EQ(NavDbAirports(1).ident, "EGLL");
    EXPECT_EQ(NavDbAirports(1).apt_info, "83");
    // DET is also navaid 5: the same ident may stand in two tables, each with its own numbering.
    EXPECT_EQ(NavDbAirports(11).ident, "DET");
    EXPECT_EQ(NavDbIntersections(12).ident, "LAM");
    EXPECT_EQ(NavDbIntersections(11).name, "K6");

    // Airway fixes: four letters or more, once per line naming them.
    std::vector<std::string> fixes;
    // Numbers start at 1, so the loop includes the count itself. WILLO appears twice in the list
    // because repeated fixes are not merged.
    for (int32_t n = 1; n <= airway_fix_count; ++n)
        fixes.emplace_back(NavDbAirwayFixes(n).ident.view());
    EXPECT_EQ(fixes, (std::vector<std::string>{"KONAN", "ALESO", "TIMBA", "WILLO", "HAZEL", "LOGAN",
                                               "BRAIN", "LOREL", "WILLO", "BOGNA"}));

    // Record 0 and numbers past the count are empty.
    EXPECT_TRUE(NavDbNavaids(0).ident.empty());
    EXPECT_TRUE(NavDbNavaids(20).ident.empty());
    EXPECT_TRUE(NavDbIntersections(-1).ident.empty());
}

TEST(NavDatabase, SecondLoadRebuildsAndMissingFilesLeaveTablesEmpty) {
    LoadFixtureWorld();
    LoadFixtureWorld();
    // Still 19 and not 38: a load replaces what the tables held instead of adding to it.
    EXPECT_EQ(navaid_count, 19);
    EXPECT_EQ(airway_fix_count, 10);
    EXPECT_EQ(navaid_ident_index.First("DET"), 5);

    TempWorld world;
    world.Write("navs.txt", "ABC ALPHA 1 2 VOR 110.00\n");
    world.Load();
    EXPECT_EQ(navaid_count, 1);
    EXPECT_EQ(airport_count, 0);
    EXPECT_EQ(intersection_count, 0);
    EXPECT_EQ(airway_fix_count, 0);
    // DET was navaid 5 a moment ago. The indexes have to be rebuilt with the tables, or this
    // lookup would give a number past the single record now loaded. 0 is the answer for an ident
    // not found.
    EXPECT_EQ(navaid_ident_index.First("DET"), 0);
    EXPECT_EQ(airport_ident_index.First("EGLL"), 0);
}

TEST(NavDatabase, LoadReadsTheMagneticModelFirst) {
    // An earlier load in the same process may have set the count already, so it is cleared to make
    // sure the 92 comes from this load.
    wmm_line_count = 0;
    LoadFixtureWorld();
    EXPECT_EQ(wmm_line_count, 92);
}

TEST(NavDatabase, LoadIfEmptyLoadsOnlyWithoutAirports) {
    TempWorld world;
    world.Write("apts.txt", "EGLL LONDON 83 51.4775 -0.461389\n");
    world.Load();
    ASSERT_EQ(airport_count, 1);
    world.Write("apts.txt", "EGLL LONDON 83 51.4775 -0.461389\nEGKK GATWICK 202 51.1 -0.19\n");
    // Navaids, intersections and airway fixes are all empty in this world, yet nothing is loaded:
    // one airport is enough for the database to count as present. The second airport in the
    // rewritten file would show a reload.
    LoadNavDatabaseIfEmpty();
    EXPECT_EQ(airport_count, 1);  // loaded already
    LoadNavDatabase();
    EXPECT_EQ(airport_count, 2);
}

TEST(NavDatabase, FullTableReadsOnAndKeepsNothingMore) {
    std::string navs = ";AIRAC 2612\n";
    // Counting from 1 makes the number in the ident equal to the record number, since the comment
    // line in front takes no record.
    for (int i = 1; i <= kNavaidCapacity + 5; ++i) {
        navs += "N" + std::to_string(i) + " NAME 1.5 2.5 NDB 300\n";
    }
    TempWorld world;
    world.Write("navs.txt", navs);
    world.Write("apts.txt", "EGLL LONDON 83 51.4775 -0.461389\n");
    world.Load();
    EXPECT_EQ(navaid_count, kNavaidCapacity);
    // The idents here and on the next line spell out a capacity of 25000 and must be changed
    // together with kNavaidCapacity.
    EXPECT_EQ(NavDbNavaids(kNavaidCapacity).ident, "N25000");
    EXPECT_EQ(navaid_ident_index.First("N25001"), 0);
    EXPECT_EQ(airport_count, 1);  // the next file still loads
}

// Lines a reader cannot take, a file that does not open and a missing folder are named in the
// log, one line a file, or one for the folder: otherwise every ident they should have given is
// NOT IN DATABASE without a word. Comments, blank lines and an airway's navaids are no fault; the
// fixture world holds one line too short in each file.
TEST(NavDatabase, SkippedLinesAndMissingFilesAreLoggedOnceAFile) {
    {
        // The capture starts before the load, and the whole list is compared, so one extra log
        // line fails the test. The order of the expected lines is the order in which the files are
        // read: ints, awys, apts, navs.
        zvtest::LogCapture log;
        LoadFixtureWorld();
        EXPECT_EQ(log.Take(), (std::vector<std::string>{
                                  "Navigation data file ints.txt: 1 lines skipped (not read)\n",
                                  "Navigation data file awys.txt: 1 lines skipped (not read)\n",
                                  "Navigation data file apts.txt: 1 lines skipped (not read)\n",
                                  "Navigation data file navs.txt: 1 lines skipped (not read)\n",
                              }));
    }
    {
        TempWorld world;
        // Two lines count as skipped here: DEF, whose latitude is no number, and GHI, which is too
        // short. The comment, the empty line and the line of blanks do not count.
        world.Write("navs.txt",
                    ";AIRAC 2612\n\n   \nABC ALPHA 1 2 VOR 110.00\nDEF BETA x 2 VOR\nGHI\n");
        world.Write("ints.txt", "KONAN K1 51.3 2.0\r\nTOOLONGIDENTXYZ K1 51.3 2.0\n");
        // DVR is a navaid on an airway and is left out without being counted. BOGNA, at latitude
        // 95, is the one counted line.
        world.Write("awys.txt", "L9 1 KONAN 51.3 2.0\nL9 2 DVR 51.1 1.3\nL9 3 BOGNA 95.0 1.0\n");
        zvtest::LogCapture log;
        world.Load();
        EXPECT_EQ(navaid_count, 1);
        EXPECT_EQ(log.Take(),
                  (std::vector<std::string>{
                      "Navigation data file ints.txt: 1 lines skipped (not read)\n",
                      "Navigation data file awys.txt: 1 lines skipped (not read)\n",
                      "Navigation data file apts.txt does not open: nothing read from it\n",
                      "Navigation data file navs.txt: 2 lines skipped (not read)\n",
                  }));
    }
    {
        TempWorld world;
        std::filesystem::remove_all(world.root() / "Zarvelle" / "Navdata");
        zvtest::LogCapture log;
        world.Load();
        const std::vector<std::string> lines = log.Take();
        // ASSERT stops the test here when the log is empty, since lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u);
        // Only the start and a later part of the message are compared. rfind with position 0 can
        // match at the very beginning and nowhere else.
        EXPECT_EQ(lines[0].rfind("Navigation data folder ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find("missing: every ident is NOT IN DATABASE"), std::string::npos);
    }
}

// A full table's lines past its capacity are counted in the log as not kept.
TEST(NavDatabase, LinesPastAFullTableAreCountedInTheLog) {
    std::string navs;
    for (int i = 1; i <= kNavaidCapacity + 5; ++i)
        navs += "N" + std::to_string(i) + " NAME 1.5 2.5 NDB 300\n";
    TempWorld world;
    // Empty files still open, so they add no log line of their own and the navaid line is the only
    // one expected.
    for (const char* name : {"ints.txt", "awys.txt", "apts.txt"}) world.Write(name, "");
    world.Write("navs.txt", navs);
    zvtest::LogCapture log;
    world.Load();
    EXPECT_EQ(log.Take(), std::vector<std::string>{
                              "Navigation data file navs.txt: 0 lines skipped (not read), 5 "
                              "past the table's capacity (not kept)\n"});
}

TEST(NavDatabase, StorageFollowsWhatWasRead) {
    LoadFixtureWorld();
    // The limit below, 2u << 20, is 2,097,152 bytes. It is an upper bound and not an exact size,
    // so small changes to the fixture world need no change here.
    const size_t small = NavDatabaseBytesHeld();
    // A fixture world holds one block per table and the position indexes' cell tables, not the
    // tables' capacities.
    EXPECT_LT(small, 2u << 20);
}

}  // namespace

/*
 * Checks how procedure text is read, from single lines up to one airport's section of a file. The
 * first two tests give literal lines to the splitter and the header matcher; the last writes a
 * file under a temporary root, opens it and pulls lines with Next until it returns false. Fields
 * count from 1, and fields a line does not fill read as empty.
 */
#include "navdb/procedure_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/module_entry.h"
#include "nav_test_world.h"

namespace {

using navtest::TempWorld;

TEST(ProcedureLines, FieldsAndKinds) {
    ProcFields f;
    EXPECT_EQ(SplitProcLine("BPK7F  BPK\t3000 27R 51.7 -0.1 FO x y z", 8, f), ProcLineKind::Data);
    EXPECT_EQ(f.field[1], "BPK7F");
    EXPECT_EQ(f.field[3], "3000");
    EXPECT_EQ(f.field[7], "FO");
    EXPECT_EQ(f.field[8], "x");
    EXPECT_TRUE(f.field[9].empty());  // only the first eight are taken

    EXPECT_EQ(SplitProcLine("T BPK7F", 8, f), ProcLineKind::Data);
    EXPECT_EQ(f.field[2], "BPK7F");
    EXPECT_TRUE(f.field[3].empty());
    EXPECT_EQ(SplitProcLine("   ", 8, f), ProcLineKind::Data);
    EXPECT_TRUE(f.field[1].empty());
    EXPECT_EQ(SplitProcLine("*T X", 8, f), ProcLineKind::Comment);
    EXPECT_EQ(SplitProcLine("  ;x", 8, f), ProcLineKind::Comment);
    EXPECT_EQ(SplitProcLine("[EGLL] rest", 8, f), ProcLineKind::SectionHeader);
    EXPECT_EQ(SplitProcLine("a b c d e f g h i j k l m", 40, f), ProcLineKind::Data);
    EXPECT_EQ(f.field[11], "k");
}

TEST(ProcedureLines, SectionHeaders) {
    EXPECT_TRUE(SectionHeaderNames("[ABCD]", "ABCD"));
    EXPECT_TRUE(SectionHeaderNames("[abcd]", "ABCD"));
    EXPECT_TRUE(SectionHeaderNames("[ABCD", "abcd"));
    // Extra opening brackets are skipped and the name ends at the first closing one, so the
    // trailing x is ignored here, while "[AB]CD]" below names AB.
    EXPECT_TRUE(SectionHeaderNames("[[ABCD]]x", "ABCD"));
    EXPECT_FALSE(SectionHeaderNames("[ABCDE]", "ABCD"));
    EXPECT_FALSE(SectionHeaderNames("[]", ""));
    EXPECT_FALSE(SectionHeaderNames("[AB]CD]", "ABCD"));
}

TEST(ProcedureLines, OneAirportsSection) {
    TempWorld world;
    // 5 + 495 characters put the 499-character cut just before the last x, so the rest starts as
    // "xTAIL".
    const std::string long_line = "LONG " + std::string(495, 'x') + "TAIL 2";
    world.Write("sids.txt",
                "; comment before\n"
                "T OUT1 X 09\n"
                "[EGKK]\n"
                "T KK1 X 08R\n"
                "[egll]\n"
                "T BPK7F H 09L,27R\n"
                "* comment in the section\n"
                "BPK7F BPK 3000 27R 51.7 -0.1 FO extra1 extra2\n"
                "\n" +
                    long_line +
                    "\n"
                    "[EGLL]\n"
                    "T AFTER\n");
    // The reader looks for the file under this root, so it must be set before Open.
    CopyString(world.root().string().c_str(), sim_root_folder);
    ProcedureFileReader reader;
    ASSERT_TRUE(reader.Open("sids.txt"));
    std::vector<std::string> seen;
    ProcFields f;
    ProcLineKind kind;
    while (reader.Next("EGLL", 8, f, kind)) {
        seen.push_back(std::string(kind == ProcLineKind::Comment ? "#" : "") +
                       std::string(f.field[1]) + "|" + std::string(f.field[8]));
    }
    // The long line's first 499 characters are one line and its rest another.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"T|", "#*|", "BPK7F|extra1", "|", "LONG|", "xTAIL|"}));
    // The second [EGLL] header ended the section, so T AFTER was not delivered, and asking again
    // still gives false.
    EXPECT_FALSE(reader.Next("EGLL", 8, f, kind));

    ASSERT_TRUE(reader.Open("sids.txt"));
    int lines = 0;
    while (reader.Next("LFPG", 8, f, kind)) ++lines;
    EXPECT_EQ(lines, 0);
    // A failed Open on a reader used before leaves nothing to read.
    EXPECT_FALSE(reader.Open("stars.txt"));
    EXPECT_FALSE(reader.Next("EGLL", 7, f, kind));
}

}  // namespace

// The one rule for names that become the last part of a path.
#include "frame/file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileNames, SafeNames) {
    struct Case {
        std::string name;
        bool safe;
    };
    const Case cases[] = {
        {"MYSTATE.PNL", true},
        {"My Panel", true},
        {"EGLL.LFPG.PNL", true},
        {"MY ROUTE.RTE", true},
        {"Seattle to Portland.PLN", true},
        {"CONSOLE.RTE", true},
        {"COM10.RTE", true},
        {"CONCORDE.PNL", true},
        {".PNL", true},
        {std::string(kFileNameMax, 'A'), true},
        {std::string(kFileNameMax + 1, 'A'), false},
        {"", false},
        {"..\\OUT.PNL", false},
        {"../OUT.PNL", false},
        {"A\\B.PNL", false},
        {"A/B.PNL", false},
        {"C:OUT.PNL", false},
        {"OUT.PNL:stream", false},
        {"A..B.PNL", false},
        {"..", false},
        {".", false},
        {"A.PNL.", false},
        {"A.PNL ", false},
        {"A<B.PNL", false},
        {"A>B.PNL", false},
        {"A\"B.PNL", false},
        {"A|B.PNL", false},
        {"A?.PNL", false},
        {"*.PNL", false},
        {"A\tB.PNL", false},
        {"A\nB.PNL", false},
        {std::string("A\0B.PNL", 7), false},
        {"A\x7F.PNL", false},
        {"CON", false},
        {"con.pnl", false},
        {"Nul.Backup.RTE", false},
        {"AUX .PNL", false},
        {"PRN.RTE", false},
        {"COM0.RTE", false},
        {"com9.pln", false},
        {"LPT1", false},
        {"lpt5.PNL", false},
        {"CONIN$.RTE", false},
        {"conout$", false},
        {"Clock$.PNL", false},
        {"CONIN$X.RTE", true},
        {"COM\xB9.RTE", false},
        {"com\xB2.PNL", false},
        {"LPT\xB3", false},
        {"COM\xC2\xB9.RTE", false},
        {"LPT\xC2\xB2.PLN", false},
        {"lpt\xC2\xB3 .PNL", false},
        {"COM\xB4.RTE", true},
        {"COM\xC2\xB4.RTE", true},
        {"COM\xB9X.RTE", true},
        {"CON\xB9.RTE", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsSafeFileName(c.name), c.safe);
    }
}

TEST(FileNames, ExtensionsInAnyCase) {
    EXPECT_TRUE(HasExtension("A.pNl", ".PNL"));
    EXPECT_TRUE(HasExtension(".PNL", ".pnl"));
    EXPECT_FALSE(HasExtension("PNL", ".PNL"));
    EXPECT_FALSE(HasExtension("A.PNL.TXT", ".PNL"));
}

}  // namespace

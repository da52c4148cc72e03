// The one rule for names that become the last part of a path.
#include "frame/file_names.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

// The device-name cases show that the part before the first dot is compared, in any case and
// without trailing spaces: "Nul.Backup.RTE" and "AUX .PNL" are refused. It has to match whole, so
// "CONSOLE.RTE" and "COM10.RTE" pass. The superscript digits one to three count as port digits
// both as single bytes and as UTF-8 pairs. The name with a zero byte is built with an explicit
// length of 7, as a plain literal would end at the zero and test only "A".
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

// Only the end of the name counts, dot included: "A.PNL.TXT" does not have the extension ".PNL",
// while a name that is nothing but the extension does.
TEST(FileNames, ExtensionsInAnyCase) {
    EXPECT_TRUE(HasExtension("A.pNl", ".PNL"));
    EXPECT_TRUE(HasExtension(".PNL", ".pnl"));
    EXPECT_FALSE(HasExtension("PNL", ".PNL"));
    EXPECT_FALSE(HasExtension("A.PNL.TXT", ".PNL"));
}

// Every save writes a scratch file of its own: two saves of one name in one process, or in two
// simulators at once (each with its first save), never share one, so that neither moves the
// other's half-written file into place. The listing knows each for the file it was written for.
TEST(FileNames, EachSaveHasAScratchFileOfItsOwn) {
    const std::string path = "C:\\Sim\\Zarvelle\\flightplans\\EGLLEGKK.RTE";
    const std::string first = SaveScratchPath(path, ".tmp");
    const std::string second = SaveScratchPath(path, ".tmp");
    EXPECT_NE(first, second);
    // The pipe has to exist before the fork so that both processes hold its ends; it carries the
    // child's name back to the parent.
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {  // another simulator: its own first save
        const std::string other = SaveScratchPath(path, ".tmp");
        const ssize_t written = write(pipe_ends[1], other.data(), other.size());
        // _exit leaves at once, so the child neither runs the rest of the test nor flushes output
        // buffers copied from the parent.
        _exit(written == static_cast<ssize_t>(other.size()) ? 0 : 1);
    }
    // While the parent held its own write end open, a child that died without writing would leave
    // the read below waiting forever.
    close(pipe_ends[1]);
    char buffer[512];
    const ssize_t n = read(pipe_ends[0], buffer, sizeof buffer);
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Checked only after both the close and the wait, so a failed read leaves no open descriptor
    // or unreaped child behind.
    ASSERT_GT(n, 0);
    const std::string other(buffer, static_cast<size_t>(n));
    EXPECT_NE(other, first);
    EXPECT_NE(other, second);
    for (const std::string& scratch : {first, second, other}) {
        SCOPED_TRACE(scratch);
        // ScratchFileTarget takes a bare file name, so the folder is cut off after the last
        // backslash.
        const std::string name = scratch.substr(scratch.rfind('\\') + 1);
        EXPECT_EQ(std::string(ScratchFileTarget(name, ".TMP")), "EGLLEGKK.RTE");
    }
    // The ending goes first, in any case, then a ".~digits-digits" tail if there is one:
    // "A.PNL.~12-3.TMP" becomes "A.PNL". With digits missing on either side of the dash, or a
    // letter among them, the tail counts as part of the name and stays. A name without the ending
    // gives an empty target.
    struct Case {
        const char* name;
        const char* target;
    } cases[] = {
        {"EGLLEGKK.RTE.tmp", "EGLLEGKK.RTE"}, {"A.PNL.~12-3.TMP", "A.PNL"},
        {"A.PNL.~12-.TMP", "A.PNL.~12-"},     {"A.PNL.~-3.TMP", "A.PNL.~-3"},
        {"A.PNL.~1x-3.TMP", "A.PNL.~1x-3"},   {"A.PNL", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(ScratchFileTarget(c.name, ".TMP")), c.target) << c.name;
    }
}

}  // namespace

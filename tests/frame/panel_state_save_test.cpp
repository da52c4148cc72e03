// Saving panel states: the names, the message line, refused names and failed writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../file_size_cap.h"
#include "../log_capture.h"
#include "panel_state_test_support.h"

namespace zvtest {
namespace {

// One save and its expected outcome: the name handed to SavePanelState, the two airport idents in
// force at that moment, then the file that must appear and the exact text of the message line.
struct SaveCase {
    const char* requested;
    const char* dep;
    const char* dest;
    const char* file;
    const char* message;
};

TEST_F(PanelStateTest, SaveNamesAndMessages) {
    // Matching of the special name is case-sensitive: lower-case "lastsaved" selects
    // LASTSAVEDPANELSTATE, upper-case LASTSAVED is an ordinary name. In the message the long name
    // is cut to 16 characters plus "~", which gives 24 characters with ".PNL OK", while the file
    // keeps its full name. An empty name is built from the idents and the fixed clock's date,
    // 250201; two idents of dashes give SAVPNL instead.
    const SaveCase cases[] = {
        {"lastsaved", "------", "------", "LASTSAVEDPANELSTATE.PNL", "LASTSAVEDPANELST~.PNL OK"},
        {"LASTSAVED", "------", "------", "LASTSAVED.PNL", "LASTSAVED.PNL OK"},
        {"", "------", "------", "SAVPNL_250201.PNL", "SAVPNL_250201.PNL OK"},
        {"", "EGLL", "LFPG", "EGLLLFPG_250201.PNL", "EGLLLFPG_250201.PNL OK"},
        {"", "EGLL", "------", "EGLL------_250201.PNL", "EGLL------_250201.PNL OK"},
        {"my_state-2", "------", "------", "MY_STATE-2.PNL", "MY_STATE-2.PNL OK"},
    };
    for (const SaveCase& c : cases) {
        DepAptId = c.dep;
        DestAptId = c.dest;
        SavePanelState(c.requested);
        EXPECT_EQ(std::string(gnlu_scratchpad_msg.c_str()), c.message) << c.requested;
        EXPECT_TRUE(std::filesystem::exists(Folder() / c.file)) << c.file;
        // Nine characters are the eight of "[FLTSIM]" and one newline. ReadFile opens the file in
        // binary, so a carriage return before the newline would show up here.
        EXPECT_EQ(ReadFile(c.file).substr(0, 9), "[FLTSIM]\n");
    }
    // No temporary file stays behind.
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
        EXPECT_EQ(entry.path().extension(), ".PNL") << entry.path();
    }
}

// Both saves get the same name because the fixed clock gives both the same date, so the second
// must overwrite the first without a refusal.
TEST_F(PanelStateTest, SecondSaveOfTheDayReplacesTheFirst) {
    ehsi_mode = 1;
    SavePanelState("");
    ehsi_mode = 3;
    SavePanelState("");
    EXPECT_NE(ReadFile("SAVPNL_250201.PNL").find("ehsi_mode=3\n"), std::string::npos);
}

TEST_F(PanelStateTest, ScratchpadNamesThatCouldLeaveTheFolderAreRefused) {
    for (const char* name : {"..\\..\\EVIL", "../EVIL", "C:EVIL", "A\\B", "A/B", "NAME.", "CON",
                             "nul", "COM1", "lpt9", "aux.old", "CONIN$", "Clock$", "A|B",
                             "A234567890123456789012345678901234567890123456789012345678901234X"}) {
        // Cleared for each name, so a message left by the name before cannot satisfy the check.
        gnlu_scratchpad_msg.clear();
        SavePanelState(name);
        EXPECT_EQ(std::string(gnlu_scratchpad_msg.c_str()), kInvalidEntryMsg) << name;
    }
    // An empty folder also rules out a scratch file left by a refused save.
    EXPECT_TRUE(std::filesystem::is_empty(Folder()));
    // Folder() ends in Zarvelle/PanelStates/ZV146, so two steps up from it is Zarvelle, where
    // "..\..\EVIL" would put its file.
    EXPECT_FALSE(std::filesystem::exists(root_ / "Zarvelle" / "EVIL.PNL"));
}

TEST_F(PanelStateTest, BaseNameRule) {
    // The limit is inclusive: 64 characters pass and 65 do not.
    EXPECT_TRUE(IsPanelStateBaseName(std::string(64, 'A').c_str()));
    EXPECT_FALSE(IsPanelStateBaseName(std::string(65, 'A').c_str()));
    // Device names count only as a whole: CONSOLE and COM without a digit pass, while COM1.OLD
    // fails because the part before its dot is a device name.
    EXPECT_TRUE(IsPanelStateBaseName("CONSOLE"));
    EXPECT_TRUE(IsPanelStateBaseName("COM"));
    EXPECT_TRUE(IsPanelStateBaseName("My Panel"));
    EXPECT_TRUE(IsPanelStateBaseName("EGLL.LFPG"));
    EXPECT_FALSE(IsPanelStateBaseName("COM1.OLD"));
    EXPECT_FALSE(IsPanelStateBaseName(""));
    EXPECT_FALSE(IsPanelStateBaseName(nullptr));
    // A file name needs the ending .pnl, in either case, behind a valid base name. "X.pnl.pnl" has
    // the base "X.pnl" and passes; ".pnl" has an empty base and fails.
    EXPECT_TRUE(IsPanelStateFileName("X.pNl"));
    EXPECT_TRUE(IsPanelStateFileName("X.pnl.pnl"));
    EXPECT_TRUE(IsPanelStateFileName("MY PANEL.PNL"));
    EXPECT_FALSE(IsPanelStateFileName("X.pnl.txt"));
    EXPECT_FALSE(IsPanelStateFileName(".pnl"));
}

TEST_F(PanelStateTest, NamesWithBlanksAndDotsAreSavedAsTyped) {
    SavePanelState("My Panel");
    EXPECT_EQ(std::string(gnlu_scratchpad_msg.c_str()), "MY PANEL.PNL OK");
    EXPECT_TRUE(std::filesystem::exists(Folder() / "MY PANEL.PNL"));
    // The dot does not start an extension of its own: .PNL is added after LFPG, not put in its
    // place.
    SavePanelState("EGLL.LFPG");
    EXPECT_TRUE(std::filesystem::exists(Folder() / "EGLL.LFPG.PNL"));
}

// The automatic save at a flight save shows its failure on the message line and names it in
// the log, which is the only place a pilot away from the GNLU finds it.
TEST_F(PanelStateTest, SaveWithoutTheFolderIsReportedAsFailed) {
    std::filesystem::remove_all(Folder());
    // Earlier text on the line shows that the failure message replaces it.
    gnlu_scratchpad_msg = "EARLIER";
    LogCapture log;
    SavePanelState("lastsaved");
    EXPECT_EQ(std::string(gnlu_scratchpad_msg.c_str()), kPanelStateSaveFailMsg);
    // The save must not create the missing folder by itself.
    EXPECT_FALSE(std::filesystem::exists(Folder()));
    // A fresh installation has no such folder: the log names the one to make.
    const std::string folder = std::string(sim_root_folder) + "\\Zarvelle\\PanelStates\\ZV146";
    EXPECT_EQ(log.Take(), std::vector<std::string>{"Panel state file LASTSAVEDPANELSTATE.PNL not "
                                                   "saved: its folder " +
                                                   folder + " does not exist\n"});
}

TEST_F(PanelStateTest, FailedReplaceKeepsTheOldFileAndReportsIt) {
    // A folder in the way of the file: the write succeeds, the move over it cannot.
    std::filesystem::create_directories(Folder() / "BLOCKED.PNL" / "inside");
    LogCapture log;
    SavePanelState("blocked");
    EXPECT_EQ(log.Take(), std::vector<std::string>{
                              "Panel state file BLOCKED.PNL not saved: writing it failed\n"});
    EXPECT_EQ(std::string(gnlu_scratchpad_msg.c_str()), kPanelStateSaveFailMsg);
    EXPECT_EQ(ScratchFiles(), std::vector<std::string>{});
}

TEST_F(PanelStateTest, AWriteThatFailsPartWayKeepsTheOldFileAndReportsIt) {
    SavePanelState("partway");
    const std::string old = ReadFile("PARTWAY.PNL");
    // The second room below is old.size() - 50, so this keeps it at 4151 bytes or more, clear of
    // the first room of 200 and of unsigned wrap-around.
    ASSERT_GT(old.size(), 4200u);
    // The disk fills early in the second save (a write of the state fails), then only in its
    // last bytes (the close fails).
    for (const size_t room : {size_t{200}, old.size() - 50}) {
        SCOPED_TRACE(room);
        {
            // The inner block ends the cap right after the save, before the file is read back.
            const FileSizeCap cap(room);
            SavePanelState("partway");
        }
        EXPECT_EQ(std::string(gnlu_scratchpad_msg.c_str()), kPanelStateSaveFailMsg);
        EXPECT_EQ(ReadFile("PARTWAY.PNL"), old);
        EXPECT_EQ(ScratchFiles(), std::vector<std::string>{});
    }
}

TEST_F(PanelStateTest, SaveWritesTheRouteOnlyWithAnActiveLeg) {
    // With stpos at 999 no leg is active: the writer leaves out FPLN and ToId but still writes the
    // ActWpt entries.
    stpos = 999;
    SavePanelState("noroute");
    const std::string text = ReadFile("NOROUTE.PNL");
    EXPECT_EQ(text.find("FPLN="), std::string::npos);
    EXPECT_EQ(text.find("ToId="), std::string::npos);
    EXPECT_NE(text.find("ActWpt[0].FrId="), std::string::npos);
    hdg = 5.0;
    alt_window_val = 10000.0;
    hdg_window_val = 275.0;
    SavePanelState("numbers");
    const std::string numbers = ReadFile("NUMBERS.PNL");
    // The newline in front ties the match to a whole key, so a longer key ending in "hdg" cannot
    // match. The heading is padded to three digits, 5.0 to 005, and the window values are written
    // without decimals.
    EXPECT_NE(numbers.find("\nhdg=005\n"), std::string::npos);
    EXPECT_NE(numbers.find("\nalt_window_val=10000\n"), std::string::npos);
    EXPECT_NE(numbers.find("\nhdg_window_val=275\n"), std::string::npos);
}

}  // namespace
}  // namespace zvtest

// Simulator generation from the root folder's names, the aircraft title read and the variant
// identification from Aircraft.cfg files.
#include "frame/aircraft_identification.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "../test_output.h"
#include "frame/gauge_declarations.h"
#include "frame/module_entry.h"
#include "frame/settings.h"
#include "sim_host.h"

namespace {

std::string Fixture(const std::string& tail) {
    return std::string(ZV_SOURCE_DIR) + "/tests/fixtures/" + tail;
}

class AircraftIdentificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAircraftIdentification();
        simver = 10;
        UseRoot("aircraft_root");
    }
    void TearDown() override {
        ResetAircraftIdentification();
        simver = 9;
        sim_root_folder[0] = '\0';
    }
    void UseRoot(const std::string& name) { CopyString(Fixture(name).c_str(), sim_root_folder); }
    void Load(const char* title) { CopyString(title, aircraft); }
};

TEST_F(AircraftIdentificationTest, RootFolderNamesTellTheGeneration) {
    struct Case {
        const char* root;
        int32_t before;
        int32_t after;
    };
    const Case cases[] = {
        {"sim_roots/newer", 9, 10},     // FSX.EXE, SimObjects, Missions: three, any case
        {"sim_roots/prepar3d", 9, 10},  // five names, counting stops at four
        {"sim_roots/older", 9, 9},      // fsx.exe and ace.exe only
        {"no_such_root", 9, 9},         // unreadable: unchanged
        {"sim_roots/older", 10, 10},    // never lowered
    };
    for (const Case& c : cases) {
        UseRoot(c.root);
        simver = c.before;
        DetectSimulatorGeneration();
        EXPECT_EQ(simver, c.after) << c.root;
    }
}

TEST_F(AircraftIdentificationTest, LineNormalisation) {
    struct Case {
        const char* raw;
        const char* normalised;
    };
    const Case cases[] = {
        {"Title = My Plane\r\n", "title=my plane"},
        {"title= My Plane\n", "title= my plane"},  // no blank before "=": the blank after stays
        {"ti tle  =   x = y  \t\n", "title=x = y"},
        {"Title\t\t= My Plane\r\n", "title=my plane"},  // tabs count as blanks
        {"title=\tMy Plane\n", "title=\tmy plane"},
        {"   [FltSim.0]  \r\n", "[fltsim.0]"},
        {"\t[a=b]\n", "[a=b]"},  // a tab before the "=" goes as a blank does
        {"plain text\t \n", "plain text"},
        {"", ""},
    };
    for (const Case& c : cases) {
        char line[kAircraftCfgValueSize + 1];
        CopyString(c.raw, line);
        NormaliseAircraftCfgLine(line);
        EXPECT_STREQ(line, c.normalised) << c.raw;
    }
}

// Every documented outcome of one attempt, from the fixture root's Aircraft.cfg files (mixed
// letter case in file and folder names, several sections a file, a foreign aircraft).
// The parking codes become a folder of a path: a name that could leave the announcements
// folder, or hold a control character, is refused; blanks and dots inside a name are not.
TEST(AnnouncementSubfolder, OnlyAPlainFolderNameIsTaken) {
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"abc", true},  {"BA Connect", true}, {"v1.2", true},   {"", false},
        {".", false},   {"..", false},        {"a/b", false},   {"a\\b", false},
        {"c:x", false}, {"a\tb", false},      {"a\x1f", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSafeSubfolderName(c.name), c.safe) << c.name;
    EXPECT_TRUE(IsSafeSubfolderName(std::string(kAnnounceSubfolderSize, 'a').c_str()));
    EXPECT_FALSE(IsSafeSubfolderName(std::string(kAnnounceSubfolderSize + 1, 'a').c_str()));
}

TEST_F(AircraftIdentificationTest, VariantsFromAircraftCfgSections) {
    struct Case {
        const char* title;
        int32_t result;
        const char* aircraft_model;
        const char* engine_model;
        const char* subfolder;
    };
    const Case cases[] = {
        {"zarvelle avro rj85 speedbird", 1, "AVRO-RJ85", "LF507-1F", "abc"},
        {"zarvelle avro rj70 house", 1, "AVRO-RJ70", "LF507-1F", ""},  // folder missing: emptied
        {"zarvelle avro rj100 climber", 1, "AVRO-RJ100", "LF507-1F", ""},        // "../..": refused
        {"zarvelle avro rj100 long codes", 1, "AVRO-RJ100", "LF507-1F", ""},     // 52 characters
        {"zarvelle avro rj85 tab aligned", 1, "AVRO-RJ85", "LF507-1F", "keep"},  // "title\t= x"
        {"model at end", 1, "AVRO-RJ85", "LF507-1F", "keep"},        // matched at the next "["
        {"end of file match", 1, "AVRO-RJ100", "LF507-1F", "keep"},  // matched at end of file
        {"foreign twin jet", 0, "before", "before", "abc"},  // not the variant; folder exists
        {"classic 146-200", 0, "BAE146 - 200", "before", "keep"},
        {"no panel plane", 0, "before", "before", "keep"},
        {"zarvelle blank after equals", 0, "before", "before", "keep"},  // "title= x" keeps blank
        {"zarvelle rj100 older generation", 0, "before", "before",
         "keep"},  // below \Aircraft\ only
    };
    for (const Case& c : cases) {
        ResetAircraftIdentification();
        CopyString("before", aircraft_model);
        CopyString("before", engine_model);
        CopyString("keep", announce_subfolder);
        Load(c.title);
        EXPECT_EQ(IdentifyAircraftVariant(), c.result) << c.title;
        EXPECT_STREQ(aircraft_model, c.aircraft_model) << c.title;
        EXPECT_STREQ(engine_model, c.engine_model) << c.title;
        EXPECT_STREQ(announce_subfolder, c.subfolder) << c.title;
        EXPECT_EQ(identify_attempts, 1) << c.title;
    }
}

TEST_F(AircraftIdentificationTest, GenerationChoosesTheAircraftFolder) {
    simver = 9;
    Load("zarvelle rj100 older generation");
    EXPECT_EQ(IdentifyAircraftVariant(), 1);
    EXPECT_STREQ(aircraft_model, "AVRO-RJ100");

    ResetAircraftIdentification();
    Load("zarvelle avro rj85 speedbird");  // lives below \SimObjects\Airplanes\ only
    EXPECT_EQ(IdentifyAircraftVariant(), 0);
    EXPECT_STREQ(aircraft_model, "");
}

// A root with one aircraft folder: whatever the listing returns first is scanned too.
TEST_F(AircraftIdentificationTest, TheOnlyAircraftFolderIsScanned) {
    UseRoot("single_aircraft_root");
    Load("only aircraft here");
    EXPECT_EQ(IdentifyAircraftVariant(), 1);
    EXPECT_STREQ(aircraft_model, "AVRO-RJ85");
}

TEST_F(AircraftIdentificationTest, NoTitleOrNoFolderFailsQuietly) {
    EXPECT_EQ(IdentifyAircraftVariant(), 0);  // empty title
    UseRoot("no_such_root");
    Load("zarvelle avro rj85 speedbird");
    EXPECT_EQ(IdentifyAircraftVariant(), 0);
    EXPECT_EQ(identify_attempts, 2);
    EXPECT_STREQ(aircraft_model, "");
    EXPECT_STREQ(engine_model, "");
}

// After ten failed attempts the identification has given up: the step stops trying, and a
// further direct attempt still reports failure, never an identification.
TEST_F(AircraftIdentificationTest, GivesUpAfterTenAttempts) {
    Load("a title that matches nowhere");
    for (int i = 0; i < 15; ++i) RunIdentificationStep();
    EXPECT_EQ(identify_attempts, kIdentifyMaxAttempts);
    EXPECT_EQ(aircraft_identified, 0);
    EXPECT_TRUE(IdentificationGaveUp());

    Load("zarvelle avro rj85 speedbird");  // would match now, but the attempts are used up
    RunIdentificationStep();
    EXPECT_EQ(aircraft_identified, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(IdentifyAircraftVariant(), 0);
    EXPECT_STREQ(aircraft_model, "");
    EXPECT_LE(identify_attempts, kIdentifyMaxAttempts + 1);
}

TEST_F(AircraftIdentificationTest, StepStopsOnceIdentified) {
    Load("nothing yet");
    RunIdentificationStep();
    RunIdentificationStep();
    Load("zarvelle avro rj70 house");
    RunIdentificationStep();
    EXPECT_EQ(aircraft_identified, 1);
    EXPECT_EQ(identify_attempts, 3);
    RunIdentificationStep();
    EXPECT_EQ(identify_attempts, 3);
    EXPECT_FALSE(IdentificationGaveUp());
}

TEST_F(AircraftIdentificationTest, SectionReaderMatchesAsSoonAsAllFiveAreFound) {
    AircraftCfgSection section{};
    bool in_section = false;
    const char* lines[] = {
        "title=x", "[s]", "title=x", "sim=s", "model=rj85", "panel=", "atc_parking_codes=a"};
    bool matched = false;
    for (const char* line : lines) {
        ASSERT_FALSE(matched) << line;
        matched = ReadAircraftCfgLine(line, "x", &section, &in_section);
    }
    EXPECT_TRUE(matched);
    EXPECT_STREQ(section.model, "rj85");
    EXPECT_STREQ(section.atc_parking_codes, "a");
}

// UTF-16 text with its byte-order mark, as an editor's "Unicode" saves it.
std::string Utf16(const std::string& text, bool big_endian) {
    std::string out = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : text) {
        const char pair[2] = {big_endian ? '\0' : c, big_endian ? c : '\0'};
        out.append(pair, 2);
    }
    return out;
}

// An editor may put a byte-order mark before the first section, or save the whole file as UTF-16
// (CR LF line ends, a title beyond ASCII in another section): the section is read all the same.
TEST_F(AircraftIdentificationTest, AFileWithAByteOrderMarkIsRead) {
    const std::string section =
        "[fltsim.0]\ntitle=x\nsim=s\nmodel=rj85\npanel=\natc_parking_codes=a\n";
    const std::string other = "[fltsim.1]\r\ntitle=\xE9\x01t\r\nsim=s\r\nmodel=rj70\r\n";
    const std::string path = TestOutputPath("aircraft_bom.cfg");
    for (const std::string& text :
         {section, "\xEF\xBB\xBF" + section, Utf16(other + section, false), Utf16(section, true)}) {
        SCOPED_TRACE(text.size());
        std::ofstream(path, std::ios::binary) << text;
        AircraftCfgSection read{};
        EXPECT_TRUE(ScanAircraftCfgFile(path.c_str(), "x", &read));
        EXPECT_STREQ(read.model, "rj85");
    }
    std::remove(path.c_str());
}

class AircraftTitleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImportTable.panel_services_entry.pointer = host.services();
        ResetAircraftIdentification();
    }
    void TearDown() override {
        ImportTable.panel_services_entry.pointer = nullptr;
        ResetAircraftIdentification();
    }
    void SetTitle(const std::string& text) {
        simhost::ExpressionValue value;
        value.text = text;
        host.SetExpression("(A:TITLE,string)", value);
    }
    simhost::SimHost host;
};

TEST_F(AircraftTitleTest, TitleIsReadInLowerCase) {
    SetTitle("Zarvelle Avro RJ85 Speedbird \xC4");  // only A..Z change
    ReadAircraftTitle();
    EXPECT_STREQ(aircraft, "zarvelle avro rj85 speedbird \xC4");
}

TEST_F(AircraftTitleTest, MissingTitleReadsEmpty) {
    CopyString("old title", aircraft);
    ReadAircraftTitle();  // the expression fails
    EXPECT_STREQ(aircraft, "");
    ImportTable.panel_services_entry.pointer = nullptr;
    CopyString("old title", aircraft);
    ReadAircraftTitle();  // no host at all
    EXPECT_STREQ(aircraft, "");
}

TEST_F(AircraftTitleTest, OverLongTitleIsCutAndNeverMatches) {
    const std::string title(3000, 'T');
    SetTitle(title);
    ReadAircraftTitle();
    EXPECT_EQ(std::strlen(aircraft), kAircraftTitleSize);
    EXPECT_EQ(std::string(aircraft), std::string(kAircraftTitleSize, 't'));
}

}  // namespace

// Fuel on board from the tank readings, and loading the tanks from the fuel file or a total,
// through the simulated data-exchange module.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../log_capture.h"
#include "cockpit/server_gauge.h"
#include "exchange_standin.h"
#include "fms/fuel_file.h"
#include "frame/data_exchange.h"
#include "performance_fixture.h"
#include "platform/window.h"

namespace {

namespace fs = std::filesystem;

// Tank tokens: level (2^23 = full) and capacity (gallons), and the weight of a gallon.
constexpr uint32_t kCenterLevel = 289, kCenterCapacity = 290;
constexpr uint32_t kLeftMainLevel = 291, kLeftMainCapacity = 292;
constexpr uint32_t kLeftAuxLevel = 293, kLeftAuxCapacity = 294;
constexpr uint32_t kLeftTipLevel = 295, kLeftTipCapacity = 296;
constexpr uint32_t kRightMainLevel = 297, kRightMainCapacity = 298;
constexpr uint32_t kRightAuxLevel = 299, kRightAuxCapacity = 300;
constexpr uint32_t kRightTipLevel = 301, kRightTipCapacity = 302;
constexpr uint32_t kWeightPerGallon = 306;
// Lies far above 2^23, the level of a full tank, and is not zero, so no load can produce it and an
// unwritten tank is told apart from one set to empty.
constexpr uint32_t kUntouched = 0xA5A5A5A5;  // what a tank not written keeps
constexpr uint32_t kOnGround = 60;

// Runs the fuel code against simulated tank tokens and an exchange that records the levels
// written. Each test has its own folder for the fuel file, named after the process and the test,
// so that runs side by side do not read each other's files.
class FuelTest : public perf_test::PerformanceTest {
protected:
    void SetUp() override {
        PerformanceTest::SetUp();
        appdata = fs::temp_directory_path() /
                  ("zv146_fuel_test_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(appdata);
        ::setenv("ZV_APPDATA", appdata.c_str(), 1);
        exchange().SetPresent(true);
        // The loads under test go to these three tanks, so each starts with the marker.
        for (uint32_t offset : {kOffsetLeftMainLevel, kOffsetRightMainLevel, kOffsetCenterLevel}) {
            exchange().Set(offset, 4, kUntouched);
        }
        // 1,000 gallons in each main, 500 in the centre, 6.7 lb a gallon.
        Tanks(1000.0, 1000.0, 500.0, 6.7);
    }
    void TearDown() override {
        // The exchange is shared between tests, so the link is taken away again before the next
        // one starts.
        exchange().SetPresent(false);
        ::unsetenv("ZV_APPDATA");
        fs::remove_all(appdata);
        PerformanceTest::TearDown();
    }
    static simhost::ExchangeStandIn& exchange() { return simhost::ScenarioExchange(); }

    // Sets what turns pounds into a level: pounds / weight per gallon / capacity * 2^23. At the
    // default values a main holds 6,700 lb and the centre 3,350 lb.
    void Tanks(double left, double right, double center, double per_gallon) {
        host.SetToken(kLeftMainCapacity, left);
        host.SetToken(kRightMainCapacity, right);
        host.SetToken(kCenterCapacity, center);
        host.SetToken(kWeightPerGallon, per_gallon);
    }
    // Each call replaces the earlier file. The stream is a temporary, so it is closed at the end
    // of the statement and the text is on disk before the loader opens it.
    void WriteFuelFile(const std::string& text) {
        fs::create_directories(appdata / "Zarvelle");
        std::ofstream(appdata / "Zarvelle" / "zv146_fuel.cfg") << text;
    }
    // Reads back the raw level, from 0 for empty to 8388608 for full, or the marker.
    uint32_t Level(uint32_t offset) { return exchange().Get(offset, 4); }

    fs::path appdata;
};

// 4000 lb / 6.7 = 597.01 gallons, or 0.597015 of 1,000; times 8388608 that is 5008124. A load of 0
// is a real value and empties the centre, unlike a key that is absent.
TEST_F(FuelTest, FuelFileExampleLoadsBothMainsAndShowsPounds) {
    WriteFuelFile("; loads in pounds\nLeftMain=4000\nRightMain=4000\nCenter=0\n");
    std::strcpy(WeightUnit, "LBS");
    LoadFuelFile();
    EXPECT_EQ(Level(kOffsetLeftMainLevel), 5008124u);
    EXPECT_EQ(Level(kOffsetRightMainLevel), 5008124u);
    EXPECT_EQ(Level(kOffsetCenterLevel), 0u);
    EXPECT_EQ(gnlu_scratchpad_msg, "8000 Lbs of Fuel Loaded");
}

// With the setting on, the aircraft loaded on the ground takes the file's fuel; in the air the
// tanks are left as they are.
TEST_F(FuelTest, TheAircraftLoadedOnTheGroundTakesTheFilesFuel) {
    WriteFuelFile("LeftMain=4000\nRightMain=4000\nCenter=0\n");
    std::strcpy(WeightUnit, "LBS");
    LoadFuelonAircraftLoad = 1;
    for (const int on_ground : {0, 1}) {
        SCOPED_TRACE(on_ground);
        // The marker is put back for each pass, so the level read afterwards comes from this
        // startup alone.
        exchange().Set(kOffsetLeftMainLevel, 4, kUntouched);
        host.SetToken(kOnGround, on_ground);
        ServerStartup();
        EXPECT_EQ(Level(kOffsetLeftMainLevel), on_ground == 1 ? 5008124u : kUntouched);
    }
}

// Only the exact text LBS selects pounds; lower case or an empty unit gives kilograms. The loads
// in the file are pounds either way: 8000 lb is 3628.7 kg, shown rounded as 3629.
TEST_F(FuelTest, FuelFileMessageInKilogramsUnlessPounds) {
    WriteFuelFile("LeftMain=4000\nRightMain=4000\nCenter=0\n");
    for (const char* unit : {"KGS", "lbs", ""}) {
        std::strcpy(WeightUnit, unit);
        // Cleared so that the message of the pass before cannot satisfy the check.
        gnlu_scratchpad_msg.clear();
        LoadFuelFile();
        EXPECT_EQ(gnlu_scratchpad_msg, "3629 Kgs of Fuel Loaded") << "unit " << unit;
    }
}

// The same 4000 lb is half the share of a tank twice the size, 2504062 against 5008124. In the
// centre 3350 lb is exactly 500 gallons, which is full.
TEST_F(FuelTest, EachMainUsesItsOwnCapacity) {
    Tanks(1000.0, 2000.0, 500.0, 6.7);
    WriteFuelFile("LeftMain=4000\nRightMain=4000\nCenter=3350\n");
    LoadFuelFile();
    EXPECT_EQ(Level(kOffsetLeftMainLevel), 5008124u);
    EXPECT_EQ(Level(kOffsetRightMainLevel), 2504062u);
    EXPECT_EQ(Level(kOffsetCenterLevel), 8388608u);
}

// The last LeftMain counts: 2680 lb is 400 gallons, 0.4 of the tank, so 3355443. The first value
// would have given 1677721.
TEST_F(FuelTest, KeysIgnoreCaseButNotBlanksBeforeTheEqualsSign) {
    WriteFuelFile("leftmain=1340\nRIGHTMAIN =6700\nCenter=abc\nLeftMain=2680\nOther=5\n");
    LoadFuelFile();
    // The key given twice keeps its last value; the key with a blank names no tank.
    EXPECT_EQ(Level(kOffsetLeftMainLevel), 3355443u);
    EXPECT_EQ(Level(kOffsetRightMainLevel), kUntouched);
    // A value that is no number loads nothing into its tank.
    EXPECT_EQ(Level(kOffsetCenterLevel), kUntouched);
}

// 670 lb is a tenth of the tank, 838860.8, and the fraction is cut off, not rounded. The message
// counts just the tank that was loaded.
TEST_F(FuelTest, TankMissingFromTheFileIsNotWritten) {
    WriteFuelFile("RightMain=670\n");
    std::strcpy(WeightUnit, "LBS");
    LoadFuelFile();
    EXPECT_EQ(Level(kOffsetLeftMainLevel), kUntouched);
    EXPECT_EQ(Level(kOffsetRightMainLevel), 838860u);
    EXPECT_EQ(Level(kOffsetCenterLevel), kUntouched);
    EXPECT_EQ(gnlu_scratchpad_msg, "670 Lbs of Fuel Loaded");
}

// 99999 lb is far more than 1,000 gallons and stops at full; -500 stops at empty. The centre has
// no capacity to take a share of, so its load is dropped.
TEST_F(FuelTest, LevelsStayBetweenEmptyAndFullAndTanksWithoutCapacityAreSkipped) {
    Tanks(1000.0, 1000.0, 0.0, 6.7);
    WriteFuelFile("LeftMain=99999\nRightMain=-500\nCenter=1000\n");
    std::strcpy(WeightUnit, "LBS");
    LoadFuelFile();
    EXPECT_EQ(Level(kOffsetLeftMainLevel), 8388608u);
    EXPECT_EQ(Level(kOffsetRightMainLevel), 0u);
    EXPECT_EQ(Level(kOffsetCenterLevel), kUntouched);
    // The message tells what the tanks took.
    EXPECT_EQ(gnlu_scratchpad_msg, "6700 Lbs of Fuel Loaded");
}

// Without the link no level can be delivered, so the failure text has to replace the message that
// gives a loaded amount.
TEST_F(FuelTest, MissingLinkWritesNothingAndSaysSo) {
    WriteFuelFile("LeftMain=4000\nRightMain=4000\nCenter=0\n");
    exchange().SetPresent(false);
    LoadFuelFile();
    exchange().SetPresent(true);
    EXPECT_EQ(Level(kOffsetLeftMainLevel), kUntouched);
    EXPECT_EQ(Level(kOffsetRightMainLevel), kUntouched);
    EXPECT_EQ(Level(kOffsetCenterLevel), kUntouched);
    EXPECT_EQ(gnlu_scratchpad_msg, kFuelLoadFailedMsg);
    EXPECT_EQ(gnlu_scratchpad_msg.view().find("Loaded"), std::string_view::npos);
}

// A file that is there but names no tank counts as a failed load and says so, unlike a missing
// file, which stays silent.
TEST_F(FuelTest, FileWithoutTanksLoadsNothing) {
    WriteFuelFile("; nothing\nOther=5\n");
    LoadFuelFile();
    EXPECT_EQ(Level(kOffsetLeftMainLevel), kUntouched);
    EXPECT_EQ(gnlu_scratchpad_msg, kFuelLoadFailedMsg);
}

// "LeftMain=5" of "5\0" "000" would load 5 lb where the file says 5000: nothing loads, whichever
// line holds the byte, and not the tanks named before it either.
TEST_F(FuelTest, AFileHoldingANulByteLoadsNothing) {
    // The literal is split after the NUL because an octal escape takes up to three digits: written
    // in one piece, the zeros that follow would become part of the escape.
    const char first_line[] =
        "LeftMain=5\0"
        "000\nRightMain=4000\n";
    const char second_line[] =
        "LeftMain=4000\nRightMain=5\0"
        "000\nCenter=1000\n";
    // The length is passed so that the string runs on past the NUL inside it; the -1 leaves out
    // the one that ends the literal.
    const std::string texts[] = {std::string(first_line, sizeof first_line - 1),
                                 std::string(second_line, sizeof second_line - 1)};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 14));
        WriteFuelFile(text);
        gnlu_scratchpad_msg = "";
        LoadFuelFile();
        EXPECT_EQ(Level(kOffsetLeftMainLevel), kUntouched);
        EXPECT_EQ(Level(kOffsetRightMainLevel), kUntouched);
        EXPECT_EQ(Level(kOffsetCenterLevel), kUntouched);
        EXPECT_EQ(gnlu_scratchpad_msg, kFuelLoadFailedMsg);
    }
}

// No fuel file is written here and the folder is new, so there is none to find. An earlier message
// must survive the call.
TEST_F(FuelTest, MissingFileDoesNothingAndShowsNothing) {
    gnlu_scratchpad_msg = "KEEP";
    LoadFuelFile();
    EXPECT_EQ(Level(kOffsetLeftMainLevel), kUntouched);
    EXPECT_EQ(gnlu_scratchpad_msg, "KEEP");
}

// If the rest of the line were read as a line of its own, the left main would get 838860.
TEST_F(FuelTest, ALongLineIsOneLine) {
    // 298 characters of comment fill the line buffer; the rest of the line is still the comment
    // and names no tank.
    WriteFuelFile(";" + std::string(297, 'x') + "LeftMain=670\nRightMain=670\n");
    LoadFuelFile();
    EXPECT_EQ(Level(kOffsetLeftMainLevel), kUntouched);
    EXPECT_EQ(Level(kOffsetRightMainLevel), 838860u);
}

// Loads the file cannot mean are refused as the settings refuse theirs: the log names each, and
// the tank keeps what the file gave it before (nothing, here). A decimal gives its whole part; an
// editor's byte-order mark is no part of the first key.
TEST_F(FuelTest, LoadsThatAreNoNumberAreRefusedWithALogLine) {
    // Each case gives the file text, the level the left main must end with and a piece of the
    // expected log line. A refused value writes nothing, so a good value from an earlier line
    // stands.
    const struct {
        std::string file;
        uint32_t left_level;
        const char* log;  // empty: no line
    } cases[] = {
        {"LeftMain=full\n", kUntouched, "Fuel file LeftMain=full refused: not a number\n"},
        {"LeftMain=\n", kUntouched, "Fuel file LeftMain= refused: not a number\n"},
        {"LeftMain=1.2e4\n", kUntouched, "Fuel file LeftMain=1.2e4 refused: not a whole number\n"},
        {"LeftMain=670 lb\n", kUntouched,
         "Fuel file LeftMain=670 lb refused: not a whole number\n"},
        {"LeftMain=670\nLeftMain=full\n", 838860u,
         "Fuel file LeftMain=full refused: not a number\n"},
        {"LeftMain=670.9\n", 838860u, ""},
        {"LeftMain= 670 \n", 838860u, ""},
        {"\xEF\xBB\xBFLeftMain=670\n", 838860u, ""},
        {"LeftMain=" + std::string(300, '6') + "\n", kUntouched,
         "a line longer than 298 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.substr(0, 40));
        exchange().Set(kOffsetLeftMainLevel, 4, kUntouched);
        // A good load follows each case, to show that a refused line, even one too long for the
        // buffer, does not stop the lines after it.
        WriteFuelFile(c.file + "RightMain=670\n");
        zvtest::LogCapture log;
        LoadFuelFile();
        const std::vector<std::string> lines = log.Take();
        EXPECT_EQ(Level(kOffsetLeftMainLevel), c.left_level);
        EXPECT_EQ(Level(kOffsetRightMainLevel), 838860u);
        if (*c.log == '\0') {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 1u);
            // Looks for the text inside the line, so whatever the log puts around it does not
            // matter.
            EXPECT_NE(lines[0].find(c.log), std::string::npos) << lines[0];
        }
    }
}

// 10000 lb is less than the 13,400 lb of both mains, so each gets 5000 lb, or 746.27 gallons and
// level 6260155. The centre is not even set to empty.
TEST_F(FuelTest, TotalBelowTheMainsGoesIntoBothMainsAlike) {
    Tanks(1000.0, 1000.0, 500.0, 6.7);
    std::strcpy(WeightUnit, "LBS");
    LoadFuelTotal(10000.0);
    EXPECT_EQ(Level(kOffsetLeftMainLevel), 6260155u);
    EXPECT_EQ(Level(kOffsetRightMainLevel), 6260155u);
    EXPECT_EQ(Level(kOffsetCenterLevel), kUntouched);
    EXPECT_EQ(gnlu_scratchpad_msg, "10000 Lbs of Fuel Loaded");
}

// 15,075 lb fills both mains with 13,400 and leaves 1,675 for the centre, half of its 3,350, so
// level 4194304. The total is in pounds although the message is in kilograms.
TEST_F(FuelTest, TotalFillsTheMainsThenTheCentre) {
    LoadFuelTotal(13400.0 + 1675.0);
    EXPECT_EQ(Level(kOffsetLeftMainLevel), 8388608u);
    EXPECT_EQ(Level(kOffsetRightMainLevel), 8388608u);
    EXPECT_EQ(Level(kOffsetCenterLevel), 4194304u);
    EXPECT_EQ(gnlu_scratchpad_msg, "6838 Kgs of Fuel Loaded");

    // More than the 16,750 lb that fits leaves the centre at full; the excess goes nowhere.
    LoadFuelTotal(50000.0);
    EXPECT_EQ(Level(kOffsetCenterLevel), 8388608u);
}

// The message tells what the tanks took, not what was asked for.
TEST_F(FuelTest, TotalMessageShowsWhatTheTanksTook) {
    std::strcpy(WeightUnit, "LBS");
    struct Case {
        double left, right, centre, total;
        const char* message;
    } cases[] = {
        {1000.0, 1000.0, 500.0, 1000000.0, "16750 Lbs of Fuel Loaded"},  // 13,400 + 3,350
        {1000.0, 1000.0, 500.0, 15075.0, "15075 Lbs of Fuel Loaded"},
        {1000.0, 1000.0, 500.0, 10000.0, "10000 Lbs of Fuel Loaded"},
        {1000.0, 1000.0, 500.0, -50.0, "0 Lbs of Fuel Loaded"},
        {1000.0, 1000.0, 0.0, 20000.0, "13400 Lbs of Fuel Loaded"},  // no centre tank
        {0.0, 1000.0, 500.0, 20000.0, "10050 Lbs of Fuel Loaded"},   // one main, then the centre
    };
    // A negative total loads 0. Where a tank has no capacity, its share is not counted: without
    // the left main, the others take 6,700 + 3,350 = 10,050 lb.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        Tanks(c.left, c.right, c.centre, 6.7);
        LoadFuelTotal(c.total);
        EXPECT_EQ(gnlu_scratchpad_msg, c.message);
    }
}

// At exactly 13,400 lb nothing is left over, so the centre is not written. A total of 0 is still a
// load: both mains are set to empty.
TEST_F(FuelTest, TotalExactlyTheMainsLeavesTheCentreAndZeroEmptiesTheMains) {
    LoadFuelTotal(13400.0);
    EXPECT_EQ(Level(kOffsetLeftMainLevel), 8388608u);
    EXPECT_EQ(Level(kOffsetCenterLevel), kUntouched);
    LoadFuelTotal(0.0);
    EXPECT_EQ(Level(kOffsetLeftMainLevel), 0u);
    EXPECT_EQ(Level(kOffsetRightMainLevel), 0u);
    EXPECT_EQ(Level(kOffsetCenterLevel), kUntouched);
}

// A level is a share of the capacity, so with a capacity of 0 there is none to work out, and the
// tank must keep what it had.
TEST_F(FuelTest, TotalWithoutCapacitiesWritesNoTankWithoutOne) {
    Tanks(0.0, 0.0, 0.0, 6.7);
    LoadFuelTotal(5000.0);
    EXPECT_EQ(Level(kOffsetLeftMainLevel), kUntouched);
    EXPECT_EQ(Level(kOffsetRightMainLevel), kUntouched);
    EXPECT_EQ(Level(kOffsetCenterLevel), kUntouched);
}

// Unlike loading from the file, a total without the link gives no failure text, and the message
// already shown stays.
TEST_F(FuelTest, TotalWithoutLinkWritesAndShowsNothing) {
    exchange().SetPresent(false);
    gnlu_scratchpad_msg = "KEEP";
    LoadFuelTotal(10000.0);
    exchange().SetPresent(true);
    EXPECT_EQ(Level(kOffsetLeftMainLevel), kUntouched);
    EXPECT_EQ(gnlu_scratchpad_msg, "KEEP");
}

TEST_F(FuelTest, FuelOnBoardSumsTheSevenTanksAndLowersTheReserve) {
    Tanks(1000.0, 1000.0, 500.0, 6.7);
    // The three large tanks hold 1675 lb each, 5025 together; the aux tanks add 2 * 67 and the
    // tips 2 * 134, which makes 5427.
    const struct {
        uint32_t level, capacity;
        double fraction, gallons;
    } tanks[] = {
        {kCenterLevel, kCenterCapacity, 0.5, 500.0},        // 1675
        {kLeftMainLevel, kLeftMainCapacity, 0.25, 1000.0},  // 1675
        {kRightMainLevel, kRightMainCapacity, 0.25, 1000.0},
        {kLeftAuxLevel, kLeftAuxCapacity, 1.0, 10.0},  // 67
        {kRightAuxLevel, kRightAuxCapacity, 1.0, 10.0},
        {kLeftTipLevel, kLeftTipCapacity, 1.0, 20.0},  // 134
        {kRightTipLevel, kRightTipCapacity, 1.0, 20.0},
    };
    for (const auto& tank : tanks) {
        // The token holds the raw level, so the fraction is scaled by the value of a full tank.
        host.SetToken(tank.level, tank.fraction * kTankFull);
        host.SetToken(tank.capacity, tank.gallons);
    }
    EXPECT_NEAR(CenterFuelWeight(), 1675.0, 1e-9);
    EXPECT_NEAR(LeftMainFuelWeight(), 1675.0, 1e-9);
    EXPECT_NEAR(RightMainFuelWeight(), 1675.0, 1e-9);
    // The reserve cannot be more than the fuel there is: 6000 comes down to 5427 as a side effect
    // of the sum, while 1000 below is left alone.
    resv_fuel = 6000.0;
    EXPECT_NEAR(CalcFuelOnBoard(), 5427.0, 1e-9);
    EXPECT_NEAR(resv_fuel, 5427.0, 1e-9);
    resv_fuel = 1000.0;
    CalcFuelOnBoard();
    EXPECT_EQ(resv_fuel, 1000.0);
}

// Tests the line reader alone. It returns true when the line stored a load, and sets the flag that
// tells a load of 0 from a tank not named.
TEST(FuelFileLine, ParsesLikeTheSettingsFile) {
    // One object serves all the calls, so the flags that are still false show that the refused
    // lines stored nothing.
    FuelFileLoads loads;
    EXPECT_FALSE(ReadFuelFileLine(";LeftMain=5", &loads));
    EXPECT_FALSE(ReadFuelFileLine("LeftMain =5", &loads));
    EXPECT_FALSE(ReadFuelFileLine("", &loads));
    EXPECT_FALSE(loads.has_left_main);
    // Text after the number refuses the whole value, while a plain decimal is cut to its whole
    // part, 12.9 to 12.
    EXPECT_FALSE(ReadFuelFileLine("Center=12.9 lb\n", &loads));
    EXPECT_FALSE(loads.has_center);
    EXPECT_TRUE(ReadFuelFileLine("Center=12.9\n", &loads));
    EXPECT_TRUE(loads.has_center);
    EXPECT_EQ(loads.center, 12);
    // A blank after the equals sign is skipped, but one before it, as above, becomes part of the
    // key and matches no tank.
    EXPECT_TRUE(ReadFuelFileLine("rightMAIN= 300", &loads));
    EXPECT_EQ(loads.right_main, 300);
}

}  // namespace

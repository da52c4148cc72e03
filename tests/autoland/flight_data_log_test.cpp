// The flight data log: the route table once, the passing line, the speed, autoland, approach and
// localizer lines in their exact formats, and nothing while the setting is off.
#include <gtest/gtest.h>

#include <string>

#include "autoland_fixture.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_commands.h"
#include "frame/speed_entries.h"

namespace {

using autoland_test::AutolandTest;

// Checks the text that LogFlightState writes to the log file for aircraft states set through plain
// variables and host tokens. Tests of a single line first set log_route_written to 1, so that the
// one-time route table and header stay out of the compared text. Where two modes are set together,
// only one line is expected, which fixes their precedence. Commands such as spd_hold_cmd and the
// waypoint flag are used up by the line that prints them, so they are checked after the call too.
// The header's upper rule has 85 dashes and its lower one 86, and the comparison is exact.
const std::string kHeader = std::string(85, '-') +
                            "\nIAS      ACCEL   SPD_DIFF   PITCH  CMD  MODE    T-IAS   T-MACH  "
                            "MACH      ALT    THR_POS  VS  SPDHLD_VS, SPDHLD_FLSH_CTR   VSBG  AP "
                            "MODE\n" +
                            std::string(86, '-') + "\n";

// The placeholder is made first, so the five fields below are written over whatever it put there.
// fpln_last and stpos are left alone: the caller sets them to bring the leg into the route.
void Leg(int32_t i, const char* ident, double lat, double lon, int32_t restr, double leg_ias,
         double leg_alt) {
    MakePlaceholderLeg(FlightPlan[i], ident);
    FlightPlan[i].lat = lat;
    FlightPlan[i].lon = lon;
    FlightPlan[i].restr = restr;
    FlightPlan[i].ias = leg_ias;
    FlightPlan[i].alt = leg_alt;
}

TEST_F(AutolandTest, NothingWhileTheSettingIsOff) {
    // The file is opened here by hand, so the setting alone holds the log back. The values below
    // are ones a working log would act on, and they must survive the call.
    log_file = std::tmpfile();
    LogFlightData = 0;
    flch = 1;
    app_mode = 1;
    log_wpt_passed = 1;
    spd_hold_cmd = 7;
    ALCMD = 3;
    LogFlightState();
    EXPECT_EQ(LogText(), "");
    EXPECT_EQ(log_route_written, 0);
    EXPECT_EQ(log_wpt_passed, 1);
    EXPECT_EQ(spd_hold_cmd, 7);
    EXPECT_EQ(ALCMD, 3);
}

TEST_F(AutolandTest, NothingWithoutALogFile) {
    LogFlightData = 1;
    LogFlightState();
    EXPECT_EQ(log_route_written, 0);
}

TEST_F(AutolandTest, EmptyRouteStillWritesTheHeaderOnce) {
    OpenLog();
    // fpln_last is the index of the last leg, inclusive: 2 gives three rows in the next test and
    // -1 gives none.
    fpln_last = -1;
    LogFlightState();
    EXPECT_EQ(LogText(), kHeader);
    EXPECT_EQ(log_route_written, 1);
    // The log is not cleared before this call, so unchanged text proves that nothing was appended.
    LogFlightState();
    EXPECT_EQ(LogText(), kHeader);
}

TEST_F(AutolandTest, RouteTableMarksTheActiveLegAndPadsIdents) {
    OpenLog();
    Leg(0, "EGLL", 51.4775, -0.461389, 0, -999.0, 83.0);
    Leg(1, "", 51.5, -0.5, 1, -999.0, 3000.0);
    // Altitudes are printed as whole numbers, so 5000.4 comes out as 5000. Idents are
    // right-aligned in the eight characters after the dash, and leg 1's empty ident fills them
    // with blanks.
    Leg(2, "BNN", 51.726111, -0.549722, 3, 250.0, 5000.4);
    fpln_last = 2;
    stpos = 1;
    LogFlightState();
    EXPECT_EQ(LogText(),
              "0 -    EGLL 51.477500 -0.461389 Restr=0,IAS=-999, ALT 83 \n"
              "***1 -         51.500000 -0.500000 Restr=1,IAS=-999, ALT 3000 \n"
              "2 -     BNN 51.726111 -0.549722 Restr=3,IAS=250, ALT 5000 \n" +
                  kHeader);
    // Route changes later are not written again.
    Leg(3, "LOREL", 51.9, -0.4, 0, -999.0, -999.0);
    fpln_last = 3;
    ClearLog();
    LogFlightState();
    EXPECT_EQ(LogText(), "");
}

TEST_F(AutolandTest, PassingLineForTheLegJustPassed) {
    OpenLog();
    log_route_written = 1;
    // As the sequencing leaves it: the passed leg's restriction cleared, the one it had kept.
    Leg(1, "BNN", 51.7, -0.5, 0, 250.0, 5000.0);
    Leg(2, "LOREL", 51.9, -0.4, 0, 0.0, 0.0);
    stpos = 2;
    log_wpt_passed = 1;
    // Leg 1 itself now holds restriction 0, so the 3 in the line can only come from this saved
    // copy. The ident, speed and altitude still come from leg stpos - 1.
    log_wpt_passed_restr = 3;
    LogFlightState();
    EXPECT_EQ(LogText(), "*** PASSING WPT [BNN] , Restr=3,R-IAS=250, R-ALT 5000 \n");
    EXPECT_EQ(log_wpt_passed, 0);
    ClearLog();
    LogFlightState();
    EXPECT_EQ(LogText(), "");
}

TEST_F(AutolandTest, LevelChangeLineWinsOverVnav) {
    OpenLog();
    log_route_written = 1;
    flch = 1;
    vnav = 1;
    // Each column has its own precision: 250.456 becomes 250.46, -0.1234 becomes -0.123 and the
    // altitude 12345.6 becomes 12346.
    ias = 250.456;
    t_gsp_diff_avg = -0.1234;
    spd_diff = 1.5;
    pitch = -3.456;
    // A pending command is printed once and then zeroed: 4 stands in the line and 0 is left after
    // the call.
    spd_hold_cmd = 4;
    target_ias = 250.0;
    target_mach = 0.0;
    plane_mach = 0.4567;
    alt = 12345.6;
    ap_vs_cmd = 1500.0;
    spd_hold_cycle = 7;
    vnav_last_set_spd = 250.0;
    WS = 10.4;
    WD = 270.0;
    HW = -3.0;
    toc = 0;
    FCSRA = 1;
    ClbAltRest = 10000.0;
    fms_fpln_active = 3;
    climb_ias = 240;
    host.SetToken(103, 1.0);  // autopilot on
    host.SetToken(907, 18.0);
    LogFlightState();
    EXPECT_EQ(LogText(),
              "250.46  -0.123  1.500    -3.46  4  FLCH   [250.0] [0.000] (0.457M) (12346 FT)  0  "
              "   0    {1500} 7 (   0-VSW) AP=1 VL_SS=250, ALT_HLD=0 ,WS=10,WD=270, HW=-3,FLPS=18,"
              "SPDHLD=0,TOCR=0,FCSRA=1,FCAR=10000,FFA=3,CLBIAS=240\n");
    EXPECT_EQ(spd_hold_cmd, 0);
}

TEST_F(AutolandTest, VnavLineAddsTheAutopilotAltitudeAndTheCounters) {
    OpenLog();
    log_route_written = 1;
    vnav = 1;
    autoland_mode = 2;  // the speed line of VNAV comes first
    ias = 220.0;
    // The altitude is left-aligned in five places, so 9000 is followed by two blanks before FT
    // where 12346 has one.
    alt = 9000.0;
    APALT = 9000.0;
    global_flash_ctr = 12;
    global_flash_2_ctr = 30;
    FCSRA = 0;
    LogFlightState();
    EXPECT_EQ(LogText(),
              "220.00  0.000  0.000    0.00  0  VNAV   [0.0] [0.000] (0.000M) (9000  FT)  0  "
              "   0    {  0} 12 (   0-VSW) AP=0 VL_SS=-999, ALT_HLD=0 ,WS=0,WD=0, HW=0,FLPS=0,"
              "SPDHLD=0,TOCR=0,FCSRA=0,FCAR=10000,FFA=0,CLBIAS=240,APALT=9000.0,"
              "global_flash_ctr=12,global_flash_2_ctr=30\n");
}

TEST_F(AutolandTest, AutolandLineWithTheGrossWeight) {
    OpenLog();
    log_route_written = 1;
    autoland_mode = 3;
    ALCMD = 5;
    PCMD = 2;
    ias = 132.4;
    RA = 41.6;
    pitch_rate = -0.02;
    pitch = -1.46;
    VS = -612.3;
    WS = 5.0;
    // The direction is padded to three digits here, 7 to 007, while the speed lines print it bare.
    WD = 7.0;
    HW = 4.6;
    // The test sets no fuel, so this is the whole gross weight, printed in thousands: 90000
    // becomes 90.0.
    zero_fuel_weight = 90000.0;
    host.SetToken(907, 33.0);
    LogFlightState();
    EXPECT_EQ(LogText(),
              "ALND  ALM=3 ALCMD=5,PCMD=2 IAS=132 ,RA=42 ,PTH=0.0 , PTH_R = 1.46 , VS=-612 , "
              "WS=5,WD=007 ,HW=5,FLPS=33, GRWT=90.0,SPLRS=0 , OnGnd=0 , TRIM=0.000000\n");
    EXPECT_EQ(ALCMD, 0);
}

TEST_F(AutolandTest, ApproachLinesWithTheStationAndWinOverTheLocalizerLines) {
    OpenLog();
    log_route_written = 1;
    app_mode = 1;
    vorloc_mode = 1;
    LocCap = 1;
    gs_capture = 1;
    lat = 51.5;
    lon = -0.5;
    alt = 1583.4;
    hdg = 90.0;
    ias = 140.0;
    // Pitch is negative nose up in the simulator and the line turns the sign, so -1.25 is printed
    // as 1.25.
    pitch = -1.25;
    bank = 0.5;
    VS = -700.0;
    cdi = 0.126;
    WD = 45.0;
    zero_fuel_weight = 80000.0;
    host.SetToken(103, 1.0);
    host.SetToken(112, 1.0);
    host.SetToken(107, 270.0);
    host.SetToken(49, 1.0);
    // Bits 0x80 and 0x40 are the localizer and glideslope flags, printed as LOC=1 and GS=1.
    host.SetTokenInt(46, 0xC0);
    host.SetTokenText(47, "ILL");
    // Each hex digit is one decimal digit of the frequency, with the leading hundred left out:
    // 0x1030 reads 10.30 and prints as 110.30.
    host.SetTokenInt(24, 0x1030);
    host.SetToken(783, -0.25);
    LogFlightState();
    EXPECT_EQ(
        LogText(),
        "APPR  lat=51.500000 , lon=-0.500000 AP=1, APALT=0,APAPP=1,APHDG=270 alt=1583,hdg=090,"
        "ias=140,pitch=1.25 ,bank=0.50 flaps=0.grwt=80, vor1_sig=1.0, Ident=ILL,freq=110.30,"
        "LOC=1, GS=1, LocCap=1,GsCap=1,VSP=-700,cdi=0.13,vdi=0.00 ,VS=-700 , WS=0,WD=045 ,"
        "HW=0 , OnGnd=0 ,TRIM=-0.250000\n");

    // The localizer line: no station, no frequency, no trim.
    ClearLog();
    // The host still holds the ident, frequency and trim, so their absence below is the localizer
    // line's own doing.
    app_mode = 0;
    LogFlightState();
    EXPECT_EQ(LogText(),
              "LOC  lat=51.500000 , lon=-0.500000 AP=1, APALT=0,APAPP=1,APHDG=270 alt=1583,hdg=090,"
              "ias=140,pitch=1.25 ,bank=0.50 flaps=0.grwt=80, vor1_sig=1.0, Ident=,freq=0.00,"
              "LOC=1, GS=1, LocCap=1,GsCap=1, VSP=-700,cdi=0.13,vdi=0.00 ,VS=-700 , WS=0,WD=045 ,"
              "HW=0 , OnGnd=0\n");
}

TEST_F(AutolandTest, ApproachLineWithoutSignalHasNoIdent) {
    OpenLog();
    log_route_written = 1;
    app_mode = 1;
    host.SetTokenText(47, "ILL");
    // The host does offer an ident, so the blank comes from the missing signal. The frequency is
    // not set: zero digits plus the hundred print as 100.00.
    host.SetToken(49, 0.0);
    LogFlightState();
    EXPECT_NE(LogText().find(", Ident=,freq=100.00,"), std::string::npos) << LogText();
}

}  // namespace

// NAV RADIO: both VOR receivers read from the simulator at drawing, and entries sent as the
// simulator's radio events (the page itself keeps nothing).
#include <string>
#include <utility>
#include <vector>

#include "gnlu_fixture.h"

namespace gnlutest {
namespace {

using Sent = std::vector<std::pair<uint32_t, uint32_t>>;

class GnluNavRadio : public GnluTest {
protected:
    void SetUp() override {
        GnluTest::SetUp();
        host.SetTokenInt(24, 0x1350);  // 113.50
        host.SetTokenInt(27, 0x1710);  // 117.10
        host.SetTokenInt(872, 0x0880);
        host.SetTokenInt(873, 0x1695);
        host.SetToken(45, 87.6);
        host.SetToken(54, 0.0);
        host.SetTokenText(47, "ABC");
        host.SetTokenText(56, "XYZ");
        host.SetToken(49, 1.0);
        host.SetToken(58, 1.0);
    }
    std::vector<Shown> Key(int32_t lsk, const char* entry = nullptr) {
        gnlu_page = kGnluNavRadioPage;
        if (entry) gnlu_scratchpad = entry;
        gnlu_lsk = lsk;
        host.ClearKeyEvents();
        return Draw();
    }
    Sent SentEvents() const {
        Sent sent;
        for (const auto& e : host.key_events()) {
            if (e.from_module) sent.emplace_back(e.id, e.value);
        }
        return sent;
    }
};

TEST_F(GnluNavRadio, ShowsBothReceivers) {
    const auto shown = Key(0);
    EXPECT_EQ(At(shown, 120, 0), "NAV RADIO");
    EXPECT_EQ(At(shown, 5, 43), "113.50   ABC");
    EXPECT_EQ(At(shown, 200, 43), "  XYZ  117.10");
    EXPECT_EQ(At(shown, 120, 88), "088");
    EXPECT_EQ(At(shown, 190, 88), "000");
    EXPECT_EQ(At(shown, 5, 255), "108.80");
    EXPECT_EQ(At(shown, 280, 255), "116.95");
    EXPECT_EQ(At(shown, 120, 220), "P R E S E L E C T");
}

TEST_F(GnluNavRadio, IdentOnlyWhileAStationIsReceived) {
    host.SetToken(49, 0.0);
    host.SetToken(58, -1.0);
    auto shown = Key(0);
    EXPECT_EQ(At(shown, 5, 43), "113.50      ");
    EXPECT_EQ(At(shown, 200, 43), "       117.10");

    // A station without an ident text (a null address) shows none either.
    host.SetToken(49, 1.0);
    host.SetTokenInt(47, 0);
    shown = Key(0);
    EXPECT_EQ(At(shown, 5, 43), "113.50      ");
}

TEST_F(GnluNavRadio, EntriesSendTheReceiversEvents) {
    // What is no frequency or no course is refused in place: nothing sent, the entry kept.
    const Sent kRefused{{0, 0}};
    struct Case {
        int32_t lsk;
        const char* entry;
        Sent sent;
    } cases[] = {
        {1, "113.50", {{0x100AC, 0x11350}}},
        {1, "113.5", {{0x100AC, 0x11350}}},
        {7, "11", kRefused},
        // Five digits without the point read as the GNS-XLS's keypad places it.
        {1, "11350", {{0x100AC, 0x11350}}},
        {12, "117.1", {{0x10393, 0x11710}}},
        {6, "108.8", {{0x1038F, 0x10880}}},
        // The radios tune whole hundredths.
        {1, "113.505", kRefused},
        {1, "113.50500", kRefused},
        {6, "113505001", kRefused},
        {1, "113.50500000000000000", kRefused},
        {1, "000", kRefused},
        {1, "ABC", kRefused},
        {7, "400", kRefused},
        {12, "-5", kRefused},
        {6, "5.5", kRefused},
        {1, "5A", kRefused},
        {2, "270", {{0x100B4, 270}}},
        {2, "5", {{0x100B4, 5}}},
        {8, "090", {{0x100B5, 90}}},
        {8, "0", {{0x100B5, 0}}},
        {8, "360", {{0x100B5, 360}}},
        {8, "400", kRefused},
        {2, "-10", kRefused},
        {2, "ABC", kRefused},
        {2, "5.5", kRefused},
        {8, "5A", kRefused},
        {2, "99999999999", kRefused},
        {2, "-99999999999", kRefused},
        // Keys without an entry keep the scratchpad.
        {3, "113.50", {}},
        {11, "113.50", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("key ") + std::to_string(c.lsk) + " \"" + c.entry + "\"");
        gnlu_scratchpad_msg.clear();
        Key(c.lsk, c.entry);
        const bool refused = c.sent == kRefused;
        EXPECT_EQ(SentEvents(), refused ? Sent{} : c.sent);
        const bool entry_key =
            c.lsk == 1 || c.lsk == 2 || c.lsk == 6 || c.lsk == 7 || c.lsk == 8 || c.lsk == 12;
        EXPECT_EQ(gnlu_scratchpad, entry_key && !refused ? "" : c.entry);
        EXPECT_EQ(gnlu_scratchpad_msg, refused ? "INVALID ENTRY" : "");
        gnlu_scratchpad.clear();
    }
}

TEST_F(GnluNavRadio, EmptyScratchpadSendsNothing) {
    for (int32_t lsk : {1, 2, 6, 7, 8, 12}) {
        SCOPED_TRACE(lsk);
        Key(lsk, "");
        EXPECT_EQ(SentEvents(), Sent{});
    }
}

TEST_F(GnluNavRadio, ShowsTheSimulatorsValueNotTheEntry) {
    // Until the simulator tunes the radio, the page shows what it has.
    auto shown = Key(1, "110.30");
    EXPECT_EQ(SentEvents(), (Sent{{0x100AC, 0x11030}}));
    EXPECT_EQ(At(shown, 5, 43), "113.50   ABC");
    host.SetTokenInt(24, 0x1030);
    shown = Key(0);
    EXPECT_EQ(At(shown, 5, 43), "110.30   ABC");
}

}  // namespace
}  // namespace gnlutest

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
    struct Case {
        int32_t lsk;
        const char* entry;
        Sent sent;
    } cases[] = {
        {1, "113.50", {{0x100AC, 0x11350}}},
        {1, "113.5", {{0x100AC, 0x11350}}},
        {7, "11", {{0x100AD, 0x11000}}},
        // The fourth character is the point, whatever it is: a fourth digit is lost.
        {1, "11350", {{0x100AC, 0x11300}}},
        {12, "117.1", {{0x10393, 0x11710}}},
        {6, "108.8", {{0x1038F, 0x10880}}},
        {1, "113.505", {{0x100AC, 0x113505}}},
        {1, "113.50500", {{0x100AC, 0x11350500}}},
        // A ninth digit has no 32-bit code.
        {1, "113.505001", {}},
        {1, "113.50500000000000000", {}},
        {1, "000", {}},
        {1, "ABC", {}},
        {2, "270", {{0x100B4, 270}}},
        {2, "5", {{0x100B4, 5}}},
        {8, "090", {{0x100B5, 90}}},
        {8, "400", {{0x100B5, 400}}},
        {2, "-10", {{0x100B4, static_cast<uint32_t>(-10)}}},
        {2, "ABC", {{0x100B4, 0}}},
        // Longer than any course: the reading stops at the range's end and nothing is sent.
        {2, "99999999999", {}},
        {2, "-99999999999", {}},
        // Keys without an entry keep the scratchpad.
        {3, "113.50", {}},
        {11, "113.50", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("key ") + std::to_string(c.lsk) + " \"" + c.entry + "\"");
        gnlu_scratchpad_msg.clear();
        Key(c.lsk, c.entry);
        EXPECT_EQ(SentEvents(), c.sent);
        const bool entry_key =
            c.lsk == 1 || c.lsk == 2 || c.lsk == 6 || c.lsk == 7 || c.lsk == 8 || c.lsk == 12;
        EXPECT_EQ(gnlu_scratchpad, entry_key ? "" : c.entry);
        EXPECT_EQ(gnlu_scratchpad_msg, "");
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

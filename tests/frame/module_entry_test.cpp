// Module initialisation and release, and the element visibility helpers.
#include "frame/module_entry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/gauge_declarations.h"
#include "frame/host_services.h"
#include "platform/fs.h"
#include "platform/sound.h"
#include "sim_host.h"

namespace {

// Runs module initialisation and release, the host service wrappers, the element chain helpers and
// the bounded string copy inside the test process. The state they touch is global, so the fixture
// starts each test with the module released, an empty root folder and a recording sound device
// with an empty log. Tests that need a host put its services into ImportTable themselves, and
// TearDown takes them out again. The chain and string tests need none of this and use no fixture.
class ModuleEntry : public ::testing::Test {
protected:
    void SetUp() override {
        // The gauges open their log in the current directory: give each test a folder of its own
        // (once: a case that starts again calls SetUp a second time).
        if (folder_.empty()) {
            // mkdtemp replaces the X characters in place, so this must be a writable array;
            // afterwards it holds the name of the new folder.
            char pattern[] = "/tmp/zv146_entry_XXXXXX";
            ASSERT_NE(mkdtemp(pattern), nullptr);
            folder_ = pattern;
            ASSERT_NE(getcwd(previous_folder_, sizeof previous_folder_), nullptr);
            ASSERT_EQ(chdir(folder_.c_str()), 0);
        }
        // Releasing comes before clearing the log: when the previous case ended initialised, its
        // late "release" is recorded here and then wiped, so it cannot appear in the next case's
        // expected calls.
        ModuleDeinit();
        sim_root_folder[0] = '\0';
        platform::EnableRecordingSoundDevice(true);
        platform::ClearRecordedSoundCalls();
    }
    void TearDown() override {
        ModuleDeinit();
        platform::EnableRecordingSoundDevice(false);
        // The pointer may refer to a SimHost that was local to the test body and is already
        // destroyed, so it must not survive into the next test.
        ImportTable.panel_services_entry.pointer = nullptr;
        ASSERT_EQ(chdir(previous_folder_), 0);
        std::filesystem::remove_all(folder_);
    }

private:
    std::string folder_;
    char previous_folder_[4096] = {};
};

// Each case is a sequence of calls and what must hold afterwards.
struct LifecycleCase {
    const char* name;
    std::vector<std::string> calls;  // "init", "deinit", "nodevice"
    int32_t initialised;
    bool device;
    std::vector<std::string> sound_calls;
};

// SetUp is called by hand for each row because gtest runs it only once per test. The log is
// compared as a whole, so order and count both matter: init, deinit, init must give create,
// priority, release, create, priority.
TEST_F(ModuleEntry, InitialiseAndReleaseSequences) {
    const LifecycleCase cases[] = {
        {"init once", {"init"}, 1, true, {"create", "priority"}},
        {"second init creates no second device", {"init", "init"}, 1, true, {"create", "priority"}},
        {"deinit before init does nothing", {"deinit"}, 0, false, {}},
        {"deinit twice releases once",
         {"init", "deinit", "deinit"},
         0,
         false,
         {"create", "priority", "release"}},
        {"init again after release",
         {"init", "deinit", "init"},
         1,
         true,
         {"create", "priority", "release", "create", "priority"}},
        {"no sound device: still initialised", {"nodevice", "init"}, 1, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const auto& call : c.calls) {
            if (call == "init") ModuleInit();
            if (call == "deinit") ModuleDeinit();
            if (call == "nodevice") platform::EnableRecordingSoundDevice(false);
        }
        EXPECT_EQ(module_initialised, c.initialised);
        EXPECT_EQ(direct_sound != nullptr, c.device);
        EXPECT_EQ(platform::RecordedSoundCalls(), c.sound_calls);
        EXPECT_EQ(sim_main_window, nullptr);
    }
}

// The folder is checked on every ModuleInit, even when the module is already initialised: a value
// that is set stays, an empty one is filled.
TEST_F(ModuleEntry, RootFolderFilledFromCurrentDirectoryOnlyWhenEmpty) {
    ModuleInit();
    EXPECT_EQ(std::string(sim_root_folder), platform::CurrentDirectory());
    CopyString("/elsewhere", sim_root_folder);
    ModuleInit();
    EXPECT_STREQ(sim_root_folder, "/elsewhere");
    // A second init still fills an emptied root folder.
    sim_root_folder[0] = '\0';
    ModuleInit();
    EXPECT_EQ(std::string(sim_root_folder), platform::CurrentDirectory());
}

// A working host is connected, so any service call made during init or deinit would show up in its
// counters.
TEST_F(ModuleEntry, InitialisationCallsNoHostService) {
    simhost::SimHost host;
    ImportTable.panel_services_entry.pointer = host.services();
    ModuleInit();
    ModuleDeinit();
    EXPECT_EQ(host.lookup_count(), 0u);
    EXPECT_TRUE(host.key_events().empty());
    EXPECT_TRUE(host.registration_calls().empty());
    EXPECT_TRUE(host.element_list_calls.empty());
}

// With a null services pointer each wrapper falls back to a fixed result. lookup_var leaves the
// 5.0 alone, while execute_calculator_code overwrites its outputs: both 7s become 0 and the null
// text becomes an empty string.
TEST_F(ModuleEntry, NoHostTableMeansNoCallAndNoCrash) {
    ImportTable.panel_services_entry.pointer = nullptr;
    TokenVar var{};
    var.id = 61;
    var.value.d = 5.0;
    lookup_var(&var);
    EXPECT_EQ(var.value.d, 5.0);
    double d = 7;
    int32_t i = 7;
    const char* text = nullptr;
    EXPECT_EQ(execute_calculator_code("(A:TITLE,string)", &d, &i, &text), 0);
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(i, 0);
    EXPECT_STREQ(text, "");
    trigger_key_event(0x10000, 1);
    EXPECT_EQ(check_named_variable("gnd_ign_switch"), -1);
    EXPECT_EQ(get_named_variable_value(0), 0.0);
    EXPECT_EQ(panel_window_toggle(5004), 0);
    EXPECT_EQ(GaugeQuery(), 0);
    GaugeInstall(1);
    GaugeInitialize();
    GaugeUpdate();
    GaugeGenerate(1);
    GaugeDraw();
    GaugeKill();
    for (int i = 0; i < kGaugeCount; ++i) {
        GaugeHeader* h = Linkage.gauges[i];
        for (int32_t service : {2, 4, 14, 6, 10, 15, 99}) {
            // Some gauges have no callback, so the pointer is tested before each call.
            if (h->callback) h->callback(h, service, 0);
        }
    }
}

TEST_F(ModuleEntry, StandardRoutinesForwardTheDriverGaugesHeadElement) {
    simhost::SimHost host;
    ImportTable.panel_services_entry.pointer = host.services();
    EXPECT_EQ(GaugeQuery(), 1);
    GaugeInstall(3);
    GaugeInitialize();
    GaugeUpdate();
    GaugeGenerate(3);
    GaugeDraw();
    GaugeKill();
    for (const char* role :
         {"query", "install", "initialize", "update", "generate", "draw", "kill"})
        EXPECT_EQ(host.element_list_calls[role], 1) << role;
}

// A chain of four elements: e0 -> e1 -> e2 -> e3, and e3's next-element list is empty.
struct Chain {
    ElementHeader e[4]{};
    // next_element points to a null-terminated array of element pointers, not to an element, so
    // each link needs two slots: the successor and the null left by the initialiser.
    ElementHeader* lists[3][2]{};
    ElementHeader* empty_list[1]{nullptr};
    Chain() {
        for (int i = 0; i < 3; ++i) {
            lists[i][0] = &e[i + 1];
            e[i].next_element = lists[i];
        }
        e[3].next_element = empty_list;
        for (auto& element : e) element.image_flags = 0x24;
    }
};

TEST(ElementHelpers, GetNthElementWalksTheChain) {
    Chain chain;
    struct Case {
        ElementHeader* head;
        int n;
        ElementHeader* want;
    } cases[] = {
        {&chain.e[0], 0, &chain.e[0]}, {&chain.e[0], 1, &chain.e[1]}, {&chain.e[0], 3, &chain.e[3]},
        {&chain.e[0], 4, nullptr},  // e3's list is empty
        {&chain.e[2], 1, &chain.e[3]}, {&chain.e[0], 100, nullptr},   {&chain.e[0], -1, nullptr},
        {nullptr, 0, nullptr},         {nullptr, 5, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(GetNthElement(c.head, c.n), c.want) << "n=" << c.n;
    // An element with no next-element list at all ends the chain too.
    chain.e[1].next_element = nullptr;
    // One step reaches e1, whose list pointer is now null, so the second step ends in nullptr.
    EXPECT_EQ(GetNthElement(&chain.e[0], 2), nullptr);
}

TEST(ElementHelpers, HideAndShowLeaveOtherFlagsAlone) {
    Chain chain;
    SetElementImageFlags(&chain.e[0], 2, kImageHidden);
    EXPECT_EQ(chain.e[2].image_flags, 0x24u | kImageHidden);
    EXPECT_EQ(chain.e[1].image_flags, 0x24u);
    ClearElementImageFlags(&chain.e[0], 2, kImageHidden);
    EXPECT_EQ(chain.e[2].image_flags, 0x24u);
    // No such element: nothing happens.
    SetElementImageFlags(&chain.e[0], 9, kImageHidden);
    ClearElementImageFlags(nullptr, 0, kImageHidden);
    // Index 9 lies past the four elements and the other call has a null head, so all flags must
    // still be 0x24.
    for (const auto& element : chain.e) EXPECT_EQ(element.image_flags, 0x24u);
}

// Six bytes hold five characters and the terminator, so "ABCDEFGHIJ" is cut to "ABCDE"; a null
// source gives an empty string.
TEST(CopyString, BoundedAndTerminated) {
    char small[6];
    CopyString("ABCDEFGHIJ", small);
    EXPECT_STREQ(small, "ABCDE");
    CopyString("AB", small);
    EXPECT_STREQ(small, "AB");
    CopyString(nullptr, small);
    EXPECT_STREQ(small, "");
}

}  // namespace

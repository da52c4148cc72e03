// Controls by name: the rectangles of a gauge's table with the module's names, the point a click
// on each reaches, and the way a scenario's words pick a half and a button.
#include "controls.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

int32_t Decrement(PixPoint*, uint32_t) { return 0; }
int32_t Increment(PixPoint*, uint32_t) { return 0; }
int32_t Inner(PixPoint*, uint32_t) { return 0; }
int32_t Outer(PixPoint*, uint32_t) { return 0; }
int32_t Switch(PixPoint*, uint32_t) { return 0; }
int32_t Unnamed(PixPoint*, uint32_t) { return 0; }

constexpr uint32_t kBoth = kMouseLeftSingle | kMouseRightSingle;

MouseRect rects[] = {
    // A knob in halves.
    {kMouseRectParent, 10, 10, 40, 20, kCursorNone, 0, nullptr},
    {kMouseRectChild, 0, 0, 20, 20, kCursorDownArrow, kBoth, Decrement},
    {kMouseRectChild, 20, 0, 20, 20, kCursorUpArrow, kBoth, Increment},
    {kMouseRectParentEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
    // An inner knob first, inside the outer ring's square that comes after it.
    {kMouseRectParent, 110, 110, 20, 20, kCursorNone, 0, nullptr},
    {kMouseRectChild, 0, 0, 20, 20, kCursorHand, kMouseLeftSingle, Inner},
    {kMouseRectParentEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
    {kMouseRectParent, 100, 100, 40, 40, kCursorHand, kMouseLeftSingle, Outer},
    {kMouseRectParentEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
    {kMouseRectParent, 0, 200, 30, 30, kCursorNone, 0, nullptr},
    {kMouseRectChild, 0, 0, 30, 30, kCursorHand, kMouseRightSingle, Switch},
    {kMouseRectChild, 0, 0, 30, 30, kCursorHand, kMouseRightSingle, Switch},
    {kMouseRectParentEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
    {kMouseRectParent, 300, 0, 10, 10, kCursorHand, kMouseLeftSingle, Unnamed},
    {kMouseRectParentEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
    {kMouseRectEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
};
GaugeHeader gauge{800,     "PANEL", nullptr, nullptr, nullptr, nullptr, nullptr,
                  nullptr, nullptr, nullptr, 0,       rects,   nullptr};

const ControlName kNames[] = {
    {"PANEL", {Decrement, "alt_knob", "ALT"}},
    {"PANEL", {Increment, "alt_knob", "ALT"}},
    {"PANEL", {Inner, "inner_knob", "INNER"}},
    {"PANEL", {Outer, "outer_knob", "OUTER"}},
    {"PANEL", {Switch, "apu_gen_switch", nullptr}},
    // Another gauge's name for the same function names nothing here.
    {"OTHER", {Unnamed, "other", "OTHER"}},
};
int32_t Count() { return static_cast<int32_t>(std::size(kNames)); }
bool At(int32_t i, ControlName* out) {
    if (i < 0 || i >= Count()) return false;
    *out = kNames[i];
    return true;
}
const ControlNameAccess kAccess = {Count, At};

TEST(ControlsTest, RectanglesCarryTheirNamesAndAPointThatReachesThem) {
    const auto controls = simhost::GaugeControls(gauge, &kAccess);
    ASSERT_EQ(controls.size(), 7u);
    EXPECT_EQ(controls[0].label, "ALT");
    EXPECT_EQ(controls[0].x, 10);
    EXPECT_EQ(controls[1].x, 30);             // a child is placed relative to its parent
    EXPECT_EQ(controls[4].label, "APU GEN");  // no lettering given: the name without its kind
    EXPECT_TRUE(controls[6].control.empty());
    // The outer ring's centre belongs to the inner knob: the ring is clicked outside it.
    EXPECT_EQ(controls[2].click_x, 120);
    ASSERT_TRUE(controls[3].reachable);
    EXPECT_FALSE(controls[3].click_x >= 110 && controls[3].click_x < 130 &&
                 controls[3].click_y >= 110 && controls[3].click_y < 130);
}

TEST(ControlsTest, WordsPickTheHalfAndTheButton) {
    const auto controls = simhost::GaugeControls(gauge, &kAccess);
    struct Case {
        std::vector<std::string> words;
        const char* name;
        MouseFunction function;
        uint32_t flags;
    } cases[] = {
        {{"up"}, "ALT", Increment, kMouseLeftSingle},
        {{"down", "right"}, "alt_knob", Decrement, kMouseRightSingle},
        {{"right", "up"}, "ALT", Increment, kMouseRightSingle},
        {{"left-repeat"}, "INNER", nullptr, 0},      // it takes no held click
        {{}, "ALT", nullptr, 0},                     // halves: which one
        {{}, "APU GEN", Switch, kMouseRightSingle},  // its only button; twice in the table, one
        {{}, "OTHER", nullptr, 0},
        {{"sideways"}, "ALT", nullptr, 0},
    };
    for (const Case& c : cases) {
        const auto click = simhost::FindControlClick(controls, "PANEL", c.name, c.words);
        EXPECT_EQ(click.target ? click.target->function : nullptr, c.function) << c.name;
        if (c.function) {
            EXPECT_EQ(click.flags, c.flags) << c.name;
        } else {
            EXPECT_FALSE(click.error.empty()) << c.name;
        }
    }
}

TEST(ControlsTest, AnUnknownNameListsTheGaugesNames) {
    const auto controls = simhost::GaugeControls(gauge, &kAccess);
    const auto click = simhost::FindControlClick(controls, "PANEL", "GEN", {});
    EXPECT_EQ(click.target, nullptr);
    for (const char* listed : {"\"ALT\" (alt_knob) down", "\"ALT\" (alt_knob) up",
                               "\"INNER\" (inner_knob)", "\"APU GEN\" (apu_gen_switch)"}) {
        EXPECT_NE(click.error.find(listed), std::string::npos) << click.error;
    }
    EXPECT_EQ(click.error.find("OTHER"), std::string::npos);
}

}  // namespace

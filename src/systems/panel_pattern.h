// The rules every 2D panel gauge follows. Panels never draw: the host draws their element lists,
// and a gauge's callback only shows and hides images, its element callbacks hand over needle
// values and texts, and its mouse functions call the control actions.
//
// Elements are addressed by their index in the gauge's chain (0 the background); an index past
// the chain changes nothing. Icons are built hidden and keep whatever visibility they were last
// given, so a callback that leaves an element alone leaves its image as it was.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gauge_api.h"

namespace panel {

// Image flags of the element kinds the panels build.
constexpr uint32_t kBackgroundFlags = 0x1u;
constexpr uint32_t kSwitchIconFlags = 0x40000003u;  // switch, knob and lever images
constexpr uint32_t kLampIconFlags = 0x40000007u;    // lamp legends and lit texts, drawn bright

// One element of a panel at load: its kind, image, place and flags.
struct ElementSpec {
    uint32_t kind;
    uint32_t resource_id;
    int32_t x;
    int32_t y;
    uint32_t flags;
};
constexpr ElementSpec Background(uint32_t image) {
    return {kElementStaticImage, image, 0, 0, kBackgroundFlags};
}
constexpr ElementSpec Lamp(uint32_t image, int32_t x, int32_t y) {
    return {kElementIcon, image, x, y, kLampIconFlags};
}
constexpr ElementSpec SwitchImage(uint32_t image, int32_t x, int32_t y) {
    return {kElementIcon, image, x, y, kSwitchIconFlags};
}

// The chain of a panel's elements, each linked to the next through its next-element list. Every
// chain goes back to its flags at load with `ResetPanelElements` (the module's reset).
class ElementChainBase {
public:
    ElementChainBase(const ElementChainBase&) = delete;
    ElementChainBase& operator=(const ElementChainBase&) = delete;

protected:
    ElementChainBase();
    ~ElementChainBase() = default;
    virtual void Reset() = 0;

private:
    friend void ResetPanelElements();
    ElementChainBase* next_chain_;
};

template <size_t N>
class ElementChain final : public ElementChainBase {
public:
    ElementChain(GaugeHeader* gauge, const ElementSpec (&specs)[N]) : specs_(specs) {
        for (size_t i = 0; i < N; ++i) {
            IconElement& e = elements[i];
            e = IconElement{};
            e.header.kind = specs[i].kind;
            e.header.resource_id = specs[i].resource_id;
            e.header.position = {specs[i].x, specs[i].y};
            e.header.image_flags = specs[i].flags;
            e.header.gauge = gauge;
            e.icon_count = 1;
            e.scale = 1.0;
            links_[i][0] = i + 1 < N ? &elements[i + 1].header : nullptr;
            links_[i][1] = nullptr;
            e.header.next_element = i + 1 < N ? links_[i] : nullptr;
        }
    }
    // Public so that a gauge's element list can name its head as a constant.
    IconElement elements[N];

private:
    void Reset() override {
        for (size_t i = 0; i < N; ++i) elements[i].header.image_flags = specs_[i].flags;
    }
    const ElementSpec* specs_;
    ElementHeader* links_[N][2];
};

void ResetPanelElements();

// The head of a gauge's own element list, or null.
ElementHeader* Head(GaugeHeader* gauge);

void Show(ElementHeader* head, int n);
void Hide(ElementHeader* head, int n);
void SetShown(ElementHeader* head, int n, bool shown);
// Elements first..last shown or hidden, in one walk along the chain.
void SetRange(ElementHeader* head, int first, int last, bool shown);
// Elements first, first + 1, ... shown where `shown` says so, in one walk along the chain.
void SetEach(ElementHeader* head, int first, const bool* shown, int count);

// The lamp rule: an unpowered gate hides, a running test shows, else the lamp's own condition.
// A legend without a state of its own passes `lit` false, so only a test shows it.
constexpr bool LampShown(bool gate_powered, int32_t test_flag, bool lit) {
    if (!gate_powered) return false;
    if (test_flag == 1) return true;
    return lit;
}

// Position images: the icon of a position is shown exactly when the state equals it, so a state
// outside the known positions shows none.
struct PositionImage {
    int element;
    int32_t position;
};
void ShowPositions(ElementHeader* head, int32_t state, const PositionImage* images, size_t count);
template <size_t N>
void ShowPositions(ElementHeader* head, int32_t state, const PositionImage (&images)[N]) {
    ShowPositions(head, state, images, N);
}

// The two overhead panels evaluate their images only on these phases of `global_flash_ctr`.
bool OverheadPhase();

// The overhead test button's image, lit for the first 9 frames of the overhead lamp test.
bool OverheadTestButtonShown();

// The lit-text rule: the variable is looked up by name on every call and its id kept in `id`;
// its value is read only while `EMER_DC` is powered. Shown when powered and not 0.0.
bool LitTextShown(const char* name, int32_t& id);

// A lamp state a panel keeps itself: it follows `condition`, and its named variable (looked up by
// name) is written 1.0 or 0.0 only when the state changes.
void KeepPanelLamp(bool condition, int32_t& state, const char* name);

// Mouse functions. The two-button form's argument: 1 for a single left click, 2 for a single
// right click, 0 (nothing to do) for any other flags, compared exactly.
constexpr int32_t TwoButtonArgument(uint32_t mouse_flags) {
    if (mouse_flags == kMouseLeftSingle) return 1;
    if (mouse_flags == kMouseRightSingle) return 2;
    return 0;
}
// Mouse rectangles: parent boxes in panel pixels, each with child boxes placed relative to it.
constexpr MouseRect Parent(int32_t x, int32_t y, int32_t w, int32_t h) {
    return {kMouseRectParent, x, y, w, h, kCursorNone, 0, nullptr};
}
constexpr MouseRect Child(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t events,
                          MouseFunction function, uint32_t cursor = kCursorHand) {
    return {kMouseRectChild, x, y, w, h, cursor, events, function};
}
constexpr MouseRect kParentEnd = {kMouseRectParentEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr};
constexpr MouseRect kListEnd = {kMouseRectEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr};
// The accepted-event sets.
constexpr uint32_t kBothClicks = kMouseLeftSingle | kMouseRightSingle;
constexpr uint32_t kLeftRepeating = kMouseLeftSingle | kMouseDownRepeat;
constexpr uint32_t kBothRepeating = kBothClicks | kMouseDownRepeat;

// Calls `action` with the two-button argument when there is one; returns 0, as every mouse
// function does.
int32_t TwoButton(uint32_t mouse_flags, void (*action)(int32_t));
// The key-event form: every call sends the event with the value 0, held repeats too.
int32_t SendKey(uint32_t event_id);

}  // namespace panel

/*
 * Holds the steps that panel gauges share: changing element visibility, choosing update phases,
 * reading and writing lamp variables, and turning clicks into actions. Each chain links itself
 * into one list when constructed, and ResetPanelElements later walks that list so that each chain
 * restores its own load state. Visibility changes touch only the hidden flag, either one element
 * at a time or in a single walk.
 */
#include "systems/panel_pattern.h"

#include "frame/control_state.h"
#include "frame/flash_counter.h"
#include "frame/host_services.h"
#include "frame/module_entry.h"
#include "systems/annunciators.h"

namespace panel {

namespace {
// Constant-initialised, so chains built during static initialisation find it ready.
ElementChainBase* first_chain = nullptr;
}  // namespace

// Adds the new chain at the front. Nothing unlinks a chain again, so each must live until the last
// reset.
ElementChainBase::ElementChainBase() : next_chain_(first_chain) { first_chain = this; }

void ResetPanelElements() {
    for (ElementChainBase* chain = first_chain; chain; chain = chain->next_chain_) chain->Reset();
}

ElementHeader* Head(GaugeHeader* gauge) {
    return gauge && gauge->elements ? gauge->elements[0] : nullptr;
}

void Show(ElementHeader* head, int n) { ClearElementImageFlags(head, n, kImageHidden); }
void Hide(ElementHeader* head, int n) { SetElementImageFlags(head, n, kImageHidden); }
void SetShown(ElementHeader* head, int n, bool shown) {
    if (shown)
        Show(head, n);
    else
        Hide(head, n);
}
namespace {
ElementHeader* Next(ElementHeader* element) {
    return element->next_element ? element->next_element[0] : nullptr;
}
}  // namespace

void SetRange(ElementHeader* head, int first, int last, bool shown) {
    if (first < 0) first = 0;
    ElementHeader* element = GetNthElement(head, first);
    for (int n = first; element && n <= last; ++n, element = Next(element)) {
        if (shown)
            element->image_flags &= ~kImageHidden;
        else
            element->image_flags |= kImageHidden;
    }
}

// A negative `first` is refused, not raised to 0 as in SetRange, because shown[0] belongs to
// `first` and would land on the wrong element.
void SetEach(ElementHeader* head, int first, const bool* shown, int count) {
    if (first < 0) return;
    ElementHeader* element = GetNthElement(head, first);
    for (int i = 0; element && i < count; ++i, element = Next(element)) {
        if (shown[i])
            element->image_flags &= ~kImageHidden;
        else
            element->image_flags |= kImageHidden;
    }
}

void ShowPositions(ElementHeader* head, int32_t state, const PositionImage* images, size_t count) {
    for (size_t i = 0; i < count; ++i)
        SetShown(head, images[i].element, state == images[i].position);
}

bool OverheadPhase() { return global_flash_ctr == 0 || global_flash_ctr == 8; }

bool OverheadTestButtonShown() { return lamp_test_ovhd_timer > 27; }

bool LitTextShown(const char* name, int32_t& id) {
    // The id is refreshed even when the power check below returns early.
    id = check_named_variable(name);
    if (EMER_DC == 0) return false;
    return get_named_variable_value(id) != 0.0;
}

void KeepPanelLamp(bool condition, int32_t& state, const char* name) {
    // Testing the old state limits the variable writes to real changes; a state other than 0 or 1
    // is left alone.
    if (condition && state == 0) {
        state = 1;
        set_named_variable_value(check_named_variable(name), 1.0);
    } else if (!condition && state == 1) {
        state = 0;
        set_named_variable_value(check_named_variable(name), 0.0);
    }
}

int32_t TwoButton(uint32_t mouse_flags, void (*action)(int32_t)) {
    if (const int32_t argument = TwoButtonArgument(mouse_flags)) action(argument);
    return 0;
}

int32_t SendKey(uint32_t event_id) {
    trigger_key_event(event_id, 0);
    return 0;
}

}  // namespace panel

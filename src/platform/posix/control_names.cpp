// The gauges' control names, exported for the host that loads the module (Linux only).
#include "platform/control_names.h"

namespace platform {

namespace {
// Zero before any constructor runs: the lists link themselves in as their files initialise.
ControlNameList* first_list = nullptr;
}  // namespace

// next_ takes the old head before the body puts this list in its place, so the chain runs from the
// newest list to the oldest.
ControlNameList::ControlNameList(const char* gauge, const ControlNameEntry* names, size_t count)
    : gauge_(gauge), names_(names), count_(count), next_(first_list) {
    first_list = this;
}

int32_t ControlNameList::Count() {
    size_t total = 0;
    for (const ControlNameList* list = first_list; list; list = list->next_) total += list->count_;
    return static_cast<int32_t>(total);
}

// Numbers the entries as if the lists lay end to end: with lists of 3 and 5 in chain order, index
// 4 passes the first, leaves 1 and gives the second list's names_[1]. Index 8 runs off the chain
// and returns false with `out` untouched.
bool ControlNameList::At(int32_t index, ControlName* out) {
    if (index < 0 || !out) return false;
    auto left = static_cast<size_t>(index);
    for (const ControlNameList* list = first_list; list; list = list->next_) {
        if (left < list->count_) {
            *out = {list->gauge_, list->names_[left]};
            return true;
        }
        left -= list->count_;
    }
    return false;
}

namespace {
GaugeParameterList* first_parameter_list = nullptr;
}  // namespace

GaugeParameterList::GaugeParameterList(const char* gauge, const GaugeParameter* parameters,
                                       size_t count)
    : gauge_(gauge), parameters_(parameters), count_(count), next_(first_parameter_list) {
    first_parameter_list = this;
}

int32_t GaugeParameterList::Count() {
    size_t total = 0;
    for (const GaugeParameterList* list = first_parameter_list; list; list = list->next_)
        total += list->count_;
    return static_cast<int32_t>(total);
}

// The same walk over the parameter chain, with indices of its own: they run from 0 to
// GaugeParameterList::Count() - 1.
bool GaugeParameterList::At(int32_t index, GaugeParameterName* out) {
    if (index < 0 || !out) return false;
    auto left = static_cast<size_t>(index);
    for (const GaugeParameterList* list = first_parameter_list; list; list = list->next_) {
        if (left < list->count_) {
            *out = {list->gauge_, list->parameters_[left]};
            return true;
        }
        left -= list->count_;
    }
    return false;
}

}  // namespace platform

ZV_EXPORT const ControlNameAccess ZvControlNameAccess;
// Filled by position: both Count functions have the same type, so swapping them would compile and
// give the host the wrong totals.
const ControlNameAccess ZvControlNameAccess = {
    platform::ControlNameList::Count, platform::ControlNameList::At,
    platform::GaugeParameterList::Count, platform::GaugeParameterList::At};

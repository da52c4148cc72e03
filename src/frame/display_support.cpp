#include "frame/display_support.h"

#include <cstddef>
#include <initializer_list>

#include "frame/flash_counter.h"
#include "frame/host_services.h"
#include "platform/graphics_startup.h"

GdiplusInit gdiplus_init;
uintptr_t gdiplus_token = 0;

GaugeDisplay eadi_display;
GaugeDisplay ehsi_display;
GaugeDisplay eicas_display;
GaugeDisplay brake_temp_display;
GaugeDisplay vsi_tcas_display;
GaugeDisplay quad_display;
GaugeDisplay util_display;
GaugeDisplay trp_display;
GaugeDisplay past_display;
GaugeDisplay gnlu_display;
GaugeDisplay gnsxls_display;

uintptr_t GdiplusInit::Start() {
    gdiplus_token = platform::StartGraphics();
    return gdiplus_token;
}

uintptr_t GdiplusInit::Stop(uintptr_t token) {
    platform::StopGraphics(token);
    return 0;
}

namespace {

// Gauge instances connected now. Every drawing gauge with its 2D, virtual-cockpit and window
// instances stays far below this.
constexpr int kMaxGdiplusUsers = 128;
const void* gdiplus_users[kMaxGdiplusUsers] = {};
int32_t gdiplus_user_count = 0;
// Users beyond the capacity: counted, so GDI+ stays up for them too.
int32_t gdiplus_untracked_users = 0;

int FindUser(const void* user) {
    for (int i = 0; i < gdiplus_user_count; ++i) {
        if (gdiplus_users[i] == user) return i;
    }
    return -1;
}

}  // namespace

void GdiplusConnect(const void* user) {
    if (FindUser(user) < 0) {
        if (gdiplus_user_count < kMaxGdiplusUsers) {
            gdiplus_users[gdiplus_user_count++] = user;
        } else {
            ++gdiplus_untracked_users;
        }
    }
    if (gdiplus_token == 0) gdiplus_token = gdiplus_init.Start();
}

void GdiplusDisconnect(const void* user) {
    const int index = FindUser(user);
    if (index >= 0) {
        gdiplus_users[index] = gdiplus_users[--gdiplus_user_count];
        gdiplus_users[gdiplus_user_count] = nullptr;
    } else if (gdiplus_untracked_users > 0) {
        --gdiplus_untracked_users;
    } else {
        return;
    }
    if (gdiplus_user_count == 0 && gdiplus_untracked_users == 0 && gdiplus_token != 0) {
        gdiplus_token = gdiplus_init.Stop(gdiplus_token);
    }
}

int32_t GdiplusUserCount() { return gdiplus_user_count + gdiplus_untracked_users; }

bool GdiplusRunning() { return gdiplus_token != 0; }

bool GaugeDisplay::BeginDraw(const void* device_context, int32_t element_width,
                             int32_t element_height, int32_t rate) {
    if (!device_context) return false;
    if (!IsRefreshFrame(rate)) return false;
    if (!GdiplusRunning()) return false;
    width = element_width;
    height = element_height;
    return true;
}

namespace {

constexpr int kPhases = 18;

constexpr uint32_t Phases(std::initializer_list<int> phases) {
    uint32_t mask = 0;
    for (int phase : phases) mask |= 1u << phase;
    return mask;
}

constexpr uint32_t AllBut(std::initializer_list<int> phases) {
    return ((1u << kPhases) - 1) & ~Phases(phases);
}

// The phases on which a display of each rate redraws, chosen so that the redraws of displays with
// different rates fall on different ticks as far as they can.
constexpr uint32_t kRefreshPhases[18] = {
    0,  // rate 0 is not in the table
    Phases({0}),
    Phases({0, 11}),
    Phases({0, 6, 11}),
    Phases({0, 6, 11, 13}),
    Phases({0, 6, 8, 11, 13}),
    Phases({0, 6, 8, 11, 13, 15}),
    Phases({0, 2, 6, 8, 11, 13, 15}),
    Phases({0, 2, 6, 8, 11, 13, 15, 17}),
    Phases({0, 2, 4, 6, 8, 11, 13, 15, 17}),
    Phases({0, 2, 4, 6, 8, 9, 11, 13, 15, 17}),
    Phases({0, 2, 4, 6, 7, 9, 10, 12, 13, 15, 17}),
    Phases({0, 1, 3, 4, 6, 7, 9, 10, 12, 13, 15, 16}),
    Phases({0, 1, 3, 4, 6, 7, 9, 10, 11, 13, 14, 16, 17}),
    Phases({0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 15, 16, 17}),
    Phases({0, 1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 14, 15, 16, 17}),
    AllBut({5, 7}),
    AllBut({9}),
};

// Rates up to this one list the phases they redraw on; higher rates list the phases they skip,
// so a counter outside the cycle redraws for them and not for the low rates.
constexpr int32_t kLastListedRate = 4;

}  // namespace

int32_t IsRefreshFrame(int32_t rate) {
    if (rate < 1 || rate > 17) return 1;
    const int32_t phase = global_flash_ctr;
    if (phase < 0 || phase >= kPhases) return rate > kLastListedRate ? 1 : 0;
    return (kRefreshPhases[rate] >> phase) & 1u ? 1 : 0;
}

ElementHeader* draw_element = nullptr;

namespace {
// Element trees are shallow (a gauge, its elements, their children); a deeper or cyclic list is
// not searched past this depth.
constexpr int kMaxElementDepth = 8;
constexpr int kMaxListLength = 64;

bool ListHolds(ElementHeader* const* list, const ElementHeader* element, int depth) {
    if (!list || depth > kMaxElementDepth) return false;
    for (int i = 0; i < kMaxListLength && list[i]; ++i) {
        if (list[i] == element) return true;
        if (ListHolds(list[i]->next_element, element, depth + 1)) return true;
    }
    return false;
}
}  // namespace

bool ElementListHolds(ElementHeader* const* element_list, const ElementHeader* element) {
    return element && ListHolds(element_list, element, 0);
}

void ReleaseDrawElement(ElementHeader* const* element_list) {
    if (ElementListHolds(element_list, draw_element)) draw_element = nullptr;
}

void ResetDrawElement() { draw_element = nullptr; }

int32_t ToggleFmsPopup(PixPoint*, uint32_t) { return panel_window_toggle(kFmsPopupWindow); }

int32_t IgnoreGnluKey(PixPoint*, uint32_t) { return 0; }

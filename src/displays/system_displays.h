// The engine and system displays beside the EFIS: the EICAS, the thrust rating panel's window
// (where the rated N1 is computed), the PAST tablet, the brake temperature bar and the brake
// pressure needles, the VSI's traffic picture, the cabin pressure readout and the diagnostic
// page. Each draw entry takes the element's device context and its {width, height}; every pen,
// brush, font and format lives for one draw.
#pragma once

#include <cstddef>
#include <cstdint>

#include "displays/eadi.h"
#include "frame/display_support.h"
#include "platform/gauge_api.h"
#include "platform/gfx.h"
#include "platform/traffic_block.h"

// --- EICAS -----------------------------------------------------------------------------------
// The engine pair of the instance being served: 1 engines 1 and 2, 2 engines 3 and 4. Every
// instance sets it from its own parameter string before its elements are asked for values.
extern int32_t eicas_screen;
int32_t EicasScreenFor(const char* parameters);

void DrawEicas(GaugeDisplay& display, void* hdc, const int32_t* size, int32_t flag, int32_t screen);
void RenderEicas(const GaugeDisplay& display, GdipGraphicsHolder* g, int32_t screen);
// One rolling digit column at (x, y) under the current clip; d -99 shows blanks.
void DrawDigitDrum(GdipGraphicsHolder* g, int32_t d, int32_t x, int32_t y);

double EicasN1Needle1(ElementHeader* element);
double EicasN1Needle2(ElementHeader* element);
double EicasN1BugNeedle1(ElementHeader* element);
double EicasN1BugNeedle2(ElementHeader* element);
double EicasEgtNeedle1(ElementHeader* element);
double EicasEgtNeedle2(ElementHeader* element);
double EicasN2Needle1(ElementHeader* element);
double EicasN2Needle2(ElementHeader* element);
double EicasFuelFlowNeedle1(ElementHeader* element);
double EicasFuelFlowNeedle2(ElementHeader* element);

int32_t ToggleEicasPopup(PixPoint* point, uint32_t mouse_flags);
int32_t ShowFuelUsed(PixPoint* point, uint32_t mouse_flags);
int32_t ResetFuelUsed(PixPoint* point, uint32_t mouse_flags);

// --- Thrust rating panel ------------------------------------------------------------------------
void DrawTrp(GaugeDisplay& display, void* hdc, const int32_t* size, int32_t flag);
void RenderTrp(const GaugeDisplay& display, GdipGraphicsHolder* g);
// The rated N1 of `trp_n1_mode` at `alt` and `trp_temp` with the anti-ice deductions and the
// 97.0 cap; false (and nothing computed) for a mode outside 1..5 or while no temperature is set.
bool ComputeRatedN1(double* rated);

// --- PAST tablet -------------------------------------------------------------------------------
// 0 INDEX, 1 CONFIG, 2 MESSAGE, 3 REFRESH RATES, 4 CHECKLIST, 5 FLIGHT DECK SAFETY, 6 MESSAGE
// DETAIL.
extern int32_t past_page;
extern int32_t past_cursor;  // the highlighted row, from 1
// One-shot key latches: set by the keys, acted on by the next drawn page, cleared after it.
extern int32_t past_select_key, past_back_key, past_up_key, past_down_key, past_left_key,
    past_right_key;

void DrawPast(GaugeDisplay& display, void* hdc, const int32_t* size, int32_t flag);
void RenderPast(const GaugeDisplay& display, GdipGraphicsHolder* g);
void ClearPastKeyLatches();

int32_t mouse_past_enter(PixPoint* point, uint32_t mouse_flags);
int32_t mouse_past_index(PixPoint* point, uint32_t mouse_flags);
int32_t mouse_past_back(PixPoint* point, uint32_t mouse_flags);
int32_t mouse_past_up(PixPoint* point, uint32_t mouse_flags);
int32_t mouse_past_down(PixPoint* point, uint32_t mouse_flags);
int32_t mouse_past_left(PixPoint* point, uint32_t mouse_flags);
int32_t mouse_past_right(PixPoint* point, uint32_t mouse_flags);

// --- Brakes -------------------------------------------------------------------------------------
extern int32_t brake_press_side;  // 1 or 2: the BRAKE_PRESS instance being served

void DrawBrakeTemp(GaugeDisplay& display, void* hdc, const int32_t* size, int32_t flag,
                   int32_t side);
void RenderBrakeTemp(const GaugeDisplay& display, GdipGraphicsHolder* g, int32_t side);
double BrakePressLeftNeedle(ElementHeader* element);
double BrakePressRightNeedle(ElementHeader* element);

// --- VSI traffic --------------------------------------------------------------------------------
constexpr double tcas_range_radius = 50.0;  // design units the selected range spans
// Background of the traffic picture; nothing writes it, so it stays black.
extern int32_t display_bg_rgb[3];

void DrawVsiTcas(GaugeDisplay& display, void* hdc, const int32_t* size, int32_t draw_flag);
void RenderVsiTcas(const GaugeDisplay& display, GdipGraphicsHolder* g);
int32_t ToggleVsiTcasPopup(PixPoint* point, uint32_t mouse_flags);

// The traffic handed over by the outside TCAS module: the block last handed over (null while
// none has been) and the simulator tick of that handover.
extern unsigned char* tcas_traffic_block;
extern size_t tcas_traffic_block_size;  // bytes, as the host reported them (0: not said)
extern double tcas_handover_tick;
// The handover tick the target list was built from. The whole tick is kept: a 16-bit copy stops
// matching after an hour and the list would then be rebuilt on every frame.
extern double tcas_list_stamp;

struct TcasTarget {
    double bearing;  // true, degrees
    double range;    // NM
    double rel_alt;  // hundreds of feet, positive above
    char trend;      // '^' climbing, '-' level, 'v' descending
    char threat;     // 'O' other, 'P' proximate, 'T' traffic advisory, 'R' resolution advisory
};
constexpr int32_t kTcasTargetCapacity = 5;
extern TcasTarget TcasTargets[kTcasTargetCapacity + 1];  // entries 1..tcas_target_count
extern int32_t tcas_target_count;

inline constexpr const char* kTcasTrafficBlockName = platform::kTrafficBlockName;
// Looks for a new handover in the host's data block: a block whose first word is not 0 has not
// been taken yet, and that word is the tick of its handover.
void PollTcasHandover();
// Takes a new handover into the target list (when there is one), then draws the targets within
// the vertical window about the current world origin at `map_px_per_nm`.
void DrawTcasTraffic(GdipGraphicsHolder* g, double range);
// The handover step alone: when the block's handover tick differs from the list's, the list is
// built again from the newest five in-use records and the block's first word is zeroed.
void TakeTcasHandover();

// --- Cabin pressure, diagnostic page ------------------------------------------------------------
void DrawCabinPress(GaugeDisplay& display, void* hdc, const int32_t* size, int32_t flag);
void RenderCabinPress(const GaugeDisplay& display, GdipGraphicsHolder* g);
void DrawUtilPage(GaugeDisplay& display, void* hdc, const int32_t* size, int32_t flag);
void RenderUtilPage(const GaugeDisplay& display, GdipGraphicsHolder* g);

// Everything these displays keep, back to module load.
void ResetSystemDisplays();
void ResetEicasState();
void ResetTrpState();
void ResetPastTablet();
void ResetBrakeDisplays();
void ResetVsiTcas();

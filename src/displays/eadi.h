// The EADI and EHSI draw entries, their CRT background and the EADI renderer.
//
// Both displays draw in one design space of 330 x 310 units (x right, y down), scaled to the
// gauge element's pixel size on every draw. Every pen, brush, path and font lives for one draw.
#pragma once

#include <cstdint>

#include "frame/display_support.h"
#include "platform/gfx.h"

// The per-draw graphics object with the last failed status.
using GdipGraphicsHolder = gfx::Graphics;

// The picture origin of the display being drawn, in design units: (165, 155), or (165, 240) for
// the EHSI's map, plan and arc modes. Written by each draw entry before its painters run.
extern int32_t disp_origin_x;
extern int32_t disp_origin_y;

// Flight-director bar positions kept between drawn frames (degrees).
extern double fd_lat_bar;
extern double fd_vert_bar;
// The EADI's last 16 smoothed airspeed samples, newest first.
extern double ias_history[16];

// The draw entries the gauge callbacks call. `size` points to the element's {width, height};
// variant 1 draws the whole picture, 2 the background only; bezel 2 is the virtual-cockpit face.
void DrawEadi(void* hdc, const int32_t* size, int32_t variant, int32_t bezel);
void DrawEhsi(void* hdc, const int32_t* size, int32_t variant, int32_t bezel);

// The CRT face inside the octagonal outline (or a black rectangle when `CRTDisplay` is not 1);
// leaves the world transform scaled to the design space.
void DrawCrtBackground(const GaugeDisplay& display, GdipGraphicsHolder* g, int32_t bezel);
void DrawDisplayBackground(const GaugeDisplay& display, GdipGraphicsHolder* g, int32_t bezel);

// The whole EADI picture of one frame, over the background.
void RenderEadi(const GaugeDisplay& display, GdipGraphicsHolder* g, int32_t bezel, int32_t variant);

// The EHSI's mode pictures and data block. They draw nothing until the EHSI itself is built.
void DrawEhsiRoseMode(const GaugeDisplay& display, GdipGraphicsHolder* g);
void DrawEhsiMapMode(const GaugeDisplay& display, GdipGraphicsHolder* g);
void DrawEhsiPlanMode(const GaugeDisplay& display, GdipGraphicsHolder* g);
void DrawEhsiArcMode(const GaugeDisplay& display, GdipGraphicsHolder* g);
void DrawEhsiDataBlock(const GaugeDisplay& display, GdipGraphicsHolder* g);

// True while the EFIS displays have power.
bool EfisPowered();

// The EADI's and EHSI's state back to module load.
void ResetEadiState();

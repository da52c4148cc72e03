// The throttle quadrant's mouse functions: thrust, speed-brake and flap levers, fuel levers, the
// three trims and the parking brake. Each returns 0.
#pragma once

#include <cstdint>

#include "platform/gauge_api.h"

// A click or drag at y in the lever's box sends the lever position (190 - y) x 83.591836.
int32_t mouse_throttle_lever1(PixPoint* point, uint32_t mouse_flags);
int32_t mouse_throttle_lever2(PixPoint* point, uint32_t mouse_flags);
int32_t mouse_throttle_lever3(PixPoint* point, uint32_t mouse_flags);
int32_t mouse_throttle_lever4(PixPoint* point, uint32_t mouse_flags);
// The speed-brake handle, y x 0.002 x 16383 within 0..16383.
int32_t mouse_throttle_left_lever(PixPoint* point, uint32_t mouse_flags);
int32_t mouse_flap_lever_upper(PixPoint* point, uint32_t mouse_flags);
int32_t mouse_flap_lever_lower(PixPoint* point, uint32_t mouse_flags);
// A fuel lever open (1) is shut (2) with its cut-off event; any other state opens it.
int32_t mouse_eng1_thrott(PixPoint* point, uint32_t mouse_flags);
int32_t mouse_eng2_thrott(PixPoint* point, uint32_t mouse_flags);
int32_t mouse_eng3_thrott(PixPoint* point, uint32_t mouse_flags);
int32_t mouse_eng4_thrott(PixPoint* point, uint32_t mouse_flags);
// Rudder, aileron and pitch trim, down then up.
int32_t mouse_throttle_12(PixPoint* point, uint32_t mouse_flags);
int32_t mouse_throttle_13(PixPoint* point, uint32_t mouse_flags);
int32_t mouse_throttle_14(PixPoint* point, uint32_t mouse_flags);
int32_t mouse_throttle_15(PixPoint* point, uint32_t mouse_flags);
int32_t mouse_throttle_16(PixPoint* point, uint32_t mouse_flags);
int32_t mouse_throttle_17(PixPoint* point, uint32_t mouse_flags);
int32_t mouse_parking_brake(PixPoint* point, uint32_t mouse_flags);

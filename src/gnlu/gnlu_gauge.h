// The GNLU gauge's images, by resource id: the keypad face (550 x 680), the screen drawn into
// (399 x 303, at 73, 96), the lit key legends (550 x 680), the EXEC lamp (22 x 9, at 505, 401) and
// the close button (29 x 32, at 513, 41), counted 0 to 4 in that order.
#pragma once

#include <cstdint>

inline constexpr uint32_t kGnluKeypadImage = 3100;
inline constexpr uint32_t kGnluScreenImage = 3101;
inline constexpr uint32_t kGnluBacklightImage = 3102;
inline constexpr uint32_t kGnluExecLampImage = 3103;
inline constexpr uint32_t kGnluCloseButtonImage = 3104;

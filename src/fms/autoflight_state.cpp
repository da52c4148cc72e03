#include "fms/autoflight_state.h"

int32_t lnav = 0;
int32_t vnav = 0;
int32_t lnav_init_mode = 0;
int32_t flch = 0;
int32_t spd_hold_mode = 0;
int32_t speed_mode_select = 0;
int32_t zvgp_mode = 0;
int32_t hdg_bug_just_set = 0;

int32_t throttle_unlocked = 0;
int32_t throttle_locked = 0;
int32_t throttle_relock_timer = 0;

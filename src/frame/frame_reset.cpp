#include "frame/frame_reset.h"

#include "frame/aircraft_identification.h"
#include "frame/cabin_announcements.h"
#include "frame/control_state.h"
#include "frame/data_exchange.h"
#include "frame/display_support.h"
#include "frame/driver_state.h"
#include "frame/ehsi_state.h"
#include "frame/flash_counter.h"
#include "frame/fsv.h"
#include "frame/gnlu_state.h"
#include "frame/gnsxls_candidates.h"
#include "frame/gnsxls_state.h"
#include "frame/module_entry.h"
#include "frame/named_variables.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "frame/speed_trend.h"

// Not reset: the display support's GDI+ users and refresh gates (the drawn element is) (they follow
// the platform's start-up, which outlives a test), and the scratch entries handed out for indices
// out of range.
void ResetFrameState() {
    ModuleDeinit();
    sim_root_folder[0] = '\0';
    sim_main_window = nullptr;
    fsv = FsVars();
    // The settings, with the cockpit settings and speed entries they seed.
    RestoreSettingDefaults();
    ResetSpeedEntries();
    ResetAircraftIdentification();
    ResetDataExchangeState();
    ResetDrawElement();
    ResetControlState();
    ResetNamedVariables();
    ResetGnluSharedState();
    startup_flag = 1;
    annuncement_mode = kAnnounceIdle;
    ehsi_plan_wpt = 0;
    global_flash_ctr = 0;
    ias_trend = 0.0;
    gnsxls_dep_rwy = "------";
    gnsxls_fpl_view = kGnsXlsStoredPlansView;
    gnsxls_candidate = gnsxls_airway_subpage = gnsxls_airway_pick = 0;
}

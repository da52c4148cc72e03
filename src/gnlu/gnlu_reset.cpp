/*
 * Clears the typed entries and the stored panel list, then lets the pages, the route edits and the
 * route pages each reset the state they own.
 */
#include "gnlu/gnlu_reset.h"

#include "gnlu/gnlu_entries.h"
#include "gnlu/gnlu_pages.h"
#include "gnlu/gnlu_route_edits.h"
#include "gnlu/gnlu_route_pages.h"
#include "gnlu/stored_panel_list.h"

void ResetGnluState() {
    gnlu_coroute.clear();
    fms_fltno.clear();
    fms_dep_rwy_pos = fms_dest_rwy_pos = 0;
    ldg_flaps = 33;
    for (PanelStateFileName& name : panel_state_files) name.clear();
    panel_state_file_count = 0;
    ResetGnluPages();
    ResetGnluRouteEdits();
    ResetGnluRoutePages();
}

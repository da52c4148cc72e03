#include "navdb/gnsxls_procedure_choices.h"

int32_t sel_sid = 0;
int32_t sel_star = 0;
SelectionText gnsxls_sid = "------";
SelectionText gnsxls_sid_trans = "------";
SelectionText gnsxls_star = "------";
SelectionText gnsxls_star_trans;
FixedText<7> gnsxls_arr_rwy;
SelectionText gnsxls_appr_type = "------";
SelectionText gnsxls_appr_trans = "------";
int32_t gnsxls_sid_wpts_shown = 0;
int32_t gnsxls_star_wpts_shown = 0;
int32_t gnsxls_appr_wpts_shown = 0;
int32_t gnsxls_proc_line_code = 0;

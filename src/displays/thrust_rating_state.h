// The thrust rating display's result that other parts keep: the N1 reference of the selected
// rating.
#pragma once

extern double trp_n1_ref;  // percent

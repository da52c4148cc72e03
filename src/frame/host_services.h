// Calls to the host's panel services. Each goes through the table the host wrote into
// ImportTable; while the host has not written it (or leaves a service out) no call is made and
// the caller gets a neutral result.
#pragma once

#include <cstdint>

#include "platform/gauge_api.h"

void lookup_var(TokenVar* var);
// Out-values are set to 0, 0.0 and "" before the call, so a failed evaluation reads as those.
int32_t execute_calculator_code(const char* code, double* out_double, int32_t* out_int,
                                const char** out_text);
void trigger_key_event(uint32_t event_id, uint32_t value);
int32_t register_named_variable(const char* name);
int32_t check_named_variable(const char* name);
double get_named_variable_value(int32_t id);
void set_named_variable_value(int32_t id, double value);
void unregister_var_by_name(const char* name);
void initialize_var_by_name(TokenVar* var, const char* name);
void register_key_event_handler(KeyEventHandler handler, void* user_value);
void unregister_key_event_handler(KeyEventHandler handler, void* user_value);
int32_t panel_window_toggle(uint32_t window_ident);
int32_t is_panel_window_visible_ident(uint32_t window_ident);

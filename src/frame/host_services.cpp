/*
 * Forwards each panel-service call to the function pointer that the host's table holds for it.
 * Service fetches that pointer anew on every call, so a table written late is picked up without
 * any setup step. A wrapper tests the pointer before using it and otherwise returns its own
 * fallback: -1 for a variable id, 0 or 0.0 for other results.
 */
#include "frame/host_services.h"

#include "frame/module_entry.h"

namespace {
// Picks the table entry by member pointer, so one template serves every signature. Null means
// either no table or an empty entry, and callers need not tell the two apart.
template <typename Fn>
Fn Service(Fn PanelServices::*member) {
    PanelServices* host = panel_services();
    return host ? host->*member : nullptr;
}
}  // namespace

void lookup_var(TokenVar* var) {
    if (auto fn = Service(&PanelServices::lookup_var); fn && var) fn(var);
}

int32_t execute_calculator_code(const char* code, double* out_double, int32_t* out_int,
                                const char** out_text) {
    // The outputs are optional, and they are set before the early return so that a missing service
    // or null code still leaves them defined.
    if (out_double) *out_double = 0.0;
    if (out_int) *out_int = 0;
    if (out_text) *out_text = "";
    auto fn = Service(&PanelServices::execute_calculator_code);
    if (!fn || !code) return 0;
    const int32_t ok = fn(code, out_double, out_int, out_text);
    // The host may have replaced the preset with null; callers that asked for text get a string
    // either way.
    if (out_text && !*out_text) *out_text = "";
    return ok;
}

void trigger_key_event(uint32_t event_id, uint32_t value) {
    if (auto fn = Service(&PanelServices::trigger_key_event)) fn(event_id, value);
}

int32_t register_named_variable(const char* name) {
    auto fn = Service(&PanelServices::register_named_variable);
    // The host is not asked about a null name; -1 is the answer then, as for a missing service.
    return fn && name ? fn(name) : -1;
}

int32_t check_named_variable(const char* name) {
    auto fn = Service(&PanelServices::check_named_variable);
    return fn && name ? fn(name) : -1;
}

double get_named_variable_value(int32_t id) {
    auto fn = Service(&PanelServices::get_named_variable_value);
    return fn ? fn(id) : 0.0;
}

void set_named_variable_value(int32_t id, double value) {
    if (auto fn = Service(&PanelServices::set_named_variable_value)) fn(id, value);
}

void unregister_var_by_name(const char* name) {
    if (auto fn = Service(&PanelServices::unregister_var_by_name); fn && name) fn(name);
}

void initialize_var_by_name(TokenVar* var, const char* name) {
    if (!var) return;
    // Cleared first, so that without the service or a name the variable holds null and not an old
    // pointer.
    var->var_ptr = nullptr;
    if (auto fn = Service(&PanelServices::initialize_var_by_name); fn && name) fn(var, name);
}

void register_key_event_handler(KeyEventHandler handler, void* user_value) {
    if (auto fn = Service(&PanelServices::register_key_event_handler); fn && handler)
        fn(handler, user_value);
}

void unregister_key_event_handler(KeyEventHandler handler, void* user_value) {
    if (auto fn = Service(&PanelServices::unregister_key_event_handler); fn && handler)
        fn(handler, user_value);
}

int32_t panel_window_toggle(uint32_t window_ident) {
    auto fn = Service(&PanelServices::panel_window_toggle);
    return fn ? fn(window_ident) : 0;
}

int32_t is_panel_window_visible_ident(uint32_t window_ident) {
    auto fn = Service(&PanelServices::is_panel_window_visible_ident);
    return fn ? fn(window_ident) : 0;
}

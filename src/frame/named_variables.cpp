/*
 * Expands one list file into a name table, with an id array beside it, both indexed by NamedVar,
 * so a variable's name and id share one position. Registration walks only the leading part of the
 * table. Each read or write looks the name up again and stores the id before using it.
 */
#include "frame/named_variables.h"

#include "frame/host_services.h"

int32_t named_vars_registered = 0;

namespace {
constexpr const char* kNamedVarNames[] = {
#define ZV_NAMED_VAR(ident, name) name,
#define ZV_NAMED_VAR_UNREGISTERED(ident, name) name,
#include "frame/named_variable_list.inc"
#undef ZV_NAMED_VAR
#undef ZV_NAMED_VAR_UNREGISTERED
};

constexpr int32_t CountRegistered() {
    int32_t n = 0;
#define ZV_NAMED_VAR(ident, name) ++n;
// Expands to nothing, so only registered entries are counted.
#define ZV_NAMED_VAR_UNREGISTERED(ident, name)
#include "frame/named_variable_list.inc"
#undef ZV_NAMED_VAR
#undef ZV_NAMED_VAR_UNREGISTERED
    return n;
}

static_assert(sizeof kNamedVarNames / sizeof kNamedVarNames[0] == kNamedVarCount);
static_assert(CountRegistered() == kRegisteredNamedVarCount);

int32_t named_var_ids[kNamedVarCount] = {};
int32_t stray_named_var_id = -1;  // answers an index outside the list

int32_t Index(NamedVar var) { return static_cast<int32_t>(var); }
bool InList(NamedVar var) { return Index(var) >= 0 && Index(var) < kNamedVarCount; }
}  // namespace

void RegisterNamedVariables() {
    // Stops before the unregistered names, which must stay last in the list; the assertions above
    // check counts, not order.
    for (int32_t i = 0; i < kRegisteredNamedVarCount; ++i) {
        register_named_variable(kNamedVarNames[i]);
    }
    named_vars_registered = 1;
}

void UnregisterNamedVariables() {
    for (int32_t i = 0; i < kRegisteredNamedVarCount; ++i) {
        unregister_var_by_name(kNamedVarNames[i]);
    }
    named_vars_registered = 0;
}

const char* NamedVarName(NamedVar var) { return InList(var) ? kNamedVarNames[Index(var)] : ""; }

bool IsRegisteredNamedVar(NamedVar var) {
    return Index(var) >= 0 && Index(var) < kRegisteredNamedVarCount;
}

int32_t& NamedVarId(NamedVar var) {
    if (!InList(var)) {
        // Reset on each request, so an id stored here by an earlier stray access is not handed on.
        stray_named_var_id = -1;
        return stray_named_var_id;
    }
    return named_var_ids[Index(var)];
}

double ReadNamedVar(NamedVar var) {
    // A reference, so the assignment below updates the shared id.
    int32_t& id = NamedVarId(var);
    id = check_named_variable(NamedVarName(var));
    return get_named_variable_value(id);
}

void WriteNamedVar(NamedVar var, double value) {
    int32_t& id = NamedVarId(var);
    id = check_named_variable(NamedVarName(var));
    set_named_variable_value(id, value);
}

void ResetNamedVariables() {
    for (int32_t& id : named_var_ids) id = 0;
    stray_named_var_id = -1;
    named_vars_registered = 0;
}

// The module's named variables: the names it registers with the host when its panel connects,
// the few it uses without registering, and the one way every part of the module reads and writes
// them (look the name up right before each access, keep the id, read or write a double).
#pragma once

#include <cstdint>

enum class NamedVar : int32_t {
#define ZV_NAMED_VAR(ident, name) ident,
#define ZV_NAMED_VAR_UNREGISTERED(ident, name) ident,
#include "frame/named_variable_list.inc"
#undef ZV_NAMED_VAR
#undef ZV_NAMED_VAR_UNREGISTERED
};

// The registered names come first, in registration order; the unregistered ones follow.
constexpr int32_t kRegisteredNamedVarCount = 390;
constexpr int32_t kNamedVarCount = kRegisteredNamedVarCount + 6;

// 1 while the list is registered with the host.
extern int32_t named_vars_registered;

void RegisterNamedVariables();
void UnregisterNamedVariables();
// The ids looked up and the registration mark back to their state at module load (the host is
// not told).
void ResetNamedVariables();

const char* NamedVarName(NamedVar var);
bool IsRegisteredNamedVar(NamedVar var);

// The id global of a variable, shared by every user of that variable.
int32_t& NamedVarId(NamedVar var);

// Looks the name up, keeps the id and reads or writes the value. The id is not tested: the
// host answers a name no one created in its own way.
double ReadNamedVar(NamedVar var);
void WriteNamedVar(NamedVar var, double value);

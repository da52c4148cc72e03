// The GNS-XLS keys' mouse functions. A key only sets a latch, types a character, or (a function
// key) sets a page id and prepares that page's first field; the page drawn next acts.
#pragma once

#include <cstdint>

#include "platform/gauge_api.h"

int32_t PressGnsXlsPowerKey(PixPoint*, uint32_t);
int32_t PressGnsXlsAfisKey(PixPoint*, uint32_t);
int32_t PressGnsXlsNavKey(PixPoint*, uint32_t);
int32_t PressGnsXlsVnavKey(PixPoint*, uint32_t);
int32_t PressGnsXlsFplKey(PixPoint*, uint32_t);
int32_t PressGnsXlsPlanKey(PixPoint*, uint32_t);
int32_t PressGnsXlsHdgKey(PixPoint*, uint32_t);
int32_t PressGnsXlsTuneKey(PixPoint*, uint32_t);
int32_t PressGnsXlsHoldKey(PixPoint*, uint32_t);
int32_t PressGnsXlsDirectKey(PixPoint*, uint32_t);
int32_t PressGnsXlsToggleKey(PixPoint*, uint32_t);  // BACK
int32_t PressGnsXlsEnterKey(PixPoint*, uint32_t);
int32_t PressGnsXlsPrevKey(PixPoint*, uint32_t);
int32_t PressGnsXlsNextKey(PixPoint*, uint32_t);
// The line keys (Latch a GnsXlsLineKey) and the character keys, one function each.
template <int32_t Latch>
int32_t PressGnsXlsLineKey(PixPoint*, uint32_t);
template <char Character>
int32_t PressGnsXlsCharKey(PixPoint*, uint32_t);

// What the keys share with the pages.
void SetGnsXlsLineKey(int32_t latch);
void TypeGnsXlsCharacter(char character);

template <int32_t Latch>
int32_t PressGnsXlsLineKey(PixPoint*, uint32_t) {
    SetGnsXlsLineKey(Latch);
    return 0;
}
template <char Character>
int32_t PressGnsXlsCharKey(PixPoint*, uint32_t) {
    TypeGnsXlsCharacter(Character);
    return 0;
}

// The drawn-string record exported for the host that loads the module (Linux only).
#include "platform/gauge_api.h"
#include "platform/gfx_record.h"

ZV_EXPORT const gfx::DrawnStringAccess ZvDrawnStringAccess;
const gfx::DrawnStringAccess ZvDrawnStringAccess = {gfx::DrawnStringCount, gfx::DrawnStringAt,
                                                    gfx::ClearDrawnStrings, gfx::GraphicsMadeCount,
                                                    gfx::LiveObjectCount};

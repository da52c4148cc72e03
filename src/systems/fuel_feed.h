// Which tanks feed which engines: the overhead fuel switches and the tank contents choose each
// engine's fuel selector, sent to the simulator once a second.
#pragma once

#include <cstdint>

// The arrangement last chosen: 1 all tanks, 2 each side its own, 6 centre tank, 14 and 15
// cross-feed with one side's pumps off, 202 and 2002 each side its own after the centre ran dry
// (2002: in the air with the transfer switch at 1), 222 and 115 cross-feed from the fuller side.
extern int32_t fuel_feed_state;

void UpdateFuelFeed();

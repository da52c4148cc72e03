// Which tanks feed which engines: the overhead fuel switches and the tank contents choose each
// engine's fuel selector, sent to the simulator once a second.
#pragma once

#include <cstdint>

// The feed arrangement last chosen, held in `fuel_feed_state`.
enum FuelFeedState : int32_t {
    kFuelFeedNone = 0,      // none chosen since load
    kFuelFeedAllTanks = 1,  // every engine from all tanks (an unknown transfer position)
    kFuelFeedOwnSide = 2,   // each side its own; cross-feed with the right pumps off: 3 and 4 left
    kFuelFeedCentre = 6,    // every engine from the centre tank
    kFuelFeedFromRight = 15,          // cross-feed with the left pumps off: 1 and 2 from the right
    kFuelFeedFromLeftRightDry = 222,  // cross-feed, the right main dry: 3 and 4 from the left
    kFuelFeedFromRightLeftDry = 115,  // cross-feed, the left main dry: 1 and 2 from the right
    kFuelFeedCentreEmpty = 202,       // each side its own, the centre tank at 5 lb or less
    kFuelFeedCentreRanDry = 2002,     // the same in the air with the transfer switch at 1
};
extern int32_t fuel_feed_state;  // a FuelFeedState

void UpdateFuelFeed();

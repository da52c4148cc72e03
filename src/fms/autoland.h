// Autoland: arming, flare, retard, rollout and disconnect.
#pragma once

void Autoland();

// What the recording sound device heard, as files a person can read and listen to.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "panel.h"

namespace simhost {

// One line a sound started: "frame N  CHANNEL  FILE  volume V  once|looped", V the attenuation
// the buffer had when it started (0 full, refused values not applied).
bool WriteSoundLog(const std::vector<Panel::SoundCall>& calls, std::ostream& out);
// The mix at a lower rate, each sample the mean of those it stands for (no higher rate than the
// mix's own); a mix of sounds recorded at 8 kHz loses nothing at 8,000 samples a second.
std::vector<int16_t> DownsampleMix(const std::vector<int16_t>& mix, uint32_t rate,
                                   uint32_t new_rate);
// The mix as a mono 16-bit WAVE file.
bool WriteSoundMix(const std::vector<int16_t>& mix, uint32_t rate, const std::string& path);

}  // namespace simhost

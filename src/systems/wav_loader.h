// Reading a sound file into a buffer of the module's sound device. Only the canonical 44-byte
// header of PCM samples is accepted: "RIFF", "WAVE", a 16-byte "fmt " chunk of format tag 1,
// then "data" at byte 36. A file that opens but is refused gets one line in the log, naming it
// and why, the first time it is refused.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/sound.h"

inline constexpr size_t kWavHeaderSize = 44;

// The fields of a header that the loader uses; the format's block align and byte rate are
// computed from channels, rate and sample size, never taken from the file.
struct WavHeader {
    platform::WaveFormat format;
    uint32_t data_size = 0;  // as the header states it
};
// Null when the header can be loaded; otherwise why not, for the log: a tag that does not match
// byte for byte, a format tag other than PCM, or channels, rate and sample size that make no
// block.
const char* WavHeaderFault(const uint8_t (&bytes)[kWavHeaderSize]);
// False when WavHeaderFault finds a fault.
bool ReadWavHeader(const uint8_t (&bytes)[kWavHeaderSize], WavHeader* header);

// A new buffer on `direct_sound` for the file at `path` (the simulator's form), or null: no
// file, a header that fails, a format the device refuses, or samples that could not be copied.
// The buffer holds the data the file really has after its header (a header that claims more is
// not believed), so no buffer ends in bytes the file never gave; such a cut file plays as far as
// it goes, and the log names it once. The file is closed on return.
// `channel` names the slot the buffer is for, for the recording device's calls.
platform::SoundBuffer* LoadWavBuffer(const std::string& path, const std::string& channel = "");
// The same on an open file, read from its start; the file stays open.
platform::SoundBuffer* LoadWavBufferFromFile(FILE* file, const std::string& name,
                                             const std::string& channel = "");
// Reads the header into `header_area` and makes the buffer for at most `available` data bytes.
// On null, `why` (when given) says why.
platform::SoundBuffer* CreateWavBuffer(FILE* file, uint8_t (&header_area)[kWavHeaderSize],
                                       uint32_t available, const std::string& name,
                                       const std::string& channel = "", const char** why = nullptr);
// Copies `bytes` from the file into the buffer from `offset`, through the one or two regions
// the lock gives. 1 when copied, 0 when nothing was locked.
int32_t FillWavBuffer(platform::SoundBuffer* buffer, uint32_t offset, FILE* file, uint32_t bytes);

// Forgets which refused files the log has named (a fresh module).
void ResetWavLoader();

// The fuzz targets that read through the real file path: the input is written as a file of a
// scratch simulator root (or application-data folder), and the module's own loader opens and
// reads it, line ends, NUL bytes and byte-order marks included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "frame/module_entry.h"
#include "fuzz_scratch_root.h"

// The scratch root of this process, made once and named the simulator's root folder.
inline const std::filesystem::path& FuzzRoot(const char* kind) {
    static const std::filesystem::path root = [kind] {
        const std::filesystem::path r = FuzzScratchRoot(kind);
        CopyString(r.string().c_str(), sim_root_folder);
        return r;
    }();
    return root;
}

// Writes the input as the file at `path` (its folder made first).
inline void WriteFuzzFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    std::filesystem::create_directories(path.parent_path());
    FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    if (std::fclose(file) != 0) std::abort();
}

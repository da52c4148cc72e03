// A scratch simulator root folder for the fuzz targets that read through real files: one folder
// per process, under /dev/shm where there is one. libFuzzer ends its runs without running the
// atexit handlers, so a folder cannot be relied on to remove itself: each process first removes
// the folders of its kind that processes no longer running left behind, then makes its own.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

inline std::filesystem::path FuzzScratchRoot(const std::string& kind) {
    const std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    const std::string prefix = "zv146_fuzz_" + kind + "_";
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(base, ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }
    const std::filesystem::path root = base / (prefix + std::to_string(::getpid()));
    std::filesystem::remove_all(root, ignored);
    std::filesystem::create_directories(root);
    return root;
}

// Caps the size of the files this process writes while it lives, as a disk filling up part-way
// through a save would: a write past the cap fails (EFBIG) and the bytes before it stay.
#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cstddef>

namespace zvtest {

class FileSizeCap {
public:
    explicit FileSizeCap(std::size_t bytes) {
        // The kernel signals a write past the cap; ignored, the write fails with EFBIG instead.
        previous_handler_ = ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit cap = previous_;
        cap.rlim_cur = static_cast<rlim_t>(bytes);
        ::setrlimit(RLIMIT_FSIZE, &cap);
    }
    ~FileSizeCap() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        ::signal(SIGXFSZ, previous_handler_);
    }
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

private:
    rlimit previous_{};
    sighandler_t previous_handler_ = SIG_DFL;
};

}  // namespace zvtest

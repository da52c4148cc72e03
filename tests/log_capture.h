// The module's log caught in a scratch file, for tests that read what the log names.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "frame/driver_state.h"

namespace zvtest {

class LogCapture {
public:
    // From here on the module's log goes to a scratch file.
    LogCapture() : file_(std::tmpfile()) { log_file = file_; }
    ~LogCapture() { Take(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines written since, each with its line break; the module logs nothing after it.
    std::vector<std::string> Take() {
        std::vector<std::string> lines;
        if (!file_) return lines;
        if (log_file == file_) log_file = nullptr;
        std::rewind(file_);
        char line[512];
        while (std::fgets(line, sizeof line, file_)) lines.push_back(line);
        std::fclose(file_);
        file_ = nullptr;
        return lines;
    }

private:
    std::FILE* file_;
};

}  // namespace zvtest

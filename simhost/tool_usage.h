// The command-line tools' answer to --help and to an option they do not take: the usage, and
// nothing run or written. `--help` (or `-h`) prints it on standard output and the tool exits 0;
// any other word starting with '-' that is not one of the tool's options prints it on standard
// error and the tool exits 2. A tool asks before it reads its other arguments, so that a folder
// argument is never an option's name.
#pragma once

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <optional>

namespace tool_usage {

// The exit code when the tool must stop at once, else nothing. `options` are the tool's own:
// a name ending in '=' takes its value in the same word ("--runs=3"), others match whole words.
// A word after an option that takes a value ("--module PATH") is that value only by position, so
// such values must not start with '-'.
inline std::optional<int> Check(int argc, char** argv, const char* usage,
                                std::initializer_list<const char*> options = {}) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            return 0;
        }
    }
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        if (word[0] != '-') continue;
        bool known = false;
        for (const char* option : options) {
            const size_t length = std::strlen(option);
            known |= length > 0 && option[length - 1] == '='
                         ? std::strncmp(word, option, length) == 0
                         : std::strcmp(word, option) == 0;
        }
        if (!known) {
            std::fprintf(stderr, "unknown option %s\n%s", word, usage);
            return 2;
        }
    }
    return std::nullopt;
}

}  // namespace tool_usage

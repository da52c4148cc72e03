// The "ints.txt" reader on any text: every piece of the file through the line reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "navdb/nav_line_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NavLineSource source(reinterpret_cast<const char*>(data), size);
    char* line = nullptr;
    size_t length = 0;
    NavDbRecord record;
    while (source.Next(line, length)) {
        if (length > kNavLineLimit || line[length] != '\0') std::abort();
        if (!ReadIntersectionLineInPlace(line, record)) continue;
        if (record.ident.empty() || record.ident.size() > kNavIdentLength) std::abort();
        if (record.kind.empty()) std::abort();
    }
    return 0;
}

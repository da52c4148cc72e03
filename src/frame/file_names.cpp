#include "frame/file_names.h"

#include "platform/fs.h"

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Upper(a[i]) != Upper(b[i])) return false;
    }
    return true;
}

bool IsDeviceName(std::string_view stem) {
    // Blanks before the dot do not hide a device ("COM1 .txt" is COM1).
    while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
    // The console's input and output and the clock open as devices too.
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"}) {
        if (EqualsNoCase(stem, device)) return true;
    }
    if (stem.size() < 4) return false;
    const std::string_view digit = stem.substr(3);
    // Windows takes the superscript digits one to three as port numbers too: in the ANSI code
    // page (0xB9, 0xB2, 0xB3) and, for names that arrive as UTF-8, as C2 B9, C2 B2, C2 B3.
    const bool plain = digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9';
    const bool superscript = digit == "\xB9" || digit == "\xB2" || digit == "\xB3" ||
                             digit == "\xC2\xB9" || digit == "\xC2\xB2" || digit == "\xC2\xB3";
    if (!plain && !superscript) return false;
    return EqualsNoCase(stem.substr(0, 3), "COM") || EqualsNoCase(stem.substr(0, 3), "LPT");
}

}  // namespace

bool IsSafeFileName(std::string_view name) {
    if (name.empty() || name.size() > kFileNameMax) return false;
    for (char ch : name) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return false;
        switch (ch) {
            case '\\':
            case '/':
            case ':':
            case '<':
            case '>':
            case '"':
            case '|':
            case '?':
            case '*':
                return false;
            default:
                break;
        }
    }
    if (name.find("..") != std::string_view::npos) return false;
    if (name.back() == '.' || name.back() == ' ') return false;
    return !IsDeviceName(name.substr(0, name.find('.')));
}

bool HasExtension(std::string_view name, std::string_view extension) {
    return name.size() >= extension.size() &&
           EqualsNoCase(name.substr(name.size() - extension.size()), extension);
}

std::string WhyFileNotCreated(const std::string& folder) {
    if (platform::IsDirectory(folder)) return "the file cannot be created";
    std::string named = folder;
    while (named.size() > 1 && (named.back() == '\\' || named.back() == '/')) named.pop_back();
    return "its folder " + named + " does not exist";
}

std::string SaveScratchPath(const std::string& path, std::string_view suffix) {
    static unsigned long saves = 0;  // this process's saves: one scratch name each
    std::string scratch =
        path + ".~" + std::to_string(platform::ProcessId()) + "-" + std::to_string(++saves);
    scratch += suffix;
    return scratch;
}

std::string_view ScratchFileTarget(std::string_view name, std::string_view suffix) {
    if (!HasExtension(name, suffix)) return {};
    std::string_view base = name.substr(0, name.size() - suffix.size());
    // ".~PID-N": digits, a "-", digits.
    const size_t mark = base.rfind(".~");
    if (mark != std::string_view::npos) {
        const std::string_view tag = base.substr(mark + 2);
        const size_t dash = tag.find('-');
        bool digits = dash != std::string_view::npos && dash > 0 && dash + 1 < tag.size();
        for (size_t i = 0; digits && i < tag.size(); ++i) {
            digits = i == dash || (tag[i] >= '0' && tag[i] <= '9');
        }
        if (digits) base = base.substr(0, mark);
    }
    return base;
}

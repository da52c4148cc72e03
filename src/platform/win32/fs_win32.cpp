/*
 * Does the file and folder work through the ANSI Win32 calls and the C runtime. Every path
 * argument goes through RealPath, so callers may write forward slashes. Failures come back as
 * null, false or an empty result.
 */
#include <io.h>
#include <shlobj.h>
#include <windows.h>

#include "platform/fs.h"

namespace platform {

std::string RealPath(const std::string& path) {
    std::string result = path;
    for (char& c : result) {
        if (c == '/') c = '\\';
    }
    return result;
}

FILE* OpenFile(const std::string& path, const char* mode) {
    return std::fopen(RealPath(path).c_str(), mode);
}

std::vector<std::string> ListDirectory(const std::string& path) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((RealPath(path) + "\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = data.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(find, &data));
    FindClose(find);
    return names;
}

bool IsDirectory(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(RealPath(path).c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit too, so it is ruled out first.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The runtime's buffer is flushed before the system's cache, which cannot hold bytes still in the
// FILE. Each earlier result stands last in its condition, so the later steps run after a failure
// and the file is closed.
bool CloseFileDurably(FILE* file) {
    bool ok = std::fflush(file) == 0 && std::ferror(file) == 0;
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    ok = handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle) != 0 && ok;
    return std::fclose(file) == 0 && ok;
}

bool MoveFileOver(const std::string& from, const std::string& to) {
    return MoveFileExA(RealPath(from).c_str(), RealPath(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool RemoveFile(const std::string& path) { return DeleteFileA(RealPath(path).c_str()) != 0; }

unsigned long ProcessId() { return static_cast<unsigned long>(GetCurrentProcessId()); }

std::string CurrentDirectory() {
    char buffer[MAX_PATH + 1];
    // A buffer too small yields the size needed, not a failure, hence the upper bound.
    const DWORD n = GetCurrentDirectoryA(sizeof buffer, buffer);
    return n > 0 && n < sizeof buffer ? std::string(buffer, n) : std::string();
}

std::string AppDataFolder() {
    char buffer[MAX_PATH + 1];
    if (SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, buffer))) return buffer;
    return CurrentDirectory();
}

}  // namespace platform

/*
 * Gives file access on Linux to paths written with either slash and in any letter case. RealPath
 * fits such a path to the names on the disk, and opening, listing, testing, moving and removing go
 * through it first. To replace a file so that the new one lasts, CloseFileDurably puts its data on
 * the disk before MoveFileOver renames it. Failures come back as return values.
 */
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/fs.h"

namespace platform {

namespace {
bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The entry of `folder` whose name equals `name` regardless of letter case; `name` itself when
// there is none.
std::string MatchComponent(const std::string& folder, const std::string& name) {
    // An exact name wins over entries that differ in case, and saves reading the folder.
    const std::string exact = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + name;
    if (Exists(exact)) return name;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return name;
    std::string found = name;
    // Where several entries differ only in case, the first that readdir returns is taken, in the
    // file system's own order.
    while (dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}
}  // namespace

// Builds the result component by component, matching each in the folder found so far:
// `Gauges\map.TXT` becomes gauges/Map.txt when those are the names on the disk. A component
// without a match keeps its spelling, so new files can be named too.
std::string RealPath(const std::string& path) {
    std::string result;
    size_t pos = 0;
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) {
        result = "/";
        pos = 1;
    }
    while (pos <= path.size()) {
        size_t end = path.find_first_of("/\\", pos);
        if (end == std::string::npos) end = path.size();
        const std::string component = path.substr(pos, end - pos);
        pos = end + 1;
        if (component.empty() || component == ".") continue;
        // Kept rather than folded into the component before it: if that is a symbolic link, its
        // parent is elsewhere.
        if (component == "..") {
            if (!result.empty() && result.back() != '/') result += '/';
            result += "..";
            continue;
        }
        const std::string matched = MatchComponent(result, component);
        if (!result.empty() && result.back() != '/') result += '/';
        result += matched;
    }
    return result.empty() ? "." : result;
}

FILE* OpenFile(const std::string& path, const char* mode) {
    return std::fopen(RealPath(path).c_str(), mode);
}

std::vector<std::string> ListDirectory(const std::string& path) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(RealPath(path).c_str());
    if (!dir) return names;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return ::stat(RealPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CloseFileDurably(FILE* file) {
    // fsync sees only what has left the stdio buffer, so fflush comes first. `ok` stands last in
    // the next two tests so that the sync and the close run even after a failure.
    bool ok = std::fflush(file) == 0 && std::ferror(file) == 0;
    ok = ::fsync(::fileno(file)) == 0 && ok;
    return std::fclose(file) == 0 && ok;
}

bool MoveFileOver(const std::string& from, const std::string& to) {
    const std::string target = RealPath(to);
    if (std::rename(RealPath(from).c_str(), target.c_str()) != 0) return false;
    // The new name lives in the folder: flush it too, so that the move itself survives a power
    // cut. A folder that cannot be opened for this leaves the move done all the same.
    const size_t slash = target.find_last_of('/');
    // Keeps the slash, so that the folder of "/a" is "/" and not an empty name.
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool RemoveFile(const std::string& path) { return std::remove(RealPath(path).c_str()) == 0; }

unsigned long ProcessId() { return static_cast<unsigned long>(::getpid()); }

std::string CurrentDirectory() {
    char buffer[4096];
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

// An empty ZV_APPDATA or XDG_DATA_HOME counts as unset. The folder is only named here, not
// created.
std::string AppDataFolder() {
    if (const char* folder = std::getenv("ZV_APPDATA"); folder && *folder) return folder;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return data;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share";
}

}  // namespace platform

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/window.h"

namespace platform {

// There is no simulator window outside Windows.
WindowHandle FindWindowByClass(const char*) { return nullptr; }

// Outside Windows the data-exchange module is a stand-in: a file of kExchangeMemorySize bytes,
// named by the environment variable ZV_EXCHANGE, that the simulated host maps as well. No
// variable, or no such file, means the module is not running.
struct ExchangeConnection {
    size_t buffer_size = 0;
};

namespace {
ExchangeConnection the_connection;
bool connection_open = false;

// The file stays mapped between connections (mapping it anew every frame costs far more than
// the exchange); a connection checks that it is still the same file.
struct StandInMapping {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    unsigned char* memory = nullptr;
};
StandInMapping mapping;

void Unmap() {
    if (mapping.memory) ::munmap(mapping.memory, kExchangeMemorySize);
    mapping = StandInMapping{};
}

int32_t Map(const char* path) {
    struct stat st;
    if (::stat(path, &st) != 0) {
        Unmap();
        return kExchangeErrNoModule;
    }
    if (mapping.memory && mapping.path == path && mapping.device == st.st_dev &&
        mapping.inode == st.st_ino) {
        return kExchangeOk;
    }
    Unmap();
    if (!S_ISREG(st.st_mode) || st.st_size < kExchangeMemorySize) return kExchangeErrView;
    const int fd = ::open(path, O_RDWR | O_CLOEXEC);
    if (fd < 0) return kExchangeErrNoModule;
    void* memory = ::mmap(nullptr, kExchangeMemorySize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    const bool same = ::fstat(fd, &st) == 0 && st.st_size >= kExchangeMemorySize;
    ::close(fd);
    if (memory == MAP_FAILED) return kExchangeErrView;
    if (!same) {
        ::munmap(memory, kExchangeMemorySize);
        return kExchangeErrView;
    }
    mapping.path = path;
    mapping.device = st.st_dev;
    mapping.inode = st.st_ino;
    mapping.memory = static_cast<unsigned char*>(memory);
    return kExchangeOk;
}
}  // namespace

ExchangeConnection* OpenExchange(size_t buffer_size, int32_t* result) {
    int32_t code = kExchangeOk;
    if (connection_open) {
        code = kExchangeErrOpen;
    } else if (const char* path = std::getenv("ZV_EXCHANGE"); !path || !*path) {
        Unmap();
        code = kExchangeErrNoModule;
    } else {
        code = Map(path);
    }
    if (result) *result = code;
    if (code != kExchangeOk) return nullptr;
    the_connection.buffer_size = buffer_size;
    connection_open = true;
    return &the_connection;
}

int32_t ProcessExchange(ExchangeConnection* connection, unsigned char* buffer, size_t used) {
    if (!connection || connection != &the_connection || !connection_open)
        return kExchangeErrNotOpen;
    if (!buffer || used == 0) return kExchangeErrNoData;
    if (used > connection->buffer_size) return kExchangeErrSize;
    return ServeExchangeRecords(buffer, used, mapping.memory) ? kExchangeOk : kExchangeErrData;
}

void CloseExchange(ExchangeConnection* connection) {
    if (!connection || connection != &the_connection || !connection_open) return;
    connection_open = false;
}

}  // namespace platform

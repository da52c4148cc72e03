#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/window.h"

namespace platform {

// There is no simulator window outside Windows.
WindowHandle FindWindowByClass(const char*) { return nullptr; }

// Outside Windows the data-exchange module is a stand-in: a file of kExchangeMemorySize bytes,
// named by the environment variable ZV_EXCHANGE, that the simulated host maps as well. No
// variable, or no such file, means the module is not running.
struct ExchangeConnection {
    unsigned char* memory = nullptr;
    size_t buffer_size = 0;
};

namespace {
ExchangeConnection the_connection;
bool connection_open = false;
}  // namespace

ExchangeConnection* OpenExchange(size_t buffer_size, int32_t* result) {
    int32_t code = kExchangeOk;
    if (connection_open) {
        code = kExchangeErrOpen;
    } else if (const char* path = std::getenv("ZV_EXCHANGE"); !path || !*path) {
        code = kExchangeErrNoModule;
    } else if (const int fd = ::open(path, O_RDWR | O_CLOEXEC); fd < 0) {
        code = kExchangeErrNoModule;
    } else {
        struct stat st;
        void* memory = MAP_FAILED;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= kExchangeMemorySize) {
            memory =
                ::mmap(nullptr, kExchangeMemorySize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        }
        ::close(fd);
        if (memory == MAP_FAILED) {
            code = kExchangeErrView;
        } else {
            the_connection.memory = static_cast<unsigned char*>(memory);
            the_connection.buffer_size = buffer_size;
            connection_open = true;
        }
    }
    if (result) *result = code;
    return code == kExchangeOk ? &the_connection : nullptr;
}

int32_t ProcessExchange(ExchangeConnection* connection, unsigned char* buffer, size_t used) {
    if (!connection || connection != &the_connection || !connection_open)
        return kExchangeErrNotOpen;
    if (!buffer || used == 0) return kExchangeErrNoData;
    if (used > connection->buffer_size) return kExchangeErrSize;
    return ServeExchangeRecords(buffer, used, connection->memory) ? kExchangeOk : kExchangeErrData;
}

void CloseExchange(ExchangeConnection* connection) {
    if (!connection || connection != &the_connection || !connection_open) return;
    ::munmap(the_connection.memory, kExchangeMemorySize);
    the_connection = ExchangeConnection{};
    connection_open = false;
}

}  // namespace platform

/*
 * Holds a block of bytes that tests and scenarios change with Set and Get, and that other code
 * reaches through the exchange transport while SetPresent(true) is in force. On Windows a window
 * procedure answers requests from a vector; elsewhere the block is a shared mapping of a temporary
 * file whose path is published in the environment. Presence governs only that outside access, so
 * the values outlast a spell of absence. ExchangeClientWrite and ExchangeClientRead take the
 * opposite side and send one record through the platform's transport.
 */
#include "exchange_standin.h"

#include <cstring>
#include <vector>

#include "platform/window.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace simhost {

namespace {
bool InRange(uint32_t offset, uint32_t size) {
    // The size is checked first so that the subtraction stays in range. Comparing this way avoids
    // offset + size, which could wrap in 32 bits: 0xFFFFFFFF + 4 would come out as 3. The last
    // valid offset for 4 bytes is the block's size less 4.
    return size >= 1 && size <= 4 && offset <= platform::kExchangeMemorySize - size;
}
}  // namespace

#if defined(_WIN32)

struct ExchangeStandIn::Impl {
    std::vector<unsigned char> memory = std::vector<unsigned char>(platform::kExchangeMemorySize);
    HWND window = nullptr;
};

namespace {
ExchangeStandIn::Impl* serving = nullptr;
UINT exchange_message = 0;
constexpr char kWindowClass[] = "UIPCMAIN";

// Answers one request: the atom names the shared block that holds the records.
LRESULT Serve(WPARAM atom) {
    char name[256];
    if (!serving || !GlobalGetAtomNameA(static_cast<ATOM>(atom), name, sizeof name)) return 0;
    HANDLE mapping = OpenFileMappingA(FILE_MAP_WRITE, FALSE, name);
    if (!mapping) return 0;
    auto* view = static_cast<unsigned char*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0));
    bool ok = false;
    if (view) {
        MEMORY_BASIC_INFORMATION info;
        // The mapping was opened by name alone, so its extent is asked of the system; the region's
        // size tells ServeExchangeRecords how far the view reaches.
        if (VirtualQuery(view, &info, sizeof info) == sizeof info) {
            ok = platform::ServeExchangeRecords(view, info.RegionSize, serving->memory.data());
        }
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
    return ok ? 1 : 0;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    // The message number stays 0 until it is registered, and 0 is also WM_NULL, which must not be
    // taken for a request.
    if (message != 0 && message == exchange_message) return Serve(w);
    return DefWindowProcA(window, message, w, l);
}
}  // namespace

ExchangeStandIn::ExchangeStandIn() : impl_(std::make_unique<Impl>()) {}

// The window has to go before the memory that its procedure serves.
ExchangeStandIn::~ExchangeStandIn() { SetPresent(false); }

bool ExchangeStandIn::SetPresent(bool present) {
    if (present == present_) return true;
    if (!present) {
        if (impl_->window) DestroyWindow(impl_->window);
        impl_->window = nullptr;
        if (serving == impl_.get()) serving = nullptr;
        present_ = false;
        return true;
    }
    if (serving) return false;  // one stand-in at a time
    exchange_message = RegisterWindowMessageA("FsasmLib:IPC");
    WNDCLASSA window_class{};
    window_class.lpfnWndProc = WindowProc;
    window_class.hInstance = GetModuleHandleA(nullptr);
    window_class.lpszClassName = kWindowClass;
    RegisterClassA(&window_class);  // fails harmlessly when already registered
    // A window belongs to the thread that creates it: requests from other threads are answered
    // only while that thread handles messages, and DestroyWindow must be called there too.
    impl_->window = CreateWindowA(kWindowClass, "", 0, 0, 0, 0, 0, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    if (!impl_->window || exchange_message == 0) return false;
    serving = impl_.get();
    present_ = true;
    return true;
}

static unsigned char* Memory(ExchangeStandIn::Impl* impl) { return impl->memory.data(); }

#else

struct ExchangeStandIn::Impl {
    // Set only once the file has been sized and mapped, so an empty path means that there is
    // nothing to publish.
    std::string path;
    unsigned char* memory = nullptr;
    std::vector<unsigned char> fallback = std::vector<unsigned char>(platform::kExchangeMemorySize);
};

ExchangeStandIn::ExchangeStandIn() : impl_(std::make_unique<Impl>()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zv_exchange_XXXXXX";
    // mkstemp writes the chosen name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return;
    // A new file is empty, and touching a mapped page beyond a file's end raises SIGBUS. The added
    // bytes read as zero.
    if (::ftruncate(fd, platform::kExchangeMemorySize) == 0) {
        void* memory = ::mmap(nullptr, platform::kExchangeMemorySize, PROT_READ | PROT_WRITE,
                              MAP_SHARED, fd, 0);
        if (memory != MAP_FAILED) {
            impl_->memory = static_cast<unsigned char*>(memory);
            impl_->path = name.data();
        }
    }
    ::close(fd);
    // Sizing or mapping failed, so the file is of no use and is removed here; the destructor only
    // removes a file with a recorded path.
    if (impl_->path.empty()) ::unlink(name.data());
}

ExchangeStandIn::~ExchangeStandIn() {
    // The variable is withdrawn before the file it names is deleted.
    SetPresent(false);
    if (impl_->memory) ::munmap(impl_->memory, platform::kExchangeMemorySize);
    if (!impl_->path.empty()) ::unlink(impl_->path.c_str());
}

bool ExchangeStandIn::SetPresent(bool present) {
    if (!present) {
        if (present_) ::unsetenv("ZV_EXCHANGE");
        present_ = false;
        return true;
    }
    if (impl_->path.empty()) return false;
    ::setenv("ZV_EXCHANGE", impl_->path.c_str(), 1);
    present_ = true;
    return true;
}

static unsigned char* Memory(ExchangeStandIn::Impl* impl) {
    // When no file could be mapped, Get and Set still work on private memory, though
    // SetPresent(true) fails.
    return impl->memory ? impl->memory : impl->fallback.data();
}

#endif

uint32_t ExchangeStandIn::Get(uint32_t offset, uint32_t size) const {
    // A range outside the block reads as 0, the same as a stored zero. Otherwise the lowest byte
    // comes first: bytes 34 12 (hex) with size 2 give 0x1234.
    if (!InRange(offset, size)) return 0;
    const unsigned char* memory = Memory(impl_.get());
    uint32_t value = 0;
    for (uint32_t i = 0; i < size; ++i)
        value |= static_cast<uint32_t>(memory[offset + i]) << (8 * i);
    return value;
}

void ExchangeStandIn::Set(uint32_t offset, uint32_t size, uint32_t value) {
    // A range outside the block is ignored. Bytes of the value above the size are dropped, so
    // 0x1FF with size 1 stores 0xFF.
    if (!InRange(offset, size)) return;
    unsigned char* memory = Memory(impl_.get());
    for (uint32_t i = 0; i < size; ++i)
        memory[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

namespace {
// One exchange of a single record through the module's transport.
bool ClientExchange(uint32_t id, uint32_t offset, uint32_t size, uint32_t* value) {
    if (!InRange(offset, size)) return false;
    int32_t result = 0;
    platform::ExchangeConnection* connection = platform::OpenExchange(1024, &result);
    if (!connection) return false;
    unsigned char buffer[32] = {};
    const size_t header = id == platform::kExchangeReadId ? platform::kExchangeReadHeader
                                                          : platform::kExchangeWriteHeader;
    platform::StoreExchangeWord(buffer, id);
    platform::StoreExchangeWord(buffer + 4, offset);
    platform::StoreExchangeWord(buffer + 8, size);
    // Only a write reads *value here; for a read it is purely an output.
    for (uint32_t i = 0; id == platform::kExchangeWriteId && i < size; ++i) {
        buffer[header + i] = static_cast<unsigned char>(*value >> (8 * i));
    }
    // The length takes in four bytes after the data, still zero from the buffer's initialisation.
    const bool ok =
        platform::ProcessExchange(connection, buffer, header + size + 4) == platform::kExchangeOk;
    platform::CloseExchange(connection);
    // A failed read leaves *value untouched. The load takes four bytes, so the mask drops those
    // beyond the size: size 1 keeps 0xFF. Size 4 has its own case because shifting a 32-bit value
    // by 32 is undefined.
    if (ok && id == platform::kExchangeReadId) {
        *value = platform::LoadExchangeWord(buffer + header) &
                 (size == 4 ? 0xFFFFFFFFu : (1u << (8 * size)) - 1);
    }
    return ok;
}
}  // namespace

bool ExchangeClientWrite(uint32_t offset, uint32_t size, uint32_t value) {
    return ClientExchange(platform::kExchangeWriteId, offset, size, &value);
}

bool ExchangeClientRead(uint32_t offset, uint32_t size, uint32_t* value) {
    return ClientExchange(platform::kExchangeReadId, offset, size, value);
}

ExchangeStandIn& ScenarioExchange() {
    static ExchangeStandIn stand_in;
    return stand_in;
}

}  // namespace simhost

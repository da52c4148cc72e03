#include <windows.h>

#include <cstdio>
#include <cstring>

#include "platform/window.h"

namespace platform {

WindowHandle FindWindowByClass(const char* window_class) {
    return reinterpret_cast<WindowHandle>(FindWindowA(window_class, nullptr));
}

// The data-exchange module answers a registered window message sent to its window "UIPCMAIN".
// The request buffer travels in a named shared-memory block; the message carries an atom whose
// name is the block's name, and the module answers 1 once it has carried out the records.
struct ExchangeConnection {
    HWND window = nullptr;
    UINT message = 0;
    ATOM atom = 0;
    HANDLE mapping = nullptr;
    unsigned char* view = nullptr;
    size_t buffer_size = 0;
};

namespace {
constexpr char kExchangeWindowClass[] = "UIPCMAIN";
constexpr char kExchangeMessageName[] = "FsasmLib:IPC";
constexpr DWORD kExchangeTimeoutMs = 2000;
constexpr LRESULT kExchangeAnswerOk = 1;
// Room beyond the request buffer, as the module expects.
constexpr size_t kExchangeMappingSlack = 256;

ExchangeConnection the_connection;
bool connection_open = false;
unsigned open_count = 0;

void Release(ExchangeConnection* c) {
    if (c->view) UnmapViewOfFile(c->view);
    if (c->mapping) CloseHandle(c->mapping);
    if (c->atom) GlobalDeleteAtom(c->atom);
    *c = ExchangeConnection{};
}
}  // namespace

ExchangeConnection* OpenExchange(size_t buffer_size, int32_t* result) {
    int32_t code = kExchangeOk;
    ExchangeConnection c;
    char name[64];
    if (connection_open) {
        code = kExchangeErrOpen;
    } else if (!(c.window = FindWindowA(kExchangeWindowClass, nullptr))) {
        code = kExchangeErrNoModule;
    } else if (!(c.message = RegisterWindowMessageA(kExchangeMessageName))) {
        code = kExchangeErrRegMsg;
    } else {
        // A fresh name for every connection, so a block left behind by a crash is never reused.
        std::snprintf(name, sizeof name, "%s:%lX:%X", kExchangeMessageName,
                      static_cast<unsigned long>(GetCurrentProcessId()), ++open_count);
        if (!(c.atom = GlobalAddAtomA(name))) {
            code = kExchangeErrAtom;
        } else if (!(c.mapping = CreateFileMappingA(
                         INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                         static_cast<DWORD>(buffer_size + kExchangeMappingSlack), name))) {
            code = kExchangeErrMap;
        } else if (!(c.view = static_cast<unsigned char*>(
                         MapViewOfFile(c.mapping, FILE_MAP_WRITE, 0, 0, 0)))) {
            code = kExchangeErrView;
        }
    }
    if (result) *result = code;
    if (code != kExchangeOk) {
        if (code != kExchangeErrOpen) Release(&c);
        return nullptr;
    }
    c.buffer_size = buffer_size;
    the_connection = c;
    connection_open = true;
    return &the_connection;
}

int32_t ProcessExchange(ExchangeConnection* connection, unsigned char* buffer, size_t used) {
    if (!connection || connection != &the_connection || !connection_open)
        return kExchangeErrNotOpen;
    if (!buffer || used == 0) return kExchangeErrNoData;
    if (used > connection->buffer_size) return kExchangeErrSize;
    std::memcpy(connection->view, buffer, used);
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(connection->window, connection->message, connection->atom, 0,
                             SMTO_BLOCK | SMTO_ABORTIFHUNG, kExchangeTimeoutMs, &answer)) {
        return GetLastError() == ERROR_TIMEOUT ? kExchangeErrTimeout : kExchangeErrSendMsg;
    }
    if (answer != kExchangeAnswerOk) return kExchangeErrData;
    // Only the read areas come back, located by our own copy of the records: whatever else the
    // other side left in the block is not looked at.
    size_t pos = 0;
    while (pos + 4 <= used) {
        const uint32_t id = LoadExchangeWord(buffer + pos);
        if (id != kExchangeReadId && id != kExchangeWriteId) break;
        const size_t header = id == kExchangeReadId ? kExchangeReadHeader : kExchangeWriteHeader;
        if (header > used - pos) return kExchangeErrSize;
        const uint32_t size = LoadExchangeWord(buffer + pos + 8);
        if (size > used - pos - header) return kExchangeErrSize;
        if (id == kExchangeReadId) {
            std::memcpy(buffer + pos + header, connection->view + pos + header, size);
        }
        pos += header + size;
    }
    return kExchangeOk;
}

void CloseExchange(ExchangeConnection* connection) {
    if (!connection || connection != &the_connection || !connection_open) return;
    Release(&the_connection);
    connection_open = false;
}

}  // namespace platform

// Bookkeeping shared by both drawing back ends: the count of live drawing objects and the log of
// failed calls. Everything runs on the host's thread.
#include "platform/gfx.h"

namespace gfx {
namespace {
int32_t live_objects = 0;
FailedCall failed_calls[kFailedCallCapacity];
int32_t failed_call_count = 0;
}  // namespace

int32_t LiveObjectCount() { return live_objects; }
void CountObjectCreated() { ++live_objects; }
void CountObjectDeleted() { --live_objects; }

Status RecordFailure(const char* call, Status status) {
    if (status != kOk) {
        failed_calls[failed_call_count % kFailedCallCapacity] = {call, status};
        if (failed_call_count < 2147483647) ++failed_call_count;
    }
    return status;
}

int32_t FailedCallCount() { return failed_call_count; }

int32_t KeptFailedCallCount() {
    return failed_call_count < kFailedCallCapacity ? failed_call_count : kFailedCallCapacity;
}

const FailedCall* FailedCallAt(int32_t index) {
    const int32_t kept = KeptFailedCallCount();
    if (index < 0 || index >= kept) return nullptr;
    const int32_t first = failed_call_count - kept;
    return &failed_calls[(first + index) % kFailedCallCapacity];
}

void ClearFailedCalls() { failed_call_count = 0; }

}  // namespace gfx

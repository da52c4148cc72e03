/*
 * Batches reads and writes of numbered offsets into one buffer, hands it to the data-exchange
 * module and copies the answers out. Each exchange runs open, queue, process, close, and all of
 * them share one connection, buffer and read list, so two cannot overlap. On top of this, one
 * routine polls view, pause, sound and slew to decide when cockpit sounds are silent, and another
 * turns low hydraulic pressure into inhibit bits and a flight-control disconnect. State flags for
 * writes change only after the module has answered, which is what makes lost writes repeat.
 */
#include "frame/data_exchange.h"

#include <cstring>

#include "frame/host_services.h"
#include "frame/settings.h"
#include "platform/window.h"

unsigned char exchange_buffer[kExchangeBufferSize] = {};
int32_t uipc_result = 0;
uint8_t control_disconnect_byte = 0;

int32_t view_type = -1;
int32_t sound_enable_value = -1;
int32_t sim_paused = 0;
int32_t sim_slew_mode = 0;
int32_t sound_suppressed = 0;
int32_t ambience_restart_request = 0;

double green_hyd_pr = 0.0;
double yellow_hyd_pr = 0.0;
int32_t gr_inhib = 0;
int32_t yel_inhib = 0;
int32_t gr_ye_inhib = 0;
int32_t hyd_inhib_refresh_timer = 0;
int32_t fl_c_inhib = 0;

namespace {

// Remembers where an answer goes, since the data arrives only in ExchangeProcess.
struct PendingRead {
    void* destination;
    uint32_t size;
    size_t data_pos;  // where the answer lands in exchange_buffer
};

// Owned here from ExchangeOpen to ExchangeClose; null means that no exchange is open and nothing
// can be queued.
platform::ExchangeConnection* exchange_connection = nullptr;
size_t exchange_used = 0;  // bytes of records queued, without the end word
PendingRead pending_reads[kExchangeMaxReads];
int pending_read_count = 0;

constexpr double kHydraulicLowPsi = 1750.0;
constexpr int32_t kHydraulicRefreshCalls = 7;

// Room for a record of `header` + `size` bytes and the end word after it.
bool Fits(size_t header, uint32_t size) {
    // `size` is checked alone first so that a huge value cannot wrap the sum. With an empty queue
    // and a 16-byte read header, 1004 bytes just fit: 16 + 1004 + 4 = 1024.
    return size <= kExchangeBufferSize && exchange_used + header + size + 4 <= kExchangeBufferSize;
}

void ForgetQueue() {
    exchange_used = 0;
    pending_read_count = 0;
}

// One open-write-process-close of a single byte.
bool WriteByte(uint32_t offset, uint8_t value) {
    bool written = false;
    if (ExchangeOpen()) {
        written = ExchangeWrite(offset, 1, &value) && ExchangeProcess();
    }
    ExchangeClose();
    return written;
}

}  // namespace

int32_t ExchangeOpen() {
    if (exchange_connection) ExchangeClose();
    // Preset to an error, so `uipc_result` starts from a failure code if the open fails.
    int32_t result = platform::kExchangeErrNoModule;
    exchange_connection = platform::OpenExchange(kExchangeBufferSize, &result);
    uipc_result = exchange_connection ? platform::kExchangeOk : result;
    ForgetQueue();
    return exchange_connection ? 1 : 0;
}

// `destination` must stay valid until the exchange is processed or closed, because only its
// address is kept.
bool ExchangeRead(uint32_t offset, uint32_t size, void* destination) {
    if (!exchange_connection || !destination || pending_read_count >= kExchangeMaxReads ||
        !Fits(platform::kExchangeReadHeader, size)) {
        return false;
    }
    unsigned char* record = exchange_buffer + exchange_used;
    platform::StoreExchangeWord(record, platform::kExchangeReadId);
    platform::StoreExchangeWord(record + 4, offset);
    platform::StoreExchangeWord(record + 8, size);
    platform::StoreExchangeWord(record + 12, static_cast<uint32_t>(pending_read_count));
    const size_t data_pos = exchange_used + platform::kExchangeReadHeader;
    // Clears bytes left by an earlier exchange, so they cannot pass for an answer.
    std::memset(exchange_buffer + data_pos, 0, size);
    pending_reads[pending_read_count++] = PendingRead{destination, size, data_pos};
    exchange_used = data_pos + size;
    return true;
}

// The source bytes are copied into the buffer at once, so the caller's variable may go away before
// processing.
bool ExchangeWrite(uint32_t offset, uint32_t size, const void* source) {
    if (!exchange_connection || !source || !Fits(platform::kExchangeWriteHeader, size)) {
        return false;
    }
    unsigned char* record = exchange_buffer + exchange_used;
    platform::StoreExchangeWord(record, platform::kExchangeWriteId);
    platform::StoreExchangeWord(record + 4, offset);
    platform::StoreExchangeWord(record + 8, size);
    std::memcpy(record + platform::kExchangeWriteHeader, source, size);
    exchange_used += platform::kExchangeWriteHeader + size;
    return true;
}

// An empty queue counts as failure. The queue is dropped whatever the result, but the connection
// stays open for another batch.
bool ExchangeProcess() {
    if (!exchange_connection || exchange_used == 0) {
        ForgetQueue();
        return false;
    }
    // A zero word ends the records; Fits kept four bytes free for it.
    platform::StoreExchangeWord(exchange_buffer + exchange_used, 0);
    const bool answered = platform::ProcessExchange(exchange_connection, exchange_buffer,
                                                    exchange_used + 4) == platform::kExchangeOk;
    // Without an answer the destinations keep what the caller put in them.
    if (answered) {
        for (int i = 0; i < pending_read_count; ++i) {
            const PendingRead& read = pending_reads[i];
            std::memcpy(read.destination, exchange_buffer + read.data_pos, read.size);
        }
    }
    ForgetQueue();
    return answered;
}

void ExchangeClose() {
    if (exchange_connection) platform::CloseExchange(exchange_connection);
    exchange_connection = nullptr;
    ForgetQueue();
}

bool WriteControlDisconnectBits(uint8_t bits, bool on) {
    // With the byte at 0x08 (throttle lock), setting the flight-control bits 0x07 gives 0x0F, and
    // clearing them gives 0x08 again.
    const uint8_t value =
        static_cast<uint8_t>(on ? control_disconnect_byte | bits : control_disconnect_byte & ~bits);
    // The copy follows what the data-exchange module was given, so it never claims a state that
    // was not written.
    if (!WriteByte(kOffsetControlDisconnect, value)) return false;
    control_disconnect_byte = value;
    return true;
}

int32_t UpdateFview() {
    // Stays -1 on both early returns, while the other view and pause values keep their last
    // reading.
    sound_enable_value = -1;
    if (!ExchangeOpen()) {
        ExchangeClose();
        return 0;
    }
    uint8_t view = 0;
    uint16_t pause = 0;
    uint16_t sound = 0;
    uint16_t slew = 0;
    ExchangeRead(kOffsetViewState, 1, &view);
    ExchangeRead(kOffsetPauseState, 2, &pause);
    ExchangeRead(kOffsetSoundState, 2, &sound);
    ExchangeRead(kOffsetSlewState, 2, &slew);
    const bool answered = ExchangeProcess();
    ExchangeClose();
    // Unanswered reads hold zeros, which would read as "sound off": treat them as not reached.
    if (!answered) return 0;

    view_type = view;
    sound_enable_value = sound;
    // One condition is enough to silence the sounds, but all four must be normal to bring them
    // back. The ambience restart is requested only on that return, not on each frame.
    if (sound_suppressed == 0) {
        if (view > 2 || pause == 1 || sound == 0 || slew == 1) sound_suppressed = 1;
    } else if (view <= 2 && pause == 0 && sound == 1 && slew == 0) {
        sound_suppressed = 0;
        if (PlayCoolingSounds == 1) ambience_restart_request = 1;
    }

    const int32_t fview_id = check_named_variable("fview");
    if (get_named_variable_value(fview_id) != static_cast<double>(view)) {
        set_named_variable_value(fview_id, static_cast<double>(view));
    }

    // A value other than 0 or 1 leaves the flag as it was.
    if (pause == 1) sim_paused = 1;
    if (pause == 0) sim_paused = 0;
    if (slew == 1) sim_slew_mode = 1;
    if (slew == 0) sim_slew_mode = 0;
    return 0;
}

void UpdateHydraulicInhibit() {
    if (startup_done != 1) return;
    const double g = green_hyd_pr;
    const double y = yellow_hyd_pr;
    const double t = kHydraulicLowPsi;
    // Counts down before the test: a write sets 7, the next call sees 6, and the seventh call sees
    // 0 and writes again while pressure is still low.
    if (hyd_inhib_refresh_timer > 0) --hyd_inhib_refresh_timer;
    const int32_t r = hyd_inhib_refresh_timer;

    const bool green_low = g < t;
    const bool yellow_low = y < t;
    // A flag still at 0 means that its bit has not been written yet, so the write happens at once
    // and is retried on each call until it succeeds.
    if ((green_low && (gr_inhib == 0 || r == 0)) || (yellow_low && (yel_inhib == 0 || r == 0)) ||
        (green_low && yellow_low && (gr_ye_inhib == 0 || r == 0))) {
        // Green low alone gives 4, yellow alone 2, and both give 4 + 2 + 1 = 7.
        uint8_t bits = 0;
        if (green_low) bits += 4;
        if (yellow_low) bits += 2;
        if (green_low && yellow_low) bits += 1;
        // The flags claim what the data-exchange module was given: set only once it answered.
        if (WriteByte(kOffsetHydraulicInhibit, bits)) {
            if (green_low) gr_inhib = 1;
            if (yellow_low) yel_inhib = 1;
            if (green_low && yellow_low) gr_ye_inhib = 1;
            // Runs again with each refresh while both are low, so a disconnect that failed is
            // repeated.
            if (gr_ye_inhib == 1) DisconnectFlightControls();
        }
        hyd_inhib_refresh_timer = kHydraulicRefreshCalls;
    }

    // Both comparisons are strict: at exactly 1750 psi a system is neither low nor back, and its
    // flag holds.
    const bool green_back = g > t;
    const bool yellow_back = y > t;
    // One recovered system is enough to give the flight controls back.
    const bool both_back = (green_back || yellow_back) && gr_ye_inhib == 1;
    if ((green_back && gr_inhib == 1) || (yellow_back && yel_inhib == 1) || both_back) {
        // Flags clear only once the release was written, so a lost write is tried again.
        if (!WriteByte(kOffsetHydraulicInhibit, 0)) return;
        if (green_back && gr_inhib == 1) gr_inhib = 0;
        if (yellow_back && yel_inhib == 1) yel_inhib = 0;
        if (both_back) {
            ReconnectFlightControls();
            // `fl_c_inhib` is still 1 if the reconnect was not written; keeping `gr_ye_inhib` set
            // makes the next call try again.
            if (fl_c_inhib == 0) gr_ye_inhib = 0;
        }
    }
}

void DisconnectFlightControls() {
    if (WriteControlDisconnectBits(kFlightControlBits, true)) fl_c_inhib = 1;
}

void ReconnectFlightControls() {
    if (WriteControlDisconnectBits(kFlightControlBits, false)) fl_c_inhib = 0;
}

void ResetDataExchangeState() {
    // Closes first, while the connection is still known. The rest resets local copies only and
    // writes nothing to the module.
    ExchangeClose();
    std::memset(exchange_buffer, 0, sizeof exchange_buffer);
    uipc_result = 0;
    control_disconnect_byte = 0;
    view_type = -1;
    sound_enable_value = -1;
    sim_paused = 0;
    sim_slew_mode = 0;
    sound_suppressed = 0;
    ambience_restart_request = 0;
    green_hyd_pr = 0.0;
    yellow_hyd_pr = 0.0;
    gr_inhib = 0;
    yel_inhib = 0;
    gr_ye_inhib = 0;
    hyd_inhib_refresh_timer = 0;
    fl_c_inhib = 0;
}

// The bridge to the outside data-exchange module (window class "UIPCMAIN"): numbered offsets
// of the simulator's state, read and written byte by byte. Every user opens, queues, processes
// and closes within one call.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kExchangeBufferSize = 1024;
// Reads that one exchange can carry (each needs a 16-byte header in the buffer).
constexpr int kExchangeMaxReads = 64;

// The request buffer of the open exchange.
extern unsigned char exchange_buffer[kExchangeBufferSize];
// Result code of the last open (0 = open).
extern int32_t uipc_result;

// Opens the exchange; nonzero when open. An exchange left open is closed first.
int32_t ExchangeOpen();
// Queue a read or a write of `size` bytes at `offset`; false (nothing queued) when the exchange
// is not open or the buffer is full. A read fills `destination` only when processed.
bool ExchangeRead(uint32_t offset, uint32_t size, void* destination);
bool ExchangeWrite(uint32_t offset, uint32_t size, const void* source);
// Carries out what was queued; true when the data-exchange module answered.
bool ExchangeProcess();
// Closes the exchange (also when it is not open) and forgets what was queued.
void ExchangeClose();

// Offsets of the data-exchange module used by the frame.
constexpr uint32_t kOffsetViewState = 0x8320;
constexpr uint32_t kOffsetPauseState = 0x0264;
constexpr uint32_t kOffsetSoundState = 0x0B24;
constexpr uint32_t kOffsetSlewState = 0x05DC;
constexpr uint32_t kOffsetHydraulicInhibit = 0x32F8;
constexpr uint32_t kOffsetControlDisconnect = 0x310A;

// Bits of the control-disconnect byte, by owner: the flight controls (disconnected while both
// hydraulic systems are out) and the throttle lock of the key-event interceptor.
constexpr uint8_t kFlightControlBits = 0x07;
constexpr uint8_t kThrottleLockBits = 0x08;
// The module's one copy of the control-disconnect byte: each owner sets or clears only its own
// bits and the whole byte is written, so one owner's write never undoes another's.
extern uint8_t control_disconnect_byte;
// Sets (`on`) or clears the bits `bits` of the control-disconnect byte and writes the byte to the
// data-exchange module; false when it could not be opened (the copy keeps the change, so the next
// write of any owner carries it).
bool WriteControlDisconnectBits(uint8_t bits, bool on);

// View, pause, slew and sound state.
extern int32_t view_type;                 // byte at 0x8320; -1 until read
extern int32_t sound_enable_value;        // value at 0x0B24; -1 when the module was not reached
extern int32_t sim_paused;                // 0 or 1
extern int32_t sim_slew_mode;             // 0 or 1
extern int32_t sound_suppressed;          // 1 while the cockpit sounds are silent
extern int32_t ambience_restart_request;  // the flight-deck ambience restarts its loop

// Hydraulics: pressures from the systems logic (psi), inhibit flags and the refresh count.
extern double green_hyd_pr;
extern double yellow_hyd_pr;
extern int32_t gr_inhib;
extern int32_t yel_inhib;
extern int32_t gr_ye_inhib;
extern int32_t hyd_inhib_refresh_timer;
extern int32_t fl_c_inhib;  // 1 while the flight controls are disconnected

// Read here, owned by the driver gauge (the settings' PlayCoolingSounds is read as well).
extern int32_t startup_done;

// Mirrors the view state into "fview" and decides when the cockpit sounds are silent. Every frame.
int32_t UpdateFview();
// Sets and clears the hydraulic inhibit bits and disconnects the flight controls while both
// systems are out. The systems step runs it once a second outside Lite mode, as its throttle-axes
// step; its refresh count counts those calls.
void UpdateHydraulicInhibit();
void DisconnectFlightControls();
void ReconnectFlightControls();

// Resets this file's state to the module's initial state.
void ResetDataExchangeState();

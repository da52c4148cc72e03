// A stand-in for the simulator's outside data-exchange module: 64 KiB of state at numbered
// offsets that the module reads and writes through its transport, and that a test or a scenario
// sets and checks. While absent, the module cannot reach it.
//
// Linux: a file of the state's size, named to the module by the environment variable
// ZV_EXCHANGE and mapped here as well. Windows: a window of class "UIPCMAIN" that answers the
// module's requests from this process's memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace simhost {

class ExchangeStandIn {
public:
    ExchangeStandIn();  // absent until SetPresent(true)
    ~ExchangeStandIn();
    ExchangeStandIn(const ExchangeStandIn&) = delete;
    ExchangeStandIn& operator=(const ExchangeStandIn&) = delete;

    // Makes the module reachable or not; false when it could not be made present.
    bool SetPresent(bool present);
    bool present() const { return present_; }

    // A little-endian value of 1..4 bytes at an offset (the state keeps its values while absent).
    uint32_t Get(uint32_t offset, uint32_t size) const;
    void Set(uint32_t offset, uint32_t size, uint32_t value);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    bool present_ = false;
};

// The module's own transport, used from this side: one write, or one read, at an offset (1..4
// bytes, little-endian); false when the data-exchange module did not answer.
bool ExchangeClientWrite(uint32_t offset, uint32_t size, uint32_t value);
bool ExchangeClientRead(uint32_t offset, uint32_t size, uint32_t* value);

// The scenario runner's stand-in, made on first use.
ExchangeStandIn& ScenarioExchange();

}  // namespace simhost

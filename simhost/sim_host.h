// The simulated host: an in-memory simulator behind the panel-service table. One instance is
// current at a time (the table holds plain function pointers and everything runs on one thread).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gauge_api.h"

namespace simhost {

struct ExpressionValue {
    double number = 0.0;
    int32_t integer = 0;
    std::string text;
};

struct NamedVariable {
    std::string name;
    double value = 0.0;
    bool registered = false;
    int writes = 0;  // writes by the module since the last ClearNamedWrites
};

struct KeyEventRecord {
    uint32_t id;
    uint32_t value;
    bool from_module;  // sent by the module through trigger_key_event, else by the host
};

class SimHost {
public:
    SimHost();
    ~SimHost();
    SimHost(const SimHost&) = delete;
    SimHost& operator=(const SimHost&) = delete;

    // The table to write into a module's ImportTable.
    PanelServices* services() { return &services_; }

    // Token variables. A token holds a double, or a 32-bit integer in its value's first bytes.
    void SetToken(uint32_t id, double value);
    void SetTokenInt(uint32_t id, uint32_t value);
    // A text token (a station ident): the host hands out the text's address in the value.
    void SetTokenText(uint32_t id, const std::string& text);
    double Token(uint32_t id) const;
    // Tokens a scenario line has set (`token`, `token-int`): the simulated aircraft's engines
    // leave those as the scenario set them.
    void MarkSetByScenario(uint32_t id) { scenario_tokens_.insert(id); }
    bool TokenSetByScenario(uint32_t id) const { return scenario_tokens_.count(id) != 0; }
    uint32_t lookup_count() const { return lookup_count_; }

    // Calculator-code expressions, by their exact text. An expression not set fails.
    void SetExpression(const std::string& code, const ExpressionValue& value);
    void ClearExpression(const std::string& code);

    // Named variables.
    // -1 when absent. A look-up takes no copy of the name, as the simulator's does not.
    int32_t FindNamed(std::string_view name) const;
    double Named(const std::string& name) const;  // 0 when absent
    void SetNamed(const std::string& name, double value);
    std::vector<std::string> RegisteredNames() const;
    // The module's writes to a name since the last clear (0 for a name no one created).
    int NamedWrites(std::string_view name) const;
    void ClearNamedWrites();
    const std::vector<std::string>& registration_calls() const { return registration_calls_; }
    const std::vector<std::string>& unregistration_calls() const { return unregistration_calls_; }

    // Key events: every event the module triggers, in order, and those the host sent.
    const std::vector<KeyEventRecord>& key_events() const { return key_events_; }
    void ClearKeyEvents() { key_events_.clear(); }
    void SendKeyEvent(uint32_t id, uint32_t value);
    size_t key_handler_count() const { return key_handlers_.size(); }
    // Called for every event the module triggers, before the module's own handlers see it (the
    // simulated aircraft listens here).
    std::function<void(uint32_t id, uint32_t value)> on_module_key_event;

    // Panel windows.
    void SetWindowVisible(uint32_t ident, bool visible);
    bool WindowVisible(uint32_t ident) const { return visible_windows_.count(ident) != 0; }

    // Host data blocks bound by initialize_var_by_name ("FS2002 GPS DATA").
    void SetDataBlock(const std::string& name, std::vector<unsigned char> bytes);
    // An outside TCAS module's traffic hand-over: the block of that name with `stamp` in its first
    // word and one record per entry, oldest first (bearing given in degrees, stored in radians).
    struct TrafficEntry {
        double rel_alt_ft;
        int trend;
        int threat;
        int in_use;
        double range_nm;
        double bearing_deg;
    };
    void SetTrafficBlock(const std::string& name, uint32_t stamp,
                         const std::vector<TrafficEntry>& entries);
    // The simulator GPS's flight plan, as the block "FS2002 GPS DATA" holds it: the block's size
    // (176), the waypoint count at 168 and at 172 the address of 64-byte waypoint records
    // (latitude i32 at 12, longitude i64 at 16, altitude in metres f64 at 48, ident in the last 8
    // bytes). The block keeps its place once made: the module binds it once.
    struct GpsWaypoint {
        std::string ident;
        double lat_deg, lon_deg, alt_m;
    };
    void SetGpsRoute(const std::vector<GpsWaypoint>& waypoints);
    // The block as the module left it; null when there is none of that name.
    const std::vector<unsigned char>* DataBlock(const std::string& name) const;

    // What the element-list services saw.
    std::map<std::string, int> element_list_calls;

private:
    friend struct ServiceThunks;
    struct TokenValue {
        bool is_int = false;
        double number = 0.0;
        uint32_t integer = 0;
        bool is_text = false;
        std::string text;
    };

    PanelServices services_{};
    std::map<uint32_t, TokenValue> tokens_;
    std::set<uint32_t> scenario_tokens_;
    uint32_t lookup_count_ = 0;
    std::map<std::string, ExpressionValue, std::less<>> expressions_;
    std::vector<NamedVariable> named_;
    std::vector<std::string> registration_calls_;
    std::vector<std::string> unregistration_calls_;
    std::vector<KeyEventRecord> key_events_;
    std::vector<std::pair<KeyEventHandler, void*>> key_handlers_;
    int key_event_depth_ = 0;
    std::set<uint32_t> visible_windows_;
    std::map<std::string, std::vector<unsigned char>> data_blocks_;
    std::vector<std::vector<unsigned char>> traffic_records_;  // what the traffic block points to
    std::vector<unsigned char> gps_records_;                   // what the GPS block points to

    void DeliverKeyEvent(uint32_t id, uint32_t value);
};

// The host whose services are answering; null when none.
SimHost* CurrentHost();

}  // namespace simhost

/*
 * Plays the simulator's side towards a gauge module: it fills a table of service functions and
 * answers them from values the scenario set beforehand. The table holds plain functions without a
 * context argument, so they reach the host through one shared pointer that the constructor sets; a
 * host must therefore exist before a service is called. Setters store tokens, expressions, named
 * variables and data blocks, and the services read them back, while calls made by the module are
 * recorded for later checks. Key events from either side end in the same delivery to the
 * registered handlers.
 */
#include "sim_host.h"

#include <cmath>
#include <cstring>

#include "float_trap.h"

namespace simhost {

namespace {
// The newest host constructed. Destroying it leaves null here, and an earlier host that still
// lives is not put back.
SimHost* current_host = nullptr;
constexpr int kMaxKeyEventNesting = 16;
}  // namespace

SimHost* CurrentHost() { return current_host; }

// The service table's plain functions, forwarding to the current host.
struct ServiceThunks {
    static SimHost& Host() { return *current_host; }

    static void lookup_var(TokenVar* var) {
        SimHost& host = Host();
        ++host.lookup_count_;
        auto it = host.tokens_.find(var->id);
        // Clearing the whole value first makes an unknown id read as zero and leaves no stale
        // bytes beside a 32-bit integer, which fills only part of the value.
        std::memset(&var->value, 0, sizeof var->value);
        if (it == host.tokens_.end()) return;
        if (it->second.is_text) {
            const char* text = it->second.text.c_str();
            static_assert(sizeof text <= sizeof var->value.bytes);
            // The pointer itself is copied into the value, not the characters. It points into the
            // stored token, so it holds only until that id is set again.
            std::memcpy(var->value.bytes, &text, sizeof text);
        } else if (it->second.is_int) {
            var->value.u32 = it->second.integer;
        } else {
            var->value.d = it->second.number;
        }
    }

    static int32_t execute_calculator_code(const char* code, double* out_double, int32_t* out_int,
                                           const char** out_text) {
        SimHost& host = Host();
        // The code is matched as exact text and never evaluated; null counts as the empty string.
        // With no match the result is 0 and the outputs keep what they held.
        auto it = host.expressions_.find(std::string_view(code ? code : ""));
        if (it == host.expressions_.end()) return 0;
        if (out_double) *out_double = it->second.number;
        if (out_int) *out_int = it->second.integer;
        if (out_text) *out_text = it->second.text.c_str();
        return 1;
    }

    static int32_t trigger_key_event(uint32_t id, uint32_t value) {
        SimHost& host = Host();
        // Recorded before delivery, so events that handlers raise in answer follow the one that
        // caused them. The true marks an event raised by the module; SendKeyEvent records false.
        host.key_events_.push_back({id, value, true});
        if (host.on_module_key_event) host.on_module_key_event(id, value);
        host.DeliverKeyEvent(id, value);
        return 1;
    }

    // An id is the variable's index in named_, so the first two names get 0 and 1. A name already
    // there, even one added by SetNamed, keeps its id and its value.
    static int32_t register_named_variable(const char* name) {
        SimHost& host = Host();
        host.registration_calls_.emplace_back(name);
        int32_t id = host.FindNamed(name);
        if (id < 0) {
            host.named_.push_back({name, 0.0, true});
            return static_cast<int32_t>(host.named_.size() - 1);
        }
        host.named_[id].registered = true;
        return id;
    }

    // Looks only, without registering: -1 for an unknown name, and a valid id for one that is
    // known but not registered.
    static int32_t check_named_variable(const char* name) { return Host().FindNamed(name); }

    static double get_named_variable_value(int32_t id) {
        SimHost& host = Host();
        if (id < 0 || static_cast<size_t>(id) >= host.named_.size()) return 0.0;
        return host.named_[id].value;
    }

    static void set_named_variable_value(int32_t id, double value) {
        SimHost& host = Host();
        if (id < 0 || static_cast<size_t>(id) >= host.named_.size()) return;
        host.named_[id].value = value;
        // Counts writes by the module, including those that store the same value again; SetNamed
        // does not count.
        ++host.named_[id].writes;
    }

    static void unregister_var_by_name(const char* name) {
        SimHost& host = Host();
        host.unregistration_calls_.emplace_back(name);
        const int32_t id = host.FindNamed(name);
        // Only the flag is cleared. Erasing the entry would shift the ids of all later variables.
        if (id >= 0) host.named_[id].registered = false;
    }

    static void initialize_var_by_name(TokenVar* var, const char* name) {
        SimHost& host = Host();
        auto it = host.data_blocks_.find(name);
        // An empty block is answered like a missing one, with a null pointer and size 0. Otherwise
        // the module gets a pointer into the host's own storage, not a copy.
        const bool found = it != host.data_blocks_.end() && !it->second.empty();
        var->var_ptr = found ? it->second.data() : nullptr;
        // The block's size, so that a reader can keep within it.
        var->value.u32 = found ? static_cast<uint32_t>(it->second.size()) : 0;
    }

    static void register_key_event_handler(KeyEventHandler handler, void* user_value) {
        Host().key_handlers_.emplace_back(handler, user_value);
    }

    static void unregister_key_event_handler(KeyEventHandler handler, void* user_value) {
        auto& handlers = Host().key_handlers_;
        // Removes one match at most: a handler registered twice with the same user value needs two
        // removals.
        for (auto it = handlers.begin(); it != handlers.end(); ++it) {
            if (it->first == handler && it->second == user_value) {
                handlers.erase(it);
                return;
            }
        }
    }

    static int32_t panel_window_toggle(uint32_t ident) {
        SimHost& host = Host();
        host.SetWindowVisible(ident, !host.WindowVisible(ident));
        return 1;
    }

    static int32_t is_panel_window_visible_ident(uint32_t ident) {
        return Host().WindowVisible(ident) ? 1 : 0;
    }

    static int32_t CountElements(ElementHeader* head) {
        int32_t count = 0;
        // The chain ends at a null next_element or a null first entry in it; the cap ends the walk
        // on a chain that loops back on itself.
        for (ElementHeader* e = head; e && count < 100000; ++count) {
            e = e->next_element ? e->next_element[0] : nullptr;
        }
        return count;
    }

    static int32_t element_list_query(ElementHeader* head) {
        ++Host().element_list_calls["query"];
        return CountElements(head);
    }
    // Like the list functions below, this counts the call under its name, walks the chain and
    // drops the length; only the query returns it.
    static void element_list_install(ElementHeader* head, uint32_t) {
        ++Host().element_list_calls["install"];
        CountElements(head);
    }
    static void element_list_initialize(ElementHeader* head) {
        ++Host().element_list_calls["initialize"];
        CountElements(head);
    }
    static void element_list_update(ElementHeader* head) {
        ++Host().element_list_calls["update"];
        CountElements(head);
    }
    static void element_list_generate(ElementHeader* head, uint32_t) {
        ++Host().element_list_calls["generate"];
        CountElements(head);
    }
    static void element_list_draw(ElementHeader* head) {
        ++Host().element_list_calls["draw"];
        CountElements(head);
    }
    static void element_list_kill(ElementHeader* head) {
        ++Host().element_list_calls["kill"];
        CountElements(head);
    }
};

SimHost::SimHost() {
    services_.version = 1;
    services_.lookup_var = ServiceThunks::lookup_var;
    services_.execute_calculator_code = ServiceThunks::execute_calculator_code;
    services_.trigger_key_event = ServiceThunks::trigger_key_event;
    services_.register_named_variable = ServiceThunks::register_named_variable;
    services_.check_named_variable = ServiceThunks::check_named_variable;
    services_.get_named_variable_value = ServiceThunks::get_named_variable_value;
    services_.set_named_variable_value = ServiceThunks::set_named_variable_value;
    services_.unregister_var_by_name = ServiceThunks::unregister_var_by_name;
    services_.initialize_var_by_name = ServiceThunks::initialize_var_by_name;
    services_.register_key_event_handler = ServiceThunks::register_key_event_handler;
    services_.unregister_key_event_handler = ServiceThunks::unregister_key_event_handler;
    services_.panel_window_toggle = ServiceThunks::panel_window_toggle;
    services_.is_panel_window_visible_ident = ServiceThunks::is_panel_window_visible_ident;
    services_.element_list_query = ServiceThunks::element_list_query;
    services_.element_list_install = ServiceThunks::element_list_install;
    services_.element_list_initialize = ServiceThunks::element_list_initialize;
    services_.element_list_update = ServiceThunks::element_list_update;
    services_.element_list_generate = ServiceThunks::element_list_generate;
    services_.element_list_draw = ServiceThunks::element_list_draw;
    services_.element_list_kill = ServiceThunks::element_list_kill;
    current_host = this;
}

SimHost::~SimHost() {
    // Destroying an older host must not detach a newer one that has taken over.
    if (current_host == this) current_host = nullptr;
}

// Each setter replaces the whole token, so an id holds one kind at a time, and the last call
// decides which form lookup_var hands out.
void SimHost::SetToken(uint32_t id, double value) { tokens_[id] = {false, value, 0, false, {}}; }
void SimHost::SetTokenInt(uint32_t id, uint32_t value) {
    tokens_[id] = {true, 0.0, value, false, {}};
}
void SimHost::SetTokenText(uint32_t id, const std::string& text) {
    tokens_[id] = {false, 0.0, 0, true, text};
}

double SimHost::Token(uint32_t id) const {
    auto it = tokens_.find(id);
    if (it == tokens_.end()) return 0.0;
    // A text token reads as 0.0, the number SetTokenText stores with it.
    return it->second.is_int ? static_cast<double>(it->second.integer) : it->second.number;
}

void SimHost::SetExpression(const std::string& code, const ExpressionValue& value) {
    expressions_[code] = value;
}

void SimHost::ClearExpression(const std::string& code) { expressions_.erase(code); }

int32_t SimHost::FindNamed(std::string_view name) const {
    for (size_t i = 0; i < named_.size(); ++i) {
        if (named_[i].name == name) return static_cast<int32_t>(i);
    }
    return -1;
}

double SimHost::Named(const std::string& name) const {
    const int32_t id = FindNamed(name);
    return id < 0 ? 0.0 : named_[id].value;
}

void SimHost::SetNamed(const std::string& name, double value) {
    int32_t id = FindNamed(name);
    if (id < 0) {
        // Added as unregistered, so the scenario can give a value before the module registers the
        // name, without it showing in RegisteredNames.
        named_.push_back({name, value, false});
    } else {
        named_[id].value = value;
    }
}

int SimHost::NamedWrites(std::string_view name) const {
    const int32_t id = FindNamed(name);
    return id < 0 ? 0 : named_[id].writes;
}

void SimHost::ClearNamedWrites() {
    for (auto& v : named_) v.writes = 0;
}

std::vector<std::string> SimHost::RegisteredNames() const {
    std::vector<std::string> names;
    for (const auto& v : named_) {
        if (v.registered) names.push_back(v.name);
    }
    return names;
}

void SimHost::SendKeyEvent(uint32_t id, uint32_t value) {
    key_events_.push_back({id, value, false});
    DeliverKeyEvent(id, value);
}

void SimHost::DeliverKeyEvent(uint32_t id, uint32_t value) {
    // A handler that answers an event with another event reaches the handlers again, as in the
    // simulator; a runaway echo stops at a fixed depth.
    if (key_event_depth_ >= kMaxKeyEventNesting) return;
    // With 16 deliveries already under way the next one returns before this point: its event stays
    // recorded but reaches no handler.
    ++key_event_depth_;
    // Iterates over a copy, because a handler may register or unregister handlers while it runs.
    // One added meanwhile waits for the next event; one removed is still called in this round.
    const auto handlers = key_handlers_;
    for (const auto& entry : handlers) {
        const auto call = [&] { entry.first(id, value, entry.second); };
        // A false result ends the round for the remaining handlers, and the depth is still lowered
        // below.
        if (!ModuleCall(nullptr, "key-event handler", call, id)) break;
    }
    --key_event_depth_;
}

void SimHost::SetWindowVisible(uint32_t ident, bool visible) {
    if (visible) {
        visible_windows_.insert(ident);
    } else {
        visible_windows_.erase(ident);
    }
}

void SimHost::SetDataBlock(const std::string& name, std::vector<unsigned char> bytes) {
    // The old storage goes away, so a pointer obtained earlier through initialize_var_by_name has
    // to be fetched again.
    data_blocks_[name] = std::move(bytes);
}

void SimHost::SetTrafficBlock(const std::string& name, uint32_t stamp,
                              const std::vector<TrafficEntry>& entries) {
    // The records live in the host and the block only points at them, so just the block set last
    // has valid entries.
    traffic_records_.clear();
    // The count is stored in a single byte: 300 entries are cut to the first 255.
    const size_t count = entries.size() < 255 ? entries.size() : 255;
    std::vector<unsigned char> block(52 + count * sizeof(void*), 0);
    std::memcpy(block.data(), &stamp, 4);
    block[48] = static_cast<unsigned char>(count);
    traffic_records_.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const TrafficEntry& e = entries[i];
        std::vector<unsigned char> record(20, 0);
        const float alt = static_cast<float>(e.rel_alt_ft);
        // Trend takes bits 16 to 19 and threat bits 20 to 23: trend 1 with threat 2 gives
        // 0x210000.
        const uint32_t flags = (static_cast<uint32_t>(e.trend) & 0xF) << 16 |
                               (static_cast<uint32_t>(e.threat) & 0xF) << 20;
        const float range = static_cast<float>(e.range_nm);
        // Degrees become radians, so 90 is stored as about 1.5708.
        const float bearing = static_cast<float>(e.bearing_deg * 3.14159265358979323846 / 180.0);
        std::memcpy(&record[0], &alt, 4);
        std::memcpy(&record[4], &flags, 4);
        record[8] = e.in_use != 0 ? 1 : 0;
        std::memcpy(&record[12], &range, 4);
        std::memcpy(&record[16], &bearing, 4);
        traffic_records_.push_back(std::move(record));
        const unsigned char* at = traffic_records_.back().data();
        // Pointers start at offset 52; with 8-byte pointers entry 2 lies at 68. Copying bytes
        // avoids an unaligned write.
        std::memcpy(&block[52 + i * sizeof(void*)], &at, sizeof(void*));
    }
    data_blocks_[name] = std::move(block);
}

void SimHost::SetGpsRoute(const std::vector<GpsWaypoint>& waypoints) {
    constexpr size_t kBlockSize = 172 + sizeof(void*);
    constexpr size_t kRecordSize = 64;
    gps_records_.assign(waypoints.size() * kRecordSize, 0);
    for (size_t i = 0; i < waypoints.size(); ++i) {
        unsigned char* record = gps_records_.data() + i * kRecordSize;
        const GpsWaypoint& w = waypoints[i];
        // Latitude is scaled so that 90 degrees is 10001750; 45 gives 5000875.
        const int32_t lat = static_cast<int32_t>(std::llround(w.lat_deg * 10001750.0 / 90.0));
        // A full circle is 2^64, so 90 degrees east becomes 2^62 and 90 west its negative.
        const int64_t lon =
            static_cast<int64_t>(std::llroundl(w.lon_deg / 360.0L * 18446744073709551616.0L));
        std::memcpy(record + 12, &lat, sizeof lat);
        std::memcpy(record + 16, &lon, sizeof lon);
        std::memcpy(record + 48, &w.alt_m, sizeof w.alt_m);
        // An ident shorter than 8 characters is padded by the zeros already there; one of 8 or
        // more fills the field without a terminator.
        std::memcpy(record + 56, w.ident.data(), w.ident.size() < 8 ? w.ident.size() : 8);
    }
    std::vector<unsigned char>& block = data_blocks_["FS2002 GPS DATA"];
    // A block that is large enough keeps its other bytes and its address; a smaller one is
    // replaced by zeros.
    if (block.size() < kBlockSize) block.assign(kBlockSize, 0);
    const uint32_t size = static_cast<uint32_t>(kBlockSize);
    const uint32_t count = static_cast<uint32_t>(waypoints.size());
    const unsigned char* records = gps_records_.empty() ? nullptr : gps_records_.data();
    std::memcpy(block.data(), &size, sizeof size);
    std::memcpy(block.data() + 168, &count, sizeof count);
    // Written on every call, since refilling gps_records_ may move it. An empty route stores null
    // beside a count of 0.
    std::memcpy(block.data() + 172, &records, sizeof records);
}

const std::vector<unsigned char>* SimHost::DataBlock(const std::string& name) const {
    auto it = data_blocks_.find(name);
    // Null means the name was never set; a block set empty is returned as an empty vector.
    return it == data_blocks_.end() ? nullptr : &it->second;
}

}  // namespace simhost

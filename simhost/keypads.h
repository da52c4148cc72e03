// The legends of the navigation computers' keys, so that a scenario can press a key by what the
// bezel shows. The module's mouse rectangles carry no legends: these tables repeat each key's
// rectangle (gauge pixels) as the gauge lays it out. A gauge's table is added to the list in
// keypads.cpp.
#pragma once

#include <cstddef>
#include <string>

namespace simhost {

struct KeyLegend {
    const char* legend;
    int x, y, width, height;  // the key's rectangle, gauge pixels
};

struct Keypad {
    const char* gauge;
    const KeyLegend* keys;
    size_t key_count;
};

// The key of that legend on that gauge; null when the gauge has no table or no such key.
const KeyLegend* FindKeyLegend(const std::string& gauge, const std::string& legend);
// The keypad tables, for listing them.
const Keypad* Keypads(size_t* count);
// Why `press GAUGE KEY` finds no key, for the scenario's error: the gauge's keys, or the gauges
// that have keys.
std::string NoKeyLegendReason(const std::string& gauge, const std::string& legend);

}  // namespace simhost

// Every image a systems gauge's element list names is among the generated bitmaps, and the panels'
// images have the sizes their panels give them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/gauge_declarations.h"

namespace zvtest {
namespace {

struct Size {
    int width;
    int height;
    bool operator==(const Size&) const = default;
};

// Reads triples of id, width and height from bitmaps/bitmaps.txt beside the module file. Reading
// stops at the first entry that does not parse, an id listed twice keeps its last size, and a file
// that does not open gives an empty map.
std::map<uint32_t, Size> GeneratedBitmaps() {
    std::string folder = ZV_MODULE_FILE;
    // A path without a slash stays whole, because substr then takes everything up to npos.
    folder = folder.substr(0, folder.find_last_of('/'));
    std::ifstream listing(folder + "/bitmaps/bitmaps.txt");
    std::map<uint32_t, Size> sizes;
    uint32_t id = 0;
    Size size{};
    while (listing >> id >> size.width >> size.height) sizes[id] = size;
    return sizes;
}

struct Gauge {
    const char* name;
    GaugeHeader* header;
};
// The gauges of the aircraft systems (subsystem 7).
std::vector<Gauge> SystemsGauges() {
    std::vector<Gauge> gauges;
    // A header that the gauge list names more than once is kept the first time only, so its images
    // are not checked twice.
    std::set<GaugeHeader*> seen;
    auto add = [&](const char* name, GaugeHeader* header, const char* owner) {
        if (std::string(owner) == "systems" && seen.insert(header).second)
            gauges.push_back({name, header});
    };
// Each entry of the included list expands to one call of add, with the owner turned into text for
// the comparison with "systems". Repeat entries expand to nothing.
#define ZV_GAUGE(name, callback, size, owner) add(#name, &name##_gauge, #owner);
#define ZV_GAUGE_NO_CALLBACK(name, size, owner) add(#name, &name##_gauge, #owner);
#define ZV_GAUGE_REPEAT(name)
#include "frame/gauge_list.inc"
#undef ZV_GAUGE
#undef ZV_GAUGE_NO_CALLBACK
#undef ZV_GAUGE_REPEAT
    return gauges;
}

// Walks depth first, a parent before its children; next_element is an array of pointers that ends
// with a null. The depth limit ends the recursion if a chain leads back to itself.
void Collect(ElementHeader* element, std::vector<ElementHeader*>& out, int depth = 0) {
    if (!element || depth > 1000) return;
    out.push_back(element);
    if (!element->next_element) return;
    for (int i = 0; element->next_element[i]; ++i)
        Collect(element->next_element[i], out, depth + 1);
}

TEST(PanelBitmaps, EveryImageOfTheSystemsGaugesIsGenerated) {
    const std::map<uint32_t, Size> bitmaps = GeneratedBitmaps();
    // Stops here when the listing was not read; otherwise every image below would be reported as a
    // failure of its own.
    ASSERT_FALSE(bitmaps.empty());
    for (const Gauge& gauge : SystemsGauges()) {
        if (!gauge.header->elements) continue;
        std::vector<ElementHeader*> elements;
        for (int i = 0; gauge.header->elements[i]; ++i)
            Collect(gauge.header->elements[i], elements);
        for (ElementHeader* e : elements) {
            // A gauge not yet laid out names no image (0); strings have none.
            if (e->resource_id == 0 || e->resource_id == kNoBitmap) continue;
            const auto found = bitmaps.find(e->resource_id);
            // EXPECT rather than ASSERT, so one run names every missing image with its gauge.
            EXPECT_NE(found, bitmaps.end()) << gauge.name << " image " << e->resource_id;
        }
    }
}

// Width and height are compared in order: 1332 must be {17, 2} and 1336 {2, 17}, so a picture
// turned on its side fails.
TEST(PanelBitmaps, PanelImagesHaveTheirPanelsSizes) {
    const std::map<uint32_t, Size> bitmaps = GeneratedBitmaps();
    const std::pair<uint32_t, Size> sizes[] = {
        {12592, {1375, 843}}, {12608, {1375, 843}}, {1304, {1375, 672}}, {1302, {1375, 843}},
        {14144, {42, 63}},    {14160, {42, 63}},    {14176, {42, 63}},   {12640, {30, 30}},
        {12944, {30, 30}},    {13568, {61, 61}},    {13616, {61, 61}},   {17920, {43, 19}},
        {14704, {35, 9}},     {628, {29, 17}},      {1332, {17, 2}},     {1336, {2, 17}},
        {1348, {15, 3}},      {1334, {23, 4}},      {1350, {49, 28}},    {14208, {50, 53}},
        {616, {33, 35}},      {626, {35, 90}},      {12624, {32, 27}},   {580, {59, 59}},
        {14688, {464, 19}},   {13664, {65, 62}},    {14096, {65, 62}},   {22416, {1071, 987}},
        {1330, {1071, 987}},  {612, {61, 63}},      {642, {62, 62}},     {24832, {27, 55}},
        {22928, {27, 55}},    {4480, {175, 128}},   {22816, {110, 55}},  {22832, {104, 36}},
        {22848, {150, 32}},   {22784, {547, 244}},  {22864, {550, 842}}, {1396, {550, 842}},
        {22880, {64, 36}},    {22896, {109, 109}},  {22912, {121, 152}}, {24922, {42, 42}},
        {608, {63, 63}},
    };
    for (const auto& [id, size] : sizes) {
        const auto found = bitmaps.find(id);
        // Must end the test on a missing id, since the next line reads through the iterator.
        ASSERT_NE(found, bitmaps.end()) << id;
        EXPECT_EQ(found->second, size) << id;
    }
    // Named by the lower panel without a picture of its own: generated, and all transparent.
    EXPECT_NE(bitmaps.find(14192), bitmaps.end());
}

}  // namespace
}  // namespace zvtest

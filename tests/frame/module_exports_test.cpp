// The module as a simulator sees it: loaded through its exports, before any gauge runs.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "module_image.h"
#include "platform/gfx.h"
#include "platform/gfx_record.h"

namespace {

// Loads the built module and compares the records it exports with fixed expectations: the linkage
// record, the gauge headers, the import table and the access table for the drawing layer. The
// fixture loads the module before each test and unloads it afterwards, and the tests reach
// everything through the pointers in image_. The expected gauge table is matched to the exported
// one by index, so its order matters as much as its contents. No gauge callback or standard
// routine is called here; their pointers are only compared.
struct ExpectedGauge {
    // Names are not unique: "CLOCK" stands at index 9 and again at index 27.
    const char* name;
    // False is a requirement too: the header's callback must then be null, as for
    // "STBY_ALTIMETER".
    bool has_callback;
    uint32_t size;
};

// The gauge table in Linkage order.
const ExpectedGauge kExpectedGauges[] = {{"SERVER", true, 313},
                                         {"EADI", true, 312},
                                         {"EHSI", true, 312},
                                         {"GNSXLS", true, 312},
                                         {"GNLU", true, 312},
                                         {"ALTIMETER", true, 312},
                                         {"STBY_ALTIMETER", false, 312},
                                         {"L_AILERON", false, 313},
                                         {"R_AILERON", false, 313},
                                         {"CLOCK", true, 313},
                                         {"ENG_OIL", true, 313},
                                         {"FLAPS", false, 313},
                                         {"BRAKE_PRESS", true, 313},
                                         {"STBY_ATTITUDE", false, 313},
                                         {"ALT_WINDOW", false, 313},
                                         {"VS_WINDOW", false, 313},
                                         {"SPD_WINDOW", false, 313},
                                         {"HDG_WINDOW", false, 313},
                                         {"NAV1_BUTTON", true, 339},
                                         {"NAV2_BUTTON", true, 339},
                                         {"NAV3_BUTTON", true, 339},
                                         {"VS_BUTTON", true, 339},
                                         {"SPD_BUTTON", true, 340},
                                         {"HDG_BUTTON", true, 341},
                                         {"APP_BUTTON", true, 342},
                                         {"ALT_BUTTON", true, 343},
                                         {"AT_ARM", true, 343},
                                         {"CLOCK", true, 313},
                                         {"PRESS_DIFF", false, 313},
                                         {"APU_EGT", false, 313},
                                         {"APU_RPM", false, 313},
                                         {"THROTTLE", true, 313},
                                         {"RADIO", true, 313},
                                         {"EFIS_CTRL", true, 313},
                                         {"COMM1", false, 313},
                                         {"ANNUNCIATOR", true, 313},
                                         {"CSP", true, 313},
                                         {"HYD_PRESS", true, 313},
                                         {"HYD_QTY", true, 313},
                                         {"DUCT_TEMP", true, 313},
                                         {"CABIN_TEMP", false, 313},
                                         {"FUEL", true, 313},
                                         {"FUEL_TEMP", false, 313},
                                         {"TR_AMPS", true, 313},
                                         {"BATT_AMPS", false, 313},
                                         {"HZ", false, 313},
                                         {"VAC", false, 313},
                                         {"VDC", false, 313},
                                         {"AC_AMPS", true, 313},
                                         {"QUAD", true, 313},
                                         {"PRESZTN", false, 313},
                                         {"ATTN", true, 312},
                                         {"CRS1_KNOB", true, 339},
                                         {"CRS2_KNOB", true, 339},
                                         {"HDG_KNOB", true, 339},
                                         {"ALT_KNOB", false, 339},
                                         {"SPD_KNOB", true, 340},
                                         {"IAS_MACH_TOGGLE", false, 340},
                                         {"AP_BAR", true, 339},
                                         {"FD_SWITCH", true, 343},
                                         {"LNAV_BUTTON", true, 341},
                                         {"VNAV_BUTTON", true, 341},
                                         {"LVLCH_BUTTON", true, 340},
                                         {"VS_KNOB", true, 339},
                                         {"BRAKE_TEMP", true, 313},
                                         {"COMM1_WINDOW", false, 313},
                                         {"COMM1_STBY_WINDOW", false, 313},
                                         {"COMM2_WINDOW", false, 313},
                                         {"COMM2_STBY_WINDOW", false, 313},
                                         {"ADF1_WINDOW", true, 313},
                                         {"ADF2_WINDOW", false, 313},
                                         {"XPNDR_WINDOW", false, 313},
                                         {"AUDIO", true, 313},
                                         {"TRP", true, 313},
                                         {"CRS1_WINDOW", false, 313},
                                         {"CRS2_WINDOW", false, 313},
                                         {"NAVRAD1_WINDOW", false, 313},
                                         {"NAVRAD2_WINDOW", false, 313},
                                         {"ATTITUDE", false, 313},
                                         {"OVHD_LOWER", true, 313},
                                         {"OVHD_UPPER", true, 313},
                                         {"UTIL", true, 312},
                                         {"PAST", true, 312},
                                         {"VSI_TCAS", true, 313},
                                         {"EICAS", true, 313},
                                         {"RDMI", true, 313},
                                         {"AVRO_STBY_ATTITUDE", true, 313},
                                         {"FLTANNUNS", true, 312},
                                         {"FLTANNUNS_TEST", true, 312},
                                         {"STALLIDENT", true, 312},
                                         {"GEARLIGHTS", true, 312},
                                         {"GEARLEVER", true, 312},
                                         {"GLARESHIELD_ANNUNS", true, 312},
                                         {"FGC_ADVISE", true, 312},
                                         {"STATUS_ANNUNS", true, 312},
                                         {"N1SET1", true, 312},
                                         {"N1SET2", true, 312},
                                         {"N1SET3", true, 312},
                                         {"N1SET4", true, 312},
                                         {"LANDFLAPP_SAPP", true, 312},
                                         {"LIGHTING_PANEL", true, 312},
                                         {"OAT", false, 313},
                                         {"DHSET", false, 312},
                                         {"ZVGP_BUTTON", true, 339},
                                         {"VORLOC_BUTTON", true, 339},
                                         {"MA_LIGHT", true, 312},
                                         {"AT_LIGHT", true, 312},
                                         {"TOGA_BUTTON", false, 340}};

// gtest builds a new fixture object for each test, so each test does its own load and unload and
// starts with a fresh image_.
class ModuleExports : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A failed assertion here skips the test body, so no test reads an image that did not
        // load, and the loader's error text goes into the failure message. TearDown still runs in
        // that case, so UnloadModule is also handed an image whose load failed.
        ASSERT_TRUE(simhost::LoadModule(ZV_MODULE_FILE, &image_, &error)) << error;
    }
    void TearDown() override { simhost::UnloadModule(&image_); }
    // The linkage, import table and drawing access pointers in here lead to the module's own data,
    // so they must not be used after UnloadModule.
    simhost::ModuleImage image_;
};

TEST_F(ModuleExports, LinkageRecord) {
    const LinkageRecord& linkage = *image_.linkage;
    EXPECT_EQ(linkage.module_id, 0x13u);
    EXPECT_NE(linkage.module_init, nullptr);
    EXPECT_NE(linkage.module_deinit, nullptr);
    EXPECT_EQ(linkage.flags, 0u);
    EXPECT_EQ(linkage.module_priority, 0u);
    EXPECT_EQ(linkage.version, 0x900u);
    // The table has 108 entries, 0 to 107, and a null pointer at index 108 closes it. Adding or
    // removing a gauge means changing this bound, the terminator index, the expected table, and
    // the count, loop and distinct names in the next test.
    for (int i = 0; i < 108; ++i) EXPECT_NE(linkage.gauges[i], nullptr) << "entry " << i;
    EXPECT_EQ(linkage.gauges[108], nullptr);
}

TEST_F(ModuleExports, GaugeHeadersInTableOrder) {
    // This has to be fatal: the loop below indexes both tables up to 107, and a shorter expected
    // table would be read past its end.
    ASSERT_EQ(sizeof kExpectedGauges / sizeof kExpectedGauges[0], 108u);
    // The first header serves as the reference for the routine pointers. The test asks only that
    // all headers agree, not which functions they name.
    const GaugeHeader* first = image_.linkage->gauges[0];
    std::set<std::string> distinct;
    for (int i = 0; i < 108; ++i) {
        const GaugeHeader* h = image_.linkage->gauges[i];
        const ExpectedGauge& want = kExpectedGauges[i];
        // The names alone would not tell the two CLOCK rows apart, so the trace carries the index
        // as well, for example "entry 27 CLOCK".
        SCOPED_TRACE(std::string("entry ") + std::to_string(i) + " " + want.name);
        EXPECT_EQ(h->version, 800u);
        EXPECT_STREQ(h->name, want.name);
        EXPECT_EQ(h->size, want.size);
        // Both sides are reduced to a bool, so a callback that appears where none is expected
        // fails just like one that is absent.
        EXPECT_EQ(h->callback != nullptr, want.has_callback);
        // The next line reads elements[0], so a null list has to stop the test here instead of
        // crashing it.
        ASSERT_NE(h->elements, nullptr);
        EXPECT_NE(h->elements[0], nullptr);
        EXPECT_NE(h->mouse_rects, nullptr);
        // The seven standard routines are the same in every header.
        EXPECT_EQ(h->query_routine, first->query_routine);
        EXPECT_EQ(h->install_routine, first->install_routine);
        EXPECT_EQ(h->initialize_routine, first->initialize_routine);
        EXPECT_EQ(h->update_routine, first->update_routine);
        EXPECT_EQ(h->generate_routine, first->generate_routine);
        EXPECT_EQ(h->draw_routine, first->draw_routine);
        EXPECT_EQ(h->kill_routine, first->kill_routine);
        EXPECT_EQ(h->parameters, nullptr);
        distinct.insert(h->name);
    }
    // 108 entries give 107 names because CLOCK is listed twice; any other repeated name would
    // lower the count further.
    EXPECT_EQ(distinct.size(), 107u);
    // Both CLOCK entries point to one and the same header, not to two equal ones, so a change made
    // through one entry is seen through the other.
    EXPECT_EQ(image_.linkage->gauges[9], image_.linkage->gauges[27]);
}

// The first gauge has a single element with no image resource and no successor, and a mouse list
// with no function in it. Its header must still have valid lists, because the test over all gauges
// requires them of every entry.
TEST_F(ModuleExports, ServerGaugeShowsNothingAndTakesNoClicks) {
    const GaugeHeader* server = image_.linkage->gauges[0];
    // Fatal, because all the checks below describe this one gauge and would mean nothing if
    // another stood first in the table.
    ASSERT_STREQ(server->name, "SERVER");
    const ElementHeader* element = server->elements[0];
    EXPECT_EQ(element->kind, kElementStaticImage);
    EXPECT_EQ(element->resource_id, 0u);
    EXPECT_EQ(element->next_element, nullptr);
    // The element points back to its header, so the link between the two has to hold in both
    // directions.
    EXPECT_EQ(element->gauge, server);
    // The element list ends with a null pointer, so this shows that the gauge has exactly one head
    // element.
    EXPECT_EQ(server->elements[1], nullptr);
    const MouseRect* rects = server->mouse_rects;
    EXPECT_EQ(rects[0].kind, kMouseRectParent);
    EXPECT_EQ(rects[0].mouse_function, nullptr);
    // The mouse list ends with an entry of its own kind, not with a null pointer; here it follows
    // straight after the parent entry.
    EXPECT_EQ(rects[1].kind, kMouseRectEnd);
}

// A host that loaded the module reads the module's own count of live drawing objects (a long
// run watches it), not the count of its own copy of the drawing layer.
TEST_F(ModuleExports, LiveDrawingObjectsAreTheModulesOwn) {
    const gfx::DrawnStringAccess* access = image_.drawn_strings;
    ASSERT_NE(access, nullptr);
    ASSERT_NE(access->live_objects, nullptr);
    // Both counts are taken as starting values and only differences are checked, so objects that
    // already exist on either side do not disturb the test.
    const int32_t module_before = access->live_objects();
    const int32_t own_before = gfx::LiveObjectCount();
    gfx::Pen* pen = nullptr;
    // The pen is created through the test program's own copy of the drawing layer. Its count must
    // rise by one while the module's stays the same; if both rose, the two would be sharing one
    // counter.
    ASSERT_EQ(gfx::CreatePen1(0xFFFFFFFFu, 1.0f, &pen), gfx::kOk);
    EXPECT_EQ(gfx::LiveObjectCount(), own_before + 1);
    EXPECT_EQ(access->live_objects(), module_before);
    // The count checks above are not fatal, so the pen is deleted even when one of them fails.
    gfx::DeletePen(pen);
}

// The module presets the entry's id, 0x0F, and leaves the pointer null for the host to fill in. An
// entry with id 0 and a null pointer closes the table, so both of its fields are checked as well.
TEST_F(ModuleExports, ImportTableIsEmptyUntilTheHostWritesIt) {
    const ImportTableRecord& imports = *image_.import_table;
    EXPECT_EQ(imports.panel_services_entry.id, 0x0Fu);
    EXPECT_EQ(imports.panel_services_entry.pointer, nullptr);
    EXPECT_EQ(imports.end.id, 0u);
    EXPECT_EQ(imports.end.pointer, nullptr);
}

}  // namespace

// Reading an instrument gauge's elements as the host does: each element found by its index in
// the gauge's own list, its value callbacks called with the element.
#pragma once

#include <string>

#include "frame/gauge_declarations.h"
#include "frame/module_entry.h"
#include "systems/panel_pattern.h"
#include "systems_fixture.h"

namespace zvtest {

class InstrumentTest : public SystemsTest {
protected:
    static ElementHeader* Element(GaugeHeader& gauge, int n) {
        ElementHeader* e = GetNthElement(panel::Head(&gauge), n);
        EXPECT_NE(e, nullptr) << gauge.name << " " << n;
        return e;
    }
    // A needle's or moving image's value, or an x slider's.
    static double Value(GaugeHeader& gauge, int n) {
        ElementHeader* e = Element(gauge, n);
        if (!e || !e->callback) {
            ADD_FAILURE() << gauge.name << " element " << n << " has no value";
            return -12345.0;
        }
        return e->callback(e);
    }
    static double SliderX(GaugeHeader& gauge, int n) {
        EXPECT_EQ(Element(gauge, n)->kind, kElementSlider);
        return Value(gauge, n);
    }
    static double SliderY(GaugeHeader& gauge, int n) {
        ElementHeader* e = Element(gauge, n);
        EXPECT_EQ(e->kind, kElementSlider);
        return reinterpret_cast<SliderElement*>(e)->callback_y(e);
    }
    static double SpriteY(GaugeHeader& gauge, int n) {
        ElementHeader* e = Element(gauge, n);
        EXPECT_EQ(e->kind, kElementSprite);
        return reinterpret_cast<SpriteElement*>(e)->callback_y(e);
    }
    static double SpriteAngle(GaugeHeader& gauge, int n) {
        ElementHeader* e = Element(gauge, n);
        EXPECT_EQ(e->kind, kElementSprite);
        return reinterpret_cast<SpriteElement*>(e)->callback_angle(e);
    }
    // A string's text after its callback wrote it; the buffer always ends within its size.
    static std::string Text(GaugeHeader& gauge, int n) {
        ElementHeader* e = Element(gauge, n);
        EXPECT_EQ(e->kind, kElementString);
        auto* s = reinterpret_cast<StringElement*>(e);
        s->header.callback(e);
        const std::string text(s->text);
        EXPECT_LE(text.size(), s->char_count);
        return text;
    }
    static bool Shown(GaugeHeader& gauge, int n) {
        ElementHeader* e = Element(gauge, n);
        return e && (e->image_flags & kImageHidden) == 0;
    }
};

}  // namespace zvtest

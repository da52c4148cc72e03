/*
 * Writes the texts of string elements and applies an update's visibility choices along an element
 * chain.
 */
#include "systems/panel_chain.h"

#include <cstdio>

namespace panel {

namespace {
// The kind is checked before the cast because a mixed chain also holds elements without a text
// buffer.
char* TextBuffer(ElementHeader* element) {
    if (!element || element->kind != kElementString) return nullptr;
    return reinterpret_cast<StringElement*>(element)->text;
}
}  // namespace

double WriteText(ElementHeader* element, const char* format, ...) {
    char* text = TextBuffer(element);
    if (!text) return 0.0;
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, kTextCapacity, format, args);
    va_end(args);
    return 0.0;
}

double ClearText(ElementHeader* element) {
    if (char* text = TextBuffer(element)) text[0] = '\0';
    return 0.0;
}

void ApplyVisibility(ElementHeader* head, const Visibility* wanted, int count) {
    ElementHeader* element = head;
    for (int n = 0; element && n < count; ++n) {
        // kKeep matches neither branch, so the flags stay untouched.
        if (wanted[n] == kShow)
            element->image_flags &= ~kImageHidden;
        else if (wanted[n] == kHide)
            element->image_flags |= kImageHidden;
        // A null list marks the last element, which ends the walk even if `count` is larger.
        element = element->next_element ? element->next_element[0] : nullptr;
    }
}

}  // namespace panel

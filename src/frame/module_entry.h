// The module's entry points, module-wide state and the element visibility helpers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/gauge_api.h"
#include "platform/sound.h"
#include "platform/window.h"

constexpr size_t kRootFolderSize = 260;

extern char sim_root_folder[kRootFolderSize + 1];
// Fills sim_root_folder with the current directory while it is empty.
void FillRootFolder();
extern platform::WindowHandle sim_main_window;
extern platform::SoundDevice* direct_sound;
extern int32_t module_initialised;

void ModuleInit();
void ModuleDeinit();

// The host's service table as written into ImportTable; null while the host has not written it.
PanelServices* panel_services();

// The n-th element of a chain (the head is element 0), following the first entry of each
// element's next-element list; null when the chain ends first.
ElementHeader* GetNthElement(ElementHeader* head, int n);
void SetElementImageFlags(ElementHeader* head, int n, uint32_t flags);
void ClearElementImageFlags(ElementHeader* head, int n, uint32_t flags);

// Copies a NUL-terminated text into a fixed-size buffer, always terminated, never past its end.
template <size_t N>
void CopyString(const char* source, char (&destination)[N]) {
    static_assert(N > 0);
    size_t i = 0;
    if (source) {
        for (; i + 1 < N && source[i] != '\0'; ++i) destination[i] = source[i];
    }
    destination[i] = '\0';
}

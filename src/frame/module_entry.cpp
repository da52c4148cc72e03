/*
 * Sets up and releases the module-wide state, and walks element chains to switch image flags.
 * ModuleInit and ModuleDeinit are paired through module_initialised, so a repeated call of either
 * does not create or release the sound device twice.
 */
#include "frame/module_entry.h"

#include "frame/gauge_declarations.h"
#include "platform/fs.h"

char sim_root_folder[kRootFolderSize + 1] = "";
platform::WindowHandle sim_main_window = nullptr;
platform::SoundDevice* direct_sound = nullptr;
int32_t module_initialised = 0;

PanelServices* panel_services() {
    return static_cast<PanelServices*>(ImportTable.panel_services_entry.pointer);
}

void FillRootFolder() {
    if (sim_root_folder[0] == '\0') {
        CopyString(platform::CurrentDirectory().c_str(), sim_root_folder);
    }
}

void ModuleInit() {
    // Runs ahead of the guard, so a folder still empty is filled even on a repeated call.
    FillRootFolder();
    if (module_initialised != 0) return;
    sim_main_window = platform::FindWindowByClass("FS98MAIN");
    direct_sound = platform::CreateSoundDevice();
    // Needs the window looked up above, so the order matters.
    if (direct_sound) platform::SetSoundPriorityLevel(direct_sound, sim_main_window);
    module_initialised = 1;
}

void ModuleDeinit() {
    if (module_initialised == 0) return;
    if (direct_sound) {
        platform::ReleaseSoundDevice(direct_sound);
        direct_sound = nullptr;
    }
    module_initialised = 0;
}

ElementHeader* GetNthElement(ElementHeader* head, int n) {
    ElementHeader* element = head;
    for (int i = 0; element && i < n; ++i) {
        element = element->next_element ? element->next_element[0] : nullptr;
    }
    // A negative n skips the loop and would otherwise return the head.
    return n < 0 ? nullptr : element;
}

void SetElementImageFlags(ElementHeader* head, int n, uint32_t flags) {
    if (ElementHeader* element = GetNthElement(head, n)) element->image_flags |= flags;
}

void ClearElementImageFlags(ElementHeader* head, int n, uint32_t flags) {
    if (ElementHeader* element = GetNthElement(head, n)) element->image_flags &= ~flags;
}

// Loading the module through its exports, as a simulator does.
#pragma once

#include <string>

#include "navdb/active_route_access.h"
#include "platform/control_names.h"
#include "platform/gauge_api.h"
#include "platform/gfx_record.h"
#include "platform/sound.h"

namespace simhost {

struct ModuleImage {
    LinkageRecord* linkage = nullptr;
    ImportTableRecord* import_table = nullptr;
    void* library = nullptr;  // null for a module linked into this program
    std::string path;         // the module file, empty for a module linked into this program
    // The strings the module drew (a Linux module exports its record); null when not recorded.
    const gfx::DrawnStringAccess* drawn_strings = nullptr;
    // The recording sound device (a Linux module exports it); null when there is none.
    const platform::SoundRecordAccess* sound_record = nullptr;
    // The active route (a Linux module exports it); null when not exported.
    const ActiveRouteAccess* active_route = nullptr;
    // The names of the gauges' controls (a Linux module exports them); null when not exported.
    const ControlNameAccess* control_names = nullptr;
};

// Loads the module file and finds its two exports; on failure returns false and says why.
bool LoadModule(const std::string& path, ModuleImage* image, std::string* error);
void UnloadModule(ModuleImage* image);

}  // namespace simhost

/*
 * Opens a module file with the platform's loader and looks up the records it exports, and closes
 * it again. The linkage and import tables are required, while the other records are looked up only
 * outside Windows and may be absent. The image owns the library handle, so its pointers are valid
 * only until UnloadModule.
 */
#include "module_image.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace simhost {

bool LoadModule(const std::string& path, ModuleImage* image, std::string* error) {
    *image = ModuleImage{};
#if defined(_WIN32)
    HMODULE library = LoadLibraryA(path.c_str());
    if (!library) {
        *error = "cannot load " + path + " (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    auto* linkage = reinterpret_cast<LinkageRecord*>(GetProcAddress(library, kLinkageSymbol));
    auto* imports =
        reinterpret_cast<ImportTableRecord*>(GetProcAddress(library, kImportTableSymbol));
#else
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        *error = "cannot load " + path + ": " + (why ? why : "unknown error");
        return false;
    }
    auto* linkage = static_cast<LinkageRecord*>(dlsym(library, kLinkageSymbol));
    auto* imports = static_cast<ImportTableRecord*>(dlsym(library, kImportTableSymbol));
#endif
    // Stored before the exports are checked, so that UnloadModule can close the library when one
    // is missing.
    image->library = reinterpret_cast<void*>(library);
    if (!linkage || !imports) {
        *error = path + " does not export Linkage and ImportTable";
        UnloadModule(image);
        return false;
    }
    image->linkage = linkage;
    image->import_table = imports;
    image->path = path;
#if !defined(_WIN32)
    // These lookups may fail without failing the load: a null pointer tells the users of the image
    // that the module doesn't export that record.
    image->drawn_strings =
        static_cast<const gfx::DrawnStringAccess*>(dlsym(library, gfx::kDrawnStringAccessSymbol));
    image->sound_record = static_cast<const platform::SoundRecordAccess*>(
        dlsym(library, platform::kSoundRecordAccessSymbol));
    image->active_route =
        static_cast<const ActiveRouteAccess*>(dlsym(library, kActiveRouteAccessSymbol));
    image->control_names =
        static_cast<const ControlNameAccess*>(dlsym(library, kControlNameAccessSymbol));
#endif
    return true;
}

// Resetting the image makes a second call harmless, and an image without a library is only
// cleared.
void UnloadModule(ModuleImage* image) {
    if (image->library) {
#if defined(_WIN32)
        FreeLibrary(reinterpret_cast<HMODULE>(image->library));
#else
        dlclose(image->library);
#endif
    }
    *image = ModuleImage{};
}

}  // namespace simhost

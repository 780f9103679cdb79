#include "engine/support/LateLibrary.h"

#include <dlfcn.h>

namespace corvane::engine {

bool LateLibrary::Open() {
    if (!isTried) {
        isTried = true;
        // Its own symbols stay its own, as they would for a library linked at launch.
        handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) error = dlerror();
    }
    return handle != nullptr;
}

void* LateLibrary::FindAddress(const char* name) {
    if (!Open()) return nullptr;
    dlerror();
    void* address = dlsym(handle, name);
    if (!address) error = file + " has no " + name;
    return address;
}

}  // namespace corvane::engine

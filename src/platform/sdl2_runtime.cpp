// Finding SDL2 beneath SDL 1.2's compatibility runtime. See sdl2_runtime.h.
#include "platform/sdl2_runtime.h"

#include <dlfcn.h>

namespace {

// SDL2 as the compatibility runtime loaded it; null until found.
void *sdl2;

} // namespace

void *sdl2Function(const char *name) {
    if (sdl2 == nullptr) {
        // Only an SDL2 already loaded by the runtime: the game never brings one in itself. The
        // reference taken here is kept while the program runs.
        sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
        if (sdl2 == nullptr) {
            return nullptr;
        }
    }
    return dlsym(sdl2, name);
}

void *sdl2Window() {
    using GetWindow = void *(*)();
    const auto getWindow =
        reinterpret_cast<GetWindow>(dlsym(RTLD_DEFAULT, "SDL12COMPAT_GetWindow"));
    return getWindow != nullptr ? getWindow() : nullptr;
}

bool onCompatibilityRuntime() {
    return dlsym(RTLD_DEFAULT, "SDL12COMPAT_GetWindow") != nullptr;
}

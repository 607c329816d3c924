// Whole multiples of the game's pixels on SDL2 beneath SDL 1.2. See whole_scale.h.
#include "platform/whole_scale.h"

#include "platform/sdl2_runtime.h"

void keepWholeMultiples() {
    using GetRenderer = void *(*)(void *);
    using SetIntegerScale = int (*)(void *, int);
    void *window = sdl2Window();
    if (window == nullptr) {
        return;
    }
    const auto getRenderer = reinterpret_cast<GetRenderer>(sdl2Function("SDL_GetRenderer"));
    const auto setIntegerScale =
        reinterpret_cast<SetIntegerScale>(sdl2Function("SDL_RenderSetIntegerScale"));
    if (getRenderer == nullptr || setIntegerScale == nullptr) {
        return;
    }
    void *renderer = getRenderer(window);
    if (renderer != nullptr) {
        setIntegerScale(renderer, 1);
    }
}

void switchFullScreen(SDL_Surface *surface) {
    SDL_WM_ToggleFullScreen(surface);
    keepWholeMultiples();
}

// The last frame put on screen, compared with each new one. See shown_frame.h.
#include "platform/shown_frame.h"

#include <cstring>
#include <vector>

namespace {

std::vector<Uint8> shown; // the pixels of the last frame shown, row by row

} // namespace

bool shownFrameChanged(SDL_Surface *surface) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return true;
    }
    const size_t size = static_cast<size_t>(surface->pitch) * static_cast<size_t>(surface->h);
    const Uint8 *pixels = static_cast<const Uint8 *>(surface->pixels);
    const bool changed = shown.size() != size || std::memcmp(shown.data(), pixels, size) != 0;
    if (changed) {
        shown.assign(pixels, pixels + size);
    }
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    return changed;
}

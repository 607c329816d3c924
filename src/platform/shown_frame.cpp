// The last frame put on screen, compared with each new one. See shown_frame.h.
#include "platform/shown_frame.h"

#include <cstdlib>
#include <cstring>

namespace {

Uint8 *shown;     // the pixels of the last frame shown, row by row; null before the first
size_t shownSize; // how many bytes of them there are

} // namespace

bool shownFrameChanged(SDL_Surface *surface) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return true;
    }
    const size_t size = static_cast<size_t>(surface->pitch) * static_cast<size_t>(surface->h);
    const Uint8 *pixels = static_cast<const Uint8 *>(surface->pixels);
    const bool changed =
        shown == nullptr || shownSize != size || std::memcmp(shown, pixels, size) != 0;
    if (changed && shownSize != size) {
        // Kept for as long as the program runs; a frame that cannot be kept is always new.
        std::free(shown);
        shown = static_cast<Uint8 *>(std::malloc(size));
        shownSize = shown != nullptr ? size : 0;
    }
    if (changed && shown != nullptr) {
        std::memcpy(shown, pixels, size);
    }
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    return changed;
}

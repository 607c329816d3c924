// The handheld's full screen. See handheld.h.
#include "platform/handheld.h"

#include "platform/whole_scale.h"

namespace {

bool asked; // full screen was asked for; a runtime that refuses it is not asked again

} // namespace

bool handheldFillScreen(SDL_Surface *surface) {
    if (asked || (surface->flags & SDL_FULLSCREEN) != 0) {
        return false;
    }
    asked = true;
    switchFullScreen(surface);
    return true;
}

// Test support for the renderers' tests: pictures, patterns and the background on the screen.
#include "render_fixtures.h"

#include "assets/assets.h"

Picture holdPicture(SDL_Surface *surface) {
    return Picture(surface, SDL_FreeSurface);
}

void putPixel(SDL_Surface *surface, int x, int y, Uint16 value) {
    Uint8 *row = static_cast<Uint8 *>(surface->pixels) + y * surface->pitch;
    reinterpret_cast<Uint16 *>(row)[x] = value;
}

Uint16 patternValue(unsigned index) {
    return static_cast<Uint16>(index * 40503u + 12345u);
}

void paintBackgroundPattern() {
    for (int y = 0; y < boardImage->h; y++) {
        for (int x = 0; x < boardImage->w; x++) {
            putPixel(boardImage, x, y, patternValue(y * boardImage->w + x) & 0x7fff);
        }
    }
}

SDL_Rect rect(int x, int y, int w, int h) {
    return {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
            static_cast<Uint16>(h)};
}

void showBackground() {
    SDL_Rect whole = WHOLE_SCREEN;
    SDL_BlitSurface(boardImage, nullptr, screen, &whole);
}

Picture drawnOnBackground(void (*draw)()) {
    Picture kept = holdPicture(copyScreen());
    showBackground();
    draw();
    Picture drawn = holdPicture(copyScreen());
    SDL_Rect whole = WHOLE_SCREEN;
    SDL_BlitSurface(kept.get(), nullptr, screen, &whole);
    return drawn;
}

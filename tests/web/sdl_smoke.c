/*
 * Checks that the SDL 1.2 built by tools/web-sdl.sh does, in WebAssembly, what the game asks
 * of SDL: video with the dummy driver and no environment, a 320x240 RGB565 screen whose pixels
 * stay from one frame to the next, no joystick, key events through the queue, BMP artwork from
 * memory made into the screen's format and blitted with a colour key, and a clock that moves.
 * Prints one line per failed check and exits 0 only when every check holds.
 *
 * tests/web/sdl-smoke.sh builds and runs it; by hand, from the repository root:
 *   tools/web-sdl.sh build/web-sdl
 *   NODE_PATH=/usr/share/nodejs emcc -O2 -Ibuild/web-sdl/include/SDL tests/web/sdl_smoke.c \
 *       build/web-sdl/lib/libSDL.a -sSINGLE_FILE=1 -o build/sdl_smoke.js
 *   node build/sdl_smoke.js
 */
#include "SDL.h"

#include <stdio.h>
#include <string.h>

static int checks, failures;

#define CHECK(cond, ...)                                                                           \
    do {                                                                                           \
        checks++;                                                                                  \
        if (!(cond)) {                                                                             \
            printf("FAIL line %d: %s: ", __LINE__, #cond);                                         \
            printf(__VA_ARGS__);                                                                   \
            printf("\n");                                                                          \
            failures++;                                                                            \
        }                                                                                          \
    } while (0)

/* A 24-bit uncompressed BMP of 3x2 pixels (rows of 9 bytes padded to 12, stored bottom-up). */
enum { BMP_W = 3, BMP_H = 2, BMP_STRIDE = 12, BMP_SIZE = 54 + BMP_STRIDE * BMP_H };
static const Uint8 artwork[BMP_H][BMP_W][3] = {
    /* top row: red, the colour key (magenta), white */
    {{255, 0, 0}, {255, 0, 255}, {255, 255, 255}},
    /* bottom row: an uneven colour, green, the colour key */
    {{18, 52, 86}, {0, 255, 0}, {255, 0, 255}},
};
/* The same pixels in RGB565; 0 stands for "the colour key: the background shows". */
static const Uint16 artwork565[BMP_H][BMP_W] = {
    {0xF800, 0, 0xFFFF},
    {0x11AA, 0x07E0, 0},
};

static void put16(Uint8 *p, Uint16 v) {
    p[0] = v & 0xFF;
    p[1] = v >> 8;
}
static void put32(Uint8 *p, Uint32 v) {
    put16(p, v & 0xFFFF);
    put16(p + 2, v >> 16);
}

static void makeBmp(Uint8 *bmp) {
    memset(bmp, 0, BMP_SIZE);
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(bmp + 2, BMP_SIZE);
    put32(bmp + 10, 54); /* pixel data offset */
    put32(bmp + 14, 40); /* BITMAPINFOHEADER */
    put32(bmp + 18, BMP_W);
    put32(bmp + 22, BMP_H); /* positive: bottom-up */
    put16(bmp + 26, 1);     /* planes */
    put16(bmp + 28, 24);    /* bits per pixel */
    for (int y = 0; y < BMP_H; y++) {
        Uint8 *row = bmp + 54 + (BMP_H - 1 - y) * BMP_STRIDE;
        for (int x = 0; x < BMP_W; x++) {
            row[3 * x + 0] = artwork[y][x][2]; /* stored as B, G, R */
            row[3 * x + 1] = artwork[y][x][1];
            row[3 * x + 2] = artwork[y][x][0];
        }
    }
}

static Uint16 pixel16(SDL_Surface *s, int x, int y) {
    return *(Uint16 *)((Uint8 *)s->pixels + y * s->pitch + x * 2);
}

/* Draws a pattern that differs in every pixel, or counts the pixels that no longer hold it. */
static Uint16 patternAt(int x, int y) {
    return (Uint16)(x * 7 + y * 331);
}

static void drawPattern(SDL_Surface *s) {
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; y++)
        for (int x = 0; x < s->w; x++)
            *(Uint16 *)((Uint8 *)s->pixels + y * s->pitch + x * 2) = patternAt(x, y);
    SDL_UnlockSurface(s);
}

static int patternChanged(SDL_Surface *s) {
    int changed = 0;
    for (int y = 0; y < s->h; y++)
        for (int x = 0; x < s->w; x++)
            changed += pixel16(s, x, y) != patternAt(x, y);
    return changed;
}

int main(void) {
    /* Nothing in the environment chooses a video driver, as in a web page. */
    CHECK(SDL_getenv("SDL_VIDEODRIVER") == NULL, "SDL_VIDEODRIVER is set");
    CHECK(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) == 0, "SDL_Init: %s", SDL_GetError());
    char driver[32] = "";
    CHECK(SDL_VideoDriverName(driver, sizeof driver) && strcmp(driver, "dummy") == 0,
          "video driver '%s'", driver);

    SDL_Surface *screen = SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE);
    CHECK(screen != NULL, "SDL_SetVideoMode: %s", SDL_GetError());
    if (!screen)
        return 1;
    const SDL_PixelFormat *f = screen->format;
    CHECK(screen->w == 320 && screen->h == 240 && f->BitsPerPixel == 16 && f->BytesPerPixel == 2,
          "screen %dx%d at %d bits", screen->w, screen->h, f->BitsPerPixel);
    CHECK(f->Rmask == 0xF800 && f->Gmask == 0x07E0 && f->Bmask == 0x001F, "masks %04X %04X %04X",
          f->Rmask, f->Gmask, f->Bmask);
    CHECK(screen->pitch >= 640, "pitch %d", screen->pitch);
    SDL_ShowCursor(SDL_DISABLE);

    /* Frames: what was drawn is still there after SDL_Flip, frame after frame. */
    drawPattern(screen);
    for (int frame = 0; frame < 3; frame++) {
        CHECK(SDL_Flip(screen) == 0, "SDL_Flip: %s", SDL_GetError());
        CHECK(SDL_GetVideoSurface() == screen, "the screen surface moved");
        int changed = patternChanged(screen);
        CHECK(changed == 0, "%d pixels changed by frame %d", changed, frame);
    }
    /* With SDL's software cursor shown, it is drawn for the frame and taken off again. */
    SDL_ShowCursor(SDL_ENABLE);
    SDL_Flip(screen);
    SDL_ShowCursor(SDL_DISABLE);
    CHECK(patternChanged(screen) == 0, "the cursor stayed in the screen's pixels");

    CHECK(SDL_NumJoysticks() == 0, "%d joysticks", SDL_NumJoysticks());
    CHECK(SDL_JoystickOpen(0) == NULL, "a joystick opened");

    /* Key events come out of the queue as they went in, in order. */
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    static const struct {
        Uint8 type;
        SDLKey sym;
    } keys[] = {{SDL_KEYDOWN, SDLK_LEFT}, {SDL_KEYUP, SDLK_LEFT}, {SDL_KEYDOWN, SDLK_RETURN}};
    for (unsigned i = 0; i < sizeof keys / sizeof keys[0]; i++) {
        memset(&event, 0, sizeof event);
        event.type = keys[i].type;
        event.key.state = keys[i].type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = keys[i].sym;
        CHECK(SDL_PushEvent(&event) == 0, "SDL_PushEvent: %s", SDL_GetError());
    }
    for (unsigned i = 0; i < sizeof keys / sizeof keys[0]; i++) {
        memset(&event, 0, sizeof event);
        CHECK(SDL_PollEvent(&event) == 1, "key event %u missing", i);
        CHECK(event.type == keys[i].type && event.key.keysym.sym == keys[i].sym,
              "key event %u: type %d key %d", i, event.type, event.key.keysym.sym);
    }
    CHECK(SDL_PollEvent(&event) == 0, "an extra event of type %d", event.type);

    /* Colours in the screen's format. */
    Uint32 key = SDL_MapRGB(screen->format, 255, 0, 255);
    Uint32 blue = SDL_MapRGB(screen->format, 0, 0, 255);
    CHECK(key == 0xF81F && blue == 0x001F, "SDL_MapRGB gave %04X %04X", key, blue);

    /* Artwork from memory: once from a writable buffer freed with the surface load, once from
       constant memory closed by hand, as the game does. */
    static Uint8 bmp[BMP_SIZE];
    makeBmp(bmp);
    SDL_Surface *loaded = SDL_LoadBMP_RW(SDL_RWFromMem(bmp, sizeof bmp), 1);
    CHECK(loaded != NULL, "SDL_LoadBMP_RW from SDL_RWFromMem: %s", SDL_GetError());
    SDL_FreeSurface(loaded);
    SDL_RWops *rw = SDL_RWFromConstMem(bmp, sizeof bmp);
    CHECK(rw != NULL, "SDL_RWFromConstMem: %s", SDL_GetError());
    loaded = SDL_LoadBMP_RW(rw, 0);
    CHECK(SDL_RWclose(rw) == 0, "SDL_RWclose");
    CHECK(loaded != NULL, "SDL_LoadBMP_RW: %s", SDL_GetError());
    if (!loaded)
        return 1;
    CHECK(loaded->w == BMP_W && loaded->h == BMP_H && loaded->format->BitsPerPixel == 24,
          "loaded %dx%d at %d bits", loaded->w, loaded->h, loaded->format->BitsPerPixel);

    SDL_Surface *sprite = SDL_DisplayFormat(loaded);
    SDL_FreeSurface(loaded);
    CHECK(sprite != NULL, "SDL_DisplayFormat: %s", SDL_GetError());
    if (!sprite)
        return 1;
    CHECK(sprite->format->BitsPerPixel == 16 && sprite->format->Rmask == 0xF800 &&
              sprite->format->Gmask == 0x07E0 && sprite->format->Bmask == 0x001F,
          "display format %d bits", sprite->format->BitsPerPixel);
    CHECK(SDL_SetColorKey(sprite, SDL_SRCCOLORKEY, SDL_MapRGB(sprite->format, 255, 0, 255)) == 0,
          "SDL_SetColorKey: %s", SDL_GetError());

    /* A blue frame with the sprite blitted at (10, 20): the key lets the blue through, the
       other pixels are the artwork's colours, nothing outside the sprite changes. */
    CHECK(SDL_FillRect(screen, NULL, blue) == 0, "SDL_FillRect");
    SDL_Rect at = {10, 20, 0, 0};
    CHECK(SDL_BlitSurface(sprite, NULL, screen, &at) == 0, "SDL_BlitSurface: %s", SDL_GetError());
    CHECK(at.w == BMP_W && at.h == BMP_H, "blit rectangle %dx%d", at.w, at.h);
    CHECK(SDL_Flip(screen) == 0, "SDL_Flip");
    int wrong = 0;
    for (int y = 0; y < screen->h; y++) {
        for (int x = 0; x < screen->w; x++) {
            Uint16 want = 0x001F;
            if (x >= 10 && x < 10 + BMP_W && y >= 20 && y < 20 + BMP_H &&
                artwork565[y - 20][x - 10] != 0)
                want = artwork565[y - 20][x - 10];
            if (pixel16(screen, x, y) != want && wrong++ < 5)
                printf("pixel (%d,%d) is %04X, not %04X\n", x, y, pixel16(screen, x, y), want);
        }
    }
    CHECK(wrong == 0, "%d pixels wrong after the blit", wrong);
    SDL_FreeSurface(sprite);

    /* The clock. */
    Uint32 t0 = SDL_GetTicks();
    SDL_Delay(50);
    Uint32 t1 = SDL_GetTicks();
    CHECK(t1 - t0 >= 50 && t1 - t0 < 5000, "SDL_GetTicks went from %u to %u", t0, t1);

    const SDL_version *v = SDL_Linked_Version();
    printf("SDL %d.%d.%d, %s video, %dx%d at %d bits (masks %04X %04X %04X)\n", v->major, v->minor,
           v->patch, driver, screen->w, screen->h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask);
    SDL_Quit();
    printf("sdl_smoke: %d passed, %d failed\n", checks - failures, failures);
    return failures ? 1 : 0;
}

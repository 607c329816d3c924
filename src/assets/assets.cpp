// Loading the compiled-in pictures into display-format surfaces.
#include "assets/assets.h"

#include "embedded_pictures.h"

SDL_Surface *boardImage;
SDL_Surface *menuImage;
SDL_Surface *spriteSheet;
SDL_Surface *resultSheet;

PictureFile pictureFiles[PICTURE_COUNT];

namespace {

// Each file's name and where its surface goes, in the order of loading.
struct PictureSlot {
    const char *name;
    const unsigned char *bytes;
    int length;
    SDL_Surface **surface;
};

const PictureSlot pictureSlots[PICTURE_COUNT] = {
    {"board background", embeddedBoardBmp, embeddedBoardBmpLength, &boardImage},
    {"title background", embeddedTitleBmp, embeddedTitleBmpLength, &menuImage},
    {"sprite sheet", embeddedSpritesBmp, embeddedSpritesBmpLength, &spriteSheet},
    {"result sheet", embeddedResultsBmp, embeddedResultsBmpLength, &resultSheet},
};

// True once pictureFiles has been filled from the compiled-in files.
bool pictureFilesReady;

} // namespace

void resetPictureFiles() {
    for (int i = 0; i < PICTURE_COUNT; i++) {
        pictureFiles[i] = {pictureSlots[i].name, pictureSlots[i].bytes, pictureSlots[i].length};
    }
    pictureFilesReady = true;
}

SDL_Surface *loadEmbeddedBmp(const unsigned char *data, int length) {
    SDL_RWops *stream = SDL_RWFromConstMem(data, length);
    if (stream == nullptr) {
        return nullptr;
    }
    SDL_Surface *loaded = SDL_LoadBMP_RW(stream, 0);
    SDL_RWclose(stream);
    if (loaded == nullptr) {
        return nullptr;
    }
    SDL_Surface *converted = SDL_DisplayFormat(loaded);
    SDL_FreeSurface(loaded);
    return converted;
}

const char *loadAssets() {
    if (!pictureFilesReady) {
        resetPictureFiles();
    }
    for (int i = 0; i < PICTURE_COUNT; i++) {
        *pictureSlots[i].surface = loadEmbeddedBmp(pictureFiles[i].bytes, pictureFiles[i].length);
        if (*pictureSlots[i].surface == nullptr) {
            return pictureFiles[i].name;
        }
    }
    SDL_SetColorKey(spriteSheet, SDL_SRCCOLORKEY,
                    SDL_MapRGB(spriteSheet->format, SPRITE_KEY_R, SPRITE_KEY_G, SPRITE_KEY_B));
    // Black through the sprite sheet's format, which is the display format of both sheets:
    // the result sheet's near-black background becomes black on conversion.
    SDL_SetColorKey(resultSheet, SDL_SRCCOLORKEY, SDL_MapRGB(spriteSheet->format, 0, 0, 0));
    return nullptr;
}

void freeAssets() {
    for (const PictureSlot &slot : pictureSlots) {
        SDL_FreeSurface(*slot.surface);
        *slot.surface = nullptr;
    }
}

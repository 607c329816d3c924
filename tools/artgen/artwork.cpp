#include "pictures.h"
#include "sprites.h"

namespace artgen {

std::vector<Artwork> makeArtwork() {
    BmpOptions screenPicture;
    screenPicture.pixelsPerMetre = 2835;
    screenPicture.coloursUsed = 0;
    BmpOptions spriteOptions;
    spriteOptions.pixelsPerMetre = 7874;
    spriteOptions.coloursUsed = kSpritePaletteSize;
    return {
        {"board.bmp", makeBoard(), screenPicture},
        {"title.bmp", makeTitle(), screenPicture},
        {"sprites.bmp", makeSpriteSheet(), spriteOptions},
        {"results.bmp", makeResults(), screenPicture},
    };
}

} // namespace artgen

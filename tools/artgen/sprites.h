// The sprite sheet: boxes, dots, lines, the cursor and the menu marker, each drawn as a text
// pixel map in sprites.cpp and placed at its fixed spot on one 76 x 41 sheet.
#pragma once

#include "image.h"

#include <string>
#include <vector>

namespace artgen {

// The sheet's transparent colour; the game keys it out after converting to 16 bits.
constexpr Rgb kSpriteKey(247, 0, 255);
constexpr int kSpriteSheetWidth = 76;
constexpr int kSpriteSheetHeight = 41;
constexpr int kSpritePaletteSize = 31;

struct SpriteRegion {
    std::string name;
    int x;
    int y;
    int w;
    int h;
};

// Every named region of the sheet, as the game looks them up.
const std::vector<SpriteRegion> &spriteRegions();
const SpriteRegion &spriteRegion(const std::string &name);

IndexedImage makeSpriteSheet();

} // namespace artgen

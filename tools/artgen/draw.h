// Drawing helpers shared by the big pictures.
#pragma once

#include "font.h"
#include "image.h"
#include "sprites.h"

#include <string>

namespace artgen {

// A raised rectangle: light edge top and left, dark edge bottom and right, face inside.
void bevel(Canvas &c, int x, int y, int w, int h, Rgb light, Rgb face, Rgb dark);

// Text in f with its top-left at (x, y); rows above split get top, the others bottom.
void drawText(Canvas &c, const Font &f, const std::string &text, int x, int y, Rgb top, Rgb bottom,
              int split);
// As drawText, centred on column cx.
void drawTextCentred(Canvas &c, const Font &f, const std::string &text, int cx, int y, Rgb top,
                     Rgb bottom, int split);

// How the big "QUADRILLE" lettering is coloured: each pixel of the small font becomes a
// cell x cell tile; rows of tiles shade from top to bottom through ramp.
struct TileStyle {
    int cell = 6;
    std::vector<Rgb> ramp; // one colour per font row, top first
    Rgb light;             // tile edge, top and left
    Rgb dark;              // tile edge, bottom and right
    Rgb outline;
    Rgb shadow;
    int shadowOffset = 2;
    bool bevelTiles = true;
};
int tileTextWidth(const std::string &text, int cell);
void drawTileText(Canvas &c, const std::string &text, int x, int y, const TileStyle &s);

// A sprite from the sheet, leaving the screen as it was under its key-coloured pixels.
void drawSprite(Canvas &c, const IndexedImage &sheet, const std::string &region, int x, int y);

} // namespace artgen

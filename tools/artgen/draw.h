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

// Lettering for the game's name. Each pixel of the font is blown up to a cw x ch block; the
// letters take the player's blue and the computer's red in turn, like boxes in a match,
// shaded light to deep from top to bottom. With bevel, each stroke gets a light top-left and
// a deep bottom-right edge. Outlined, with a drop shadow `shadow` pixels down and right.
struct NameStyle {
    const Font *font = nullptr;
    int cw = 1;
    int ch = 1;
    int shadow = 2;
    bool bevel = true;
};
Font boldFont(); // the menu font set tight, for names
int nameWidth(const std::string &text, const NameStyle &s);
void drawName(Canvas &c, const std::string &text, int x, int y, const NameStyle &s);

// A sprite from the sheet, leaving the screen as it was under its key-coloured pixels.
void drawSprite(Canvas &c, const IndexedImage &sheet, const std::string &region, int x, int y);

} // namespace artgen

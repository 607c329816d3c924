// Pictures for looking at the artwork: a contact sheet of the four files and mock screens.
#pragma once

#include "image.h"

#include <string>

namespace artgen {

// The four pictures: board background, title background, sprite sheet, result sheet.
struct PictureSet {
    IndexedImage board;
    IndexedImage title;
    IndexedImage sprites;
    IndexedImage results;
};

// Read from board.bmp, title.bmp, sprites.bmp and results.bmp in dir.
PictureSet loadPictures(const std::string &dir);
// Drawn afresh and passed through the file format, as they would be written.
PictureSet generatedPictures();

// The four side by side, each enlarged three times (nearest pixel), and under them the desktop
// icon at every size, drawn afresh and enlarged four times.
Canvas contactSheet(const PictureSet &p);

// Screens put together the way the game draws them (16-bit colour, colour keys, the board
// lattice), enlarged twice: a match under way, the title menu, and finished matches with
// their banners.
Canvas mockScreens(const PictureSet &p);

} // namespace artgen

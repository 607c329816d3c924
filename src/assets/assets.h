// The game's four pictures, compiled in as BMP files and converted to the display's format at
// start-up, and every named region of the two sheets.
#pragma once

#include "SDL.h"

// The converted pictures. Created by loadAssets, freed by freeAssets; every drawing module
// blits from them. boardImage and menuImage are copied opaque; the two sheets have colour keys.
extern SDL_Surface *boardImage;  // the match's background, with the grid and score panels
extern SDL_Surface *menuImage;   // the title screen with its four entries
extern SDL_Surface *spriteSheet; // boxes, dots, lines, cursor and menu marker
extern SDL_Surface *resultSheet; // result banners and score digits

// Regions of spriteSheet (x, y, w, h). One definition each, shared by every file.
inline constexpr SDL_Rect SPR_BOX_EMPTY = {0, 0, 13, 13};
inline constexpr SDL_Rect SPR_BOX_HUMAN = {13, 0, 13, 13};
inline constexpr SDL_Rect SPR_BOX_COMPUTER = {26, 0, 13, 13};
inline constexpr SDL_Rect SPR_DOT = {39, 0, 7, 7};
inline constexpr SDL_Rect SPR_DOT_MARKED = {46, 0, 7, 7};
inline constexpr SDL_Rect SPR_HLINE_LAST = {39, 7, 13, 5};
inline constexpr SDL_Rect SPR_VLINE_COMPUTER = {0, 13, 5, 13};
inline constexpr SDL_Rect SPR_HLINE_COMPUTER = {5, 13, 13, 5};
inline constexpr SDL_Rect SPR_VLINE_HUMAN = {18, 13, 5, 13};
inline constexpr SDL_Rect SPR_CURSOR = {23, 13, 13, 13};
inline constexpr SDL_Rect SPR_VLINE_LAST = {36, 13, 5, 13};
inline constexpr SDL_Rect SPR_HLINE_HUMAN = {5, 21, 13, 5};
inline constexpr SDL_Rect SPR_MENU_BAR = {0, 26, 76, 15};

// Regions of resultSheet.
inline constexpr SDL_Rect BANNER_WON = {0, 0, 81, 83};
inline constexpr SDL_Rect BANNER_LOST = {81, 0, 81, 83};
inline constexpr SDL_Rect BANNER_TIE = {162, 0, 81, 83};
inline constexpr SDL_Rect DIGIT_STRIP = {0, 84, 120, 13};
const int DIGIT_W = 12;
const int DIGIT_H = 13;

// The cell of DIGIT_STRIP holding digit d (0..9). Called by drawScores.
inline SDL_Rect digitCell(int d) {
    SDL_Rect cell = {static_cast<Sint16>(DIGIT_STRIP.x + DIGIT_W * d), DIGIT_STRIP.y, DIGIT_W,
                     DIGIT_H};
    return cell;
}

// Key colours of the two sheets, as stored in the pictures.
const Uint8 SPRITE_KEY_R = 247, SPRITE_KEY_G = 0, SPRITE_KEY_B = 255;

// One compiled-in BMP file.
struct PictureFile {
    const char *name;           // how the picture is named in a failure message
    const unsigned char *bytes; // the whole file
    int length;                 // its length in bytes
};

// The four files as loadAssets reads them, in its order: board background, title background,
// sprite sheet, result sheet. Tests may shorten one to see a failed load.
const int PICTURE_COUNT = 4;
extern PictureFile pictureFiles[PICTURE_COUNT];

// The display-format copy of one BMP file held in memory, or null when it does not decode or
// convert. The caller owns it. Called by loadAssets.
SDL_Surface *loadEmbeddedBmp(const unsigned char *data, int length);

// Converts the four pictures and sets the sheets' colour keys. Needs the video mode. Returns
// null when all four are ready, else the name of the picture that failed (what did load stays
// loaded, for freeAssets). Called once by the program's start-up.
const char *loadAssets();

// Frees the four pictures. Called once by the program's shutdown, before SDL_Quit.
void freeAssets();

// The file table back to the compiled-in files. Called by tests.
void resetPictureFiles();

// Quadrille's own pixel lettering: a 5 x 7 font for small print, an 8 x 10 font with
// two-pixel strokes for the title menu, and the 12 x 13 score digits.
#pragma once

#include "image.h"

#include <map>
#include <string>
#include <vector>

namespace artgen {

struct Font {
    int height = 0;
    int spacing = 1; // empty columns between two glyphs
    // One string a row, '#' for ink; a glyph is as wide as its rows.
    std::map<char, std::vector<std::string>> glyphs;

    const std::vector<std::string> &glyph(char c) const;
};

const Font &smallFont();
const Font &menuFont();

int textWidth(const Font &f, const std::string &text);
// The text set in f as a mask of its own size (textWidth x height).
Mask textMask(const Font &f, const std::string &text);

// Score digit d (0..9): 12 rows of 10 characters, '#' for ink. The results sheet sets each
// one in a 12 x 13 cell with a one-pixel margin on the left and a shadow right and below.
const std::vector<std::string> &scoreDigit(int d);
constexpr int kDigitInkWidth = 10;
constexpr int kDigitInkHeight = 12;

} // namespace artgen

// The title screen: "QUADRILLE" in bold blue and red letters on a dotted band edged with
// drawn lines, the four menu entries on a plain panel at the left under a key to who plays
// which colour, and a little match in play at the right.
#include "draw.h"
#include "palette.h"
#include "pictures.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace artgen {
namespace {

using namespace colour;

// Backdrop ink for the thin grid lines; kCross is a shade lighter and marks the points where two
// lines meet.
constexpr Rgb kRule(20, 30, 66);
constexpr Rgb kCross(30, 44, 92);

// Writes every pixel of the canvas, so it has to run before the other pieces; called later, it
// would wipe them out.
void backdrop(Canvas &c) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // The grid repeats every 8 pixels, offset by 3, so lines fall on 3, 11, 19 and so on
            // in both directions. Pixel (3, 3) is a crossing, (3, 4) lies on a line only, and (4,
            // 4) is plain ground.
            bool rx = x % 8 == 3;
            bool ry = y % 8 == 3;
            c.set(x, y, rx && ry ? kCross : (rx || ry) ? kRule : kNavy1);
        }
}

// The band behind the name: a dark strip dotted like an empty board, edged above and below
// with drawn lines, blue and red in turn, between round dots.
void titleBand(Canvas &c, int top, int bottom) {
    // Both edge rows belong to the band, hence the + 1: with top 10 and bottom 70 the fill is 61
    // rows high.
    c.fillRect(0, top, 320, bottom - top + 1, kNavy0);
    // The bounds keep the dots clear of the edge lines painted below. For a band from 10 to 70 the
    // dot rows run from 16 to 64, while the round dots on the edges reach only down to 12 and up
    // to 68. Columns run from 4 to 316.
    for (int y = top + 6; y < bottom - 3; y += 6)
        for (int x = 4; x < 320; x += 6)
            c.set(x, y, kNavy3);
    // The edges are drawn after the fill and spill over it: the lines reach one row beyond the
    // band and the round dots two, so a band from 10 to 70 touches rows 8 to 72. Anything placed
    // near it must allow for that.
    for (int edge : {top, bottom}) {
        for (int x = 0; x < 320; ++x) {
            // Colour changes every 18 pixels: columns 0 to 17 are blue, 18 to 35 red. The last run
            // is cut short by the screen edge and covers 306 to 319.
            bool blue = (x / 18) % 2 == 0;
            c.set(x, edge - 1, blue ? kBlueDark : kRedDark);
            c.set(x, edge, blue ? kBlueLight : kRedLight);
            c.set(x, edge + 1, blue ? kBlueDark : kRedDark);
        }
        // Dots come after the whole line, because they must cover it. They sit at columns 4, 22,
        // 40 and on to 310.
        for (int x = 4; x < 320; x += 18) {
            // A tall and a wide rectangle overlap to give a 5 x 5 disc with its four corner pixels
            // missing; the white 3 x 3 core goes on last, leaving a one-pixel cyan rim.
            c.fillRect(x - 1, edge - 2, 3, 5, kCyan);
            c.fillRect(x - 2, edge - 1, 5, 3, kCyan);
            c.fillRect(x - 1, edge - 1, 3, 3, kWhite);
        }
    }
}

// The big letters of the name, drawn pixel for pixel: one character a pixel, '#' for ink.
// They stand kNameHeight pixels tall on one baseline with strokes seven pixels thick; the
// Q's tail dips below the baseline.
struct BigLetter {
    // The key that bigLetter() searches for; case matters.
    char name;
    // Rows from top to bottom. They must not be empty and must share one width, since nameMask()
    // measures a letter by its first row and then reads that many characters from each row.
    std::vector<std::string> rows;
};

// Used only to spread the shading over the letters, not to size the mask: nameMask() takes its
// height from the tallest letter, which is the Q with 42 rows.
constexpr int kNameHeight = 40;
constexpr int kNameSpacing = 3; // empty columns between two letters
// Offset of the drop shadow in pixels, applied equally to the right and downwards.
constexpr int kNameShadow = 3;

const std::vector<BigLetter> &bigLetters() {
    static const std::vector<BigLetter> letters = {
        // clang-format off
        {'Q', {"......#############...........",
               "....#################.........",
               "...###################........",
               "..#####################.......",
               ".#######################......",
               ".#######################......",
               "#########################.....",
               "########.........########.....",
               "#######...........#######.....",
               "#######...........#######.....",
               "#######...........#######.....",
               "#######...........#######.....",
               "#######...........#######.....",
               "#######...........#######.....",
               "#######...........#######.....",
               "#######...........#######.....",
               "#######...........#######.....",
               "#######...........#######.....",
               "#######...........#######.....",
               "#######...........#######.....",
               "#######...........#######.....",
               "#######...........#######.....",
               "#######...........#######.....",
               "#######...........#######.....",
               "#######...........#######.....",
               "#######...........#######.....",
               "#######...........#######.....",
               "#######........##########.....",
               "#######.......###########.....",
               "#######......############.....",
               "#######.....#############.....",
               "#######.....#############.....",
               "########....#############.....",
               "#########################.....",
               ".########################.....",
               ".########################.....",
               "..########################....",
               "...########################...",
               "....########################..",
               "......#######################.",
               "....................##########",
               ".....................#########"}},
        {'U', {".#####.............#####.",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "########.........########",
               "#########################",
               ".#######################.",
               ".#######################.",
               "..#####################..",
               "...###################...",
               "....#################....",
               "......#############......"}},
        {'A', {"......#############......",
               "....#################....",
               "...###################...",
               "..#####################..",
               ".#######################.",
               ".#######################.",
               "#########################",
               "########.........########",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#########################",
               "#########################",
               "#########################",
               "#########################",
               "#########################",
               "#########################",
               "#########################",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               ".#####.............#####."}},
        {'D', {".###############.........",
               "##################.......",
               "####################.....",
               "#####################....",
               "######################...",
               "#######################..",
               "#######################..",
               "#######.......##########.",
               "#######.........########.",
               "#######..........########",
               "#######..........########",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######..........########",
               "#######..........########",
               "#######.........########.",
               "#######.......##########.",
               "#######################..",
               "#######################..",
               "######################...",
               "#####################....",
               "####################.....",
               "##################.......",
               ".###############........."}},
        {'R', {".##################......",
               "#####################....",
               "######################...",
               "#######################..",
               "########################.",
               "########################.",
               "#########################",
               "#######..........########",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######...........#######",
               "#######..........########",
               "#########################",
               "########################.",
               "########################.",
               "#######################..",
               "######################...",
               "#####################....",
               "###################......",
               "##########...............",
               "###########..............",
               "############.............",
               "#############............",
               "##############...........",
               "###############..........",
               "################.........",
               "#################........",
               "##################.......",
               "#######..##########......",
               "#######...##########.....",
               "#######....##########....",
               "#######.....##########...",
               "#######......##########..",
               "#######.......##########.",
               ".#####.........#########."}},
        {'I', {".###############.",
               "#################",
               "#################",
               "#################",
               "#################",
               "#################",
               ".###############.",
               ".....#######.....",
               ".....#######.....",
               ".....#######.....",
               ".....#######.....",
               ".....#######.....",
               ".....#######.....",
               ".....#######.....",
               ".....#######.....",
               ".....#######.....",
               ".....#######.....",
               ".....#######.....",
               ".....#######.....",
               ".....#######.....",
               ".....#######.....",
               ".....#######.....",
               ".....#######.....",
               ".....#######.....",
               ".....#######.....",
               ".....#######.....",
               ".....#######.....",
               ".....#######.....",
               ".....#######.....",
               ".....#######.....",
               ".....#######.....",
               ".....#######.....",
               ".....#######.....",
               ".###############.",
               "#################",
               "#################",
               "#################",
               "#################",
               "#################",
               ".###############."}},
        {'L', {".#####................",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#####################.",
               "######################",
               "######################",
               "######################",
               "######################",
               "######################",
               ".####################."}},
        {'E', {".####################.",
               "######################",
               "######################",
               "######################",
               "######################",
               "######################",
               "#####################.",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "##################....",
               "###################...",
               "###################...",
               "###################...",
               "###################...",
               "###################...",
               "##################....",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#######...............",
               "#####################.",
               "######################",
               "######################",
               "######################",
               "######################",
               "######################",
               ".####################."}},
        // clang-format on
    };
    return letters;
}

// Only the letters needed for the name are in the table. A character that is missing stops the
// drawing with an exception instead of leaving a hole in the word.
const std::vector<std::string> &bigLetter(char name) {
    for (const BigLetter &l : bigLetters())
        if (l.name == name)
            return l.rows;
    throw std::runtime_error(std::string("no big letter '") + name + "'");
}

// The word as one mask; letterOf gets, for each column, the letter it belongs to.
Mask nameMask(const std::string &word, std::vector<int> &letterOf) {
    // Two passes over the word: the first measures it, because the mask needs its size when it is
    // made, and the second inks the letters. The word must hold at least one letter.
    int width = 0, height = 0;
    for (char ch : word) {
        const auto &rows = bigLetter(ch);
        width += int(rows[0].size()) + kNameSpacing;
        height = std::max(height, int(rows.size()));
    }
    // The loop added a gap after the last letter too, and it is taken off here. QUADRILLE has 213
    // columns of letters and eight gaps of 3, which gives 237.
    width -= kNameSpacing;
    Mask m(width, height);
    // Whatever the caller passed in is replaced, leaving exactly one entry for each mask column.
    letterOf.assign(std::size_t(width), 0);
    int x0 = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const auto &rows = bigLetter(word[i]);
        int w = int(rows[0].size());
        // Letters are aligned at the top and shorter ones leave the lower rows empty. That is what
        // lets the Q's tail hang two rows below the others.
        for (int y = 0; y < int(rows.size()); ++y)
            for (int x = 0; x < w; ++x)
                if (rows[std::size_t(y)][std::size_t(x)] == '#')
                    m.set(x0 + x, y);
        // The gap to the right of a letter counts as part of that letter. The last letter has no
        // gap left, so the end is held to the mask width: the final E starts at 215 and would
        // otherwise run to 240, past the 237 entries.
        for (int x = x0; x < std::min(width, x0 + w + kNameSpacing); ++x)
            letterOf[std::size_t(x)] = int(i);
        x0 += w + kNameSpacing;
    }
    return m;
}

// The name centred on column cx with its top at y0, in the player's blue and the computer's
// red in turn, like boxes in a match: light along the top and left edges, deep along the
// bottom and right (top and bottom decide first, so a slanted stroke is light above and deep
// below), shaded pale to dark from top to bottom in between; outlined, with a drop shadow
// down and right.
void drawBigName(Canvas &c, const std::string &word, int cx, int y0) {
    // Filled by nameMask() and read again by the colour function below, which needs to know which
    // letter a column belongs to.
    std::vector<int> letterOf;
    Mask ink = nameMask(word, letterOf);
    // For the 237 columns of QUADRILLE centred on 160, x0 is 160 - 119 = 41, so the letters cover
    // columns 41 to 277.
    int x0 = cx - (ink.width() + 1) / 2;
    Mask ring = ink.outline();
    // Painted from back to front: the shadow of the letters, the shadow of their outline, the
    // outline, and at the end the coloured faces. Moving the shadow later would darken the lower
    // right parts of the letters.
    paintMask(c, ink, x0 + kNameShadow, y0 + kNameShadow, kNavy0);
    paintMask(c, ring, x0 - 1 + kNameShadow, y0 - 1 + kNameShadow, kNavy0);
    // The outline mask has a one-pixel margin around the letters, so it is placed one pixel
    // further up and left to line up with them.
    paintMask(c, ring, x0 - 1, y0 - 1, kTealInk);

    // Both ramps need seven entries, from top to bottom of a letter, because the band worked out
    // below runs from 0 to 6.
    static const Rgb blueRamp[] = {kBluePale, kBlueLight, kBlueLight, kBlue,
                                   kBlue,     kBlue,      kBlueDark};
    static const Rgb redRamp[] = {kRedPale, kRedLight, kRedLight, kRed, kRed, kRed, kRedDark};
    // The coordinates given to this function count from the mask's own corner, not the canvas,
    // which is why x can index letterOf directly.
    paintMask(c, ink, x0, y0, [&](int x, int y) {
        // The colour follows the position in the word, not the letter: Q is blue, U red, A blue.
        // The two Ls are positions 6 and 7 and therefore differ.
        bool blue = letterOf[std::size_t(x)] % 2 == 0;
        // On the mask's border these tests ask for a neighbour outside it, such as row -1 for the
        // top row, and rely on that counting as no ink. Otherwise the outermost pixels would miss
        // their light or deep edge.
        if (!ink.at(x, y - 1))
            return blue ? kBluePale : kRedPale;
        if (!ink.at(x, y + 1))
            return blue ? kBlueDeep : kRedDeep;
        if (!ink.at(x - 1, y))
            return blue ? kBluePale : kRedPale;
        if (!ink.at(x + 1, y))
            return blue ? kBlueDeep : kRedDeep;
        // Divides the 40 rows into seven bands: row 5 gives 35 / 40 = 0, row 6 gives 42 / 40 = 1,
        // and row 35 is the first in band 6. The limit is needed for the Q's tail, whose rows 40
        // and 41 would give 7 and read past the ramp.
        int band = std::min(6, y * 7 / kNameHeight);
        return blue ? blueRamp[band] : redRamp[band];
    });
}

// A dotted rule like a drawn line between two dots: ---o---o---o
void dottedRule(Canvas &c, int x0, int x1, int y, Rgb line, Rgb dot) {
    // The line goes first so that the dots lie on top of it.
    c.hline(x0, x1, y, line);
    // Dots are counted from x0, so the line ends on a dot only if its length is a multiple of 6.
    // From 40 to 86 the last dot is at 82 and four pixels of bare line follow. Each dot is a plus
    // of five pixels, so the first one sticks out one pixel to the left of x0.
    for (int x = x0; x <= x1; x += 6) {
        c.set(x, y - 1, dot);
        c.set(x, y, dot);
        c.set(x, y + 1, dot);
        c.set(x - 1, y, dot);
        c.set(x + 1, y, dot);
    }
}

// Plain panel behind the menu: the marker frames each entry over flat colour.
void menuPanel(Canvas &c) {
    // The drop shadow: the same size as the panel but three pixels further right and down. The
    // bevel then covers it except for a strip of three pixels at the right and bottom, so it has
    // to come first.
    c.fillRect(34, 140, 92, 74, kNavy0);
    bevel(c, 31, 137, 92, 74, kNavy4, kNavy0, kNavy2);
    // The frame and the flat fill are each one pixel further in than the shape before, on all
    // sides (92 x 74, 90 x 72, 88 x 70). Resizing the panel means changing all four rectangles
    // together.
    c.frame(32, 138, 90, 72, kNavy3);
    c.fillRect(33, 139, 88, 70, kNavy0);
    static const char *const labels[] = {"SMALL", "NORMAL", "LARGE", "REBOOT"};
    // Entries start at rows 148, 162, 176 and 190. The pitch of 14 is one less than the 15 rows of
    // SPR_MENU_BAR, so a change here has to be weighed against the marker's height.
    for (int k = 0; k < 4; ++k)
        drawTextCentred(c, menuFont(), labels[k], 81, 148 + 14 * k, kNearWhite, kPaleCyan, 5);
}

// Who plays which colour, above the menu: a blue box for the player, a red one for the
// computer.
void colourKey(Canvas &c) {
    // The sheet is drawn in memory, not read from sprites.bmp, so the title does not depend on
    // that file having been written before.
    IndexedImage sheet = makeSpriteSheet();
    int x = 40, y = 116;
    // Each box is 13 pixels wide and its word starts 16 pixels after the box's left edge, leaving
    // a gap of three. The second pair repeats this 41 pixels further right.
    drawSprite(c, sheet, "SPR_BOX_HUMAN", x, y);
    drawText(c, smallFont(), "YOU", x + 16, y + 3, kBluePale, kBluePale, 7);
    drawSprite(c, sheet, "SPR_BOX_COMPUTER", x + 41, y);
    drawText(c, smallFont(), "CPU", x + 57, y + 3, kRedPale, kRedPale, 7);
}

// A small match in play, drawn with the game's own sprites on a printed field.
void miniMatch(Canvas &c) {
    IndexedImage sheet = makeSpriteSheet();
    constexpr int cols = 6, rows = 5;
    // The spacing of the field is 18 pixels from dot to dot; the sprite offsets below are all
    // counted from the top-left corner of a 7 x 7 dot at x0 + 18 * i, y0 + 18 * j.
    constexpr int x0 = 162, y0 = 112; // top-left dot
    // The grid column runs through the middle of a dot, three pixels in; the grid row lies one
    // pixel below the dot's middle row.
    int gl = x0 + 3, gt = y0 + 4;     // grid lines as on the board
    // The size is the grid span plus one for the closing line plus a margin of six on each side: 6
    // * 18 + 13 = 121 wide, 5 * 18 + 13 = 103 high. This rectangle is the shadow, of which the
    // bevel leaves two pixels visible at the right and bottom.
    c.fillRect(gl - 4, gt - 4, cols * 18 + 13, rows * 18 + 13, kNavy0);
    bevel(c, gl - 6, gt - 6, cols * 18 + 13, rows * 18 + 13, kTeal3, kTeal1, kTeal0);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            // A cell fills the 17 pixels between two grid lines. The three nested rectangles leave
            // two one-pixel rings around a 13 x 13 face.
            int x = gl + 1 + i * 18, y = gt + 1 + j * 18;
            c.fillRect(x, y, 17, 17, kTeal0);
            c.fillRect(x + 1, y + 1, 15, 15, kTeal2);
            c.fillRect(x + 2, y + 2, 13, 13, kTeal1);
        }
    // One more line than there are boxes in each direction, to close the field on its far side.
    for (int k = 0; k <= cols; ++k)
        c.vline(gl + k * 18, gt, gt + rows * 18, Rgb(6, 16, 22));
    for (int k = 0; k <= rows; ++k)
        c.hline(gl, gl + cols * 18, gt + k * 18, Rgb(6, 16, 22));

    // Owners: 1 player, 2 computer. Boxes, then lines from each dot right and down.
    static const char *const boxes[rows] = {"11.22.", "1..2..", "..122.", ".....1", "2....."};
    // Line j of across runs above box row j, so there is one row more than of boxes; down has one
    // column more for the same reason. The box at [j][i] lies between across[j][i], across[j +
    // 1][i], down[j][i] and down[j][i + 1]. A '0' means no line. Box owners are not worked out
    // from the lines, so a changed position has to be entered in all three tables.
    static const char *const across[rows + 1] = {"112200", "110220", "002220",
                                                 "001201", "200011", "200000"};
    static const char *const down[rows] = {"1211020", "1012201", "0012211", "1000121", "2200011"};
    // Boxes go down before the lines: a box starts 7 rows below its dot's top and ends at row 19,
    // which is the first row of the line beneath it. That line must cover the box's bottom row.
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            char o = boxes[j][i];
            drawSprite(c, sheet,
                       o == '1'   ? "SPR_BOX_HUMAN"
                       : o == '2' ? "SPR_BOX_COMPUTER"
                                  : "SPR_BOX_EMPTY",
                       x0 + 18 * i + 6, y0 + 18 * j + 7);
        }
    // Visits the dots, 7 by 6 of them, and draws from each the line to its right and the one
    // below. A line overlaps the dots at both ends by one pixel, but its inner rows are
    // transparent there, so the rims of the dots survive whichever is drawn first.
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) {
            int dx = x0 + 18 * i, dy = y0 + 18 * j;
            drawSprite(c, sheet, "SPR_DOT", dx, dy);
            // The last column has no line to the right and the last row none downwards. Without
            // these tests the tables would be read beyond their ends.
            char h = i < cols ? across[j][i] : '0';
            char v = j < rows ? down[j][i] : '0';
            bool lastH = i == 4 && j == 3;
            if (h == '1')
                drawSprite(c, sheet, "SPR_HLINE_HUMAN", dx + 6, dy + 1);
            if (v == '1')
                drawSprite(c, sheet, "SPR_VLINE_HUMAN", dx + 1, dy + 6);
            if (h == '2')
                drawSprite(c, sheet, lastH ? "SPR_HLINE_LAST" : "SPR_HLINE_COMPUTER", dx + 6,
                           dy + 1);
            if (v == '2')
                drawSprite(c, sheet, "SPR_VLINE_COMPUTER", dx + 1, dy + 6);
        }
    // The cursor is 13 pixels wide and a dot 7, so it starts three pixels up and left to be
    // centred, here on the dot in column 2, row 4. It comes last so that its ring lies over the
    // lines, and its open middle lets the dot show through.
    drawSprite(c, sheet, "SPR_CURSOR", x0 + 18 * 2 - 3, y0 + 18 * 4 - 3);
}

} // namespace

// Paints from back to front on a canvas of 320 x 240: the backdrop first, the band before the name
// that stands on it. The colour key, menu panel and little match cover separate areas, so their
// order among themselves does not matter.
IndexedImage makeTitle() {
    Canvas c(320, 240, kNavy1);
    backdrop(c);

    titleBand(c, 10, 70);
    // With its top at 21 the name reaches row 60, the Q's tail 62 and the tail's shadow 65, just
    // above the dots of the lower edge, which begin at 68. A lower start would run into them.
    drawBigName(c, "QUADRILLE", 160, 21);

    // The two rules flank the subtitle and span 74 to 120 pixels either side of column 160. A
    // longer subtitle would need both to be shortened.
    dottedRule(c, 40, 86, 82, kNavy4, kCyan);
    drawTextCentred(c, smallFont(), "DOTS AND BOXES", 160, 79, kPaleCyan, kCyan, 4);
    dottedRule(c, 234, 280, 82, kNavy4, kCyan);

    colourKey(c);
    menuPanel(c);
    miniMatch(c);
    drawTextCentred(c, smallFont(), "A GAME BY PAPER GRID SOFTWORKS", 160, 225, kNavy4, kNavy4, 7);
    // The colour passed last is the one the canvas was filled with, as in makeResults().
    return toIndexed(c, 256, kNavy1);
}

} // namespace artgen

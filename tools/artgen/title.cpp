// The title screen: "QUADRILLE" built from claimed boxes on a dotted lattice, the four menu
// entries on a plain panel at the left, and a little match in play at the right.
#include "draw.h"
#include "palette.h"
#include "pictures.h"

namespace artgen {
namespace {

using namespace colour;

constexpr Rgb kRule(20, 30, 66);
constexpr Rgb kCross(30, 44, 92);

void backdrop(Canvas &c) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            bool rx = x % 8 == 3;
            bool ry = y % 8 == 3;
            c.set(x, y, rx && ry ? kCross : (rx || ry) ? kRule : kNavy1);
        }
}

// The menu font's bold letters, each pixel blown up to a cw x ch block; the blocks of a
// letter join into one bevelled stroke, shaded light to deep from top to bottom, blue and
// red letters in turn like the boxes of a match.
void titleLettering(Canvas &c, const std::string &text, int x0, int y0, int cw, int ch) {
    Font bold = menuFont();
    bold.spacing = 1;
    Mask cells = textMask(bold, text);
    Mask big(cells.width() * cw, cells.height() * ch);
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            if (cells.at(x / cw, y / ch))
                big.set(x, y);
    paintMask(c, big, x0 + 3, y0 + 3, kNavy0);
    paintMask(c, big.outline(), x0 + 2, y0 + 2, kNavy0);
    paintMask(c, big.outline(), x0 - 1, y0 - 1, kTealInk);

    // Which letter a column belongs to, to colour the letters in turn.
    std::vector<int> letterOf(std::size_t(cells.width()), 0);
    int col = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int w = int(bold.glyph(text[i])[0].size());
        for (int k = 0; k < w + bold.spacing && col < cells.width(); ++k)
            letterOf[std::size_t(col++)] = int(i);
    }
    const Rgb blueRamp[] = {kBluePale, kBlueLight, kBlueLight, kBlue, kBlue, kBlue, kBlueDark};
    const Rgb redRamp[] = {kRedPale, kRedLight, kRedLight, kRed, kRed, kRed, kRedDark};
    paintMask(c, big, x0, y0, [&](int mx, int my) {
        bool blue = letterOf[std::size_t(mx / cw)] % 2 == 0;
        const Rgb *ramp = blue ? blueRamp : redRamp;
        if (!big.at(mx, my - 1) || !big.at(mx - 1, my))
            return blue ? kBluePale : kRedPale;
        if (!big.at(mx, my + 1) || !big.at(mx + 1, my))
            return blue ? kBlueDeep : kRedDeep;
        return ramp[my * 7 / big.height()];
    });
}

// The lattice of dots the title's boxes sit on.
void titleLattice(Canvas &c, int x0, int y0, int w, int h, int step) {
    for (int y = y0; y <= y0 + h; y += step)
        for (int x = x0; x <= x0 + w; x += step)
            c.set(x, y, kNavy4);
}

// A dotted rule like a drawn line between two dots: ---o---o---o
void dottedRule(Canvas &c, int x0, int x1, int y, Rgb line, Rgb dot) {
    c.hline(x0, x1, y, line);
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
    c.fillRect(34, 140, 92, 74, kNavy0);
    bevel(c, 31, 137, 92, 74, kNavy4, kNavy0, kNavy2);
    c.frame(32, 138, 90, 72, kNavy3);
    c.fillRect(33, 139, 88, 70, kNavy0);
    static const char *const labels[] = {"SMALL", "NORMAL", "LARGE", "REBOOT"};
    for (int k = 0; k < 4; ++k)
        drawTextCentred(c, menuFont(), labels[k], 81, 148 + 14 * k, kNearWhite, kPaleCyan, 5);
}

// A small match in play, drawn with the game's own sprites on a printed field.
void miniMatch(Canvas &c) {
    IndexedImage sheet = makeSpriteSheet();
    constexpr int cols = 6, rows = 5;
    constexpr int x0 = 162, y0 = 112; // top-left dot
    int gl = x0 + 3, gt = y0 + 4;     // grid lines as on the board
    c.fillRect(gl - 4, gt - 4, cols * 18 + 13, rows * 18 + 13, kNavy0);
    bevel(c, gl - 6, gt - 6, cols * 18 + 13, rows * 18 + 13, kTeal3, kTeal1, kTeal0);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            int x = gl + 1 + i * 18, y = gt + 1 + j * 18;
            c.fillRect(x, y, 17, 17, kTeal0);
            c.fillRect(x + 1, y + 1, 15, 15, kTeal2);
            c.fillRect(x + 2, y + 2, 13, 13, kTeal1);
        }
    for (int k = 0; k <= cols; ++k)
        c.vline(gl + k * 18, gt, gt + rows * 18, Rgb(6, 16, 22));
    for (int k = 0; k <= rows; ++k)
        c.hline(gl, gl + cols * 18, gt + k * 18, Rgb(6, 16, 22));

    // Owners: 1 player, 2 computer. Boxes, then lines from each dot right and down.
    static const char *const boxes[rows] = {"11.22.", "1..2..", "..122.", ".....1", "2....."};
    static const char *const across[rows + 1] = {"112200", "110220", "002220",
                                                 "001201", "200011", "200000"};
    static const char *const down[rows] = {"1211020", "1012201", "0012211", "1000121", "2200011"};
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            char o = boxes[j][i];
            drawSprite(c, sheet,
                       o == '1'   ? "SPR_BOX_HUMAN"
                       : o == '2' ? "SPR_BOX_COMPUTER"
                                  : "SPR_BOX_EMPTY",
                       x0 + 18 * i + 6, y0 + 18 * j + 7);
        }
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) {
            int dx = x0 + 18 * i, dy = y0 + 18 * j;
            drawSprite(c, sheet, "SPR_DOT", dx, dy);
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
    drawSprite(c, sheet, "SPR_CURSOR", x0 + 18 * 2 - 3, y0 + 18 * 4 - 3);
}

} // namespace

IndexedImage makeTitle() {
    Canvas c(320, 240, kNavy1);
    backdrop(c);

    const std::string name = "QUADRILLE";
    Font bold = menuFont();
    bold.spacing = 1;
    int w = textWidth(bold, name) * 3;
    int x = (320 - w) / 2;
    int y = 22;
    titleLattice(c, 4, 8, 312, 66, 6);
    titleLettering(c, name, x, y, 3, 4);

    dottedRule(c, 40, 86, 82, kNavy4, kCyan);
    drawTextCentred(c, smallFont(), "DOTS AND BOXES", 160, 79, kPaleCyan, kCyan, 4);
    dottedRule(c, 234, 280, 82, kNavy4, kCyan);

    menuPanel(c);
    miniMatch(c);
    drawTextCentred(c, smallFont(), "A GAME BY PAPER GRID SOFTWORKS", 160, 225, kNavy4, kNavy4, 7);
    return toIndexed(c, 256, kNavy1);
}

} // namespace artgen

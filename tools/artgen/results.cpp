// The results sheet: three banners (won, lost, tie) over a night-time board seen in
// perspective, a strip of the two players' colours, and the ten score digits.
//
// The game makes every colour that becomes black in 16 bits transparent here, so the sheet's
// background is stored as near-black and every dark colour of a banner stays above that.
#include "draw.h"
#include "palette.h"
#include "pictures.h"

#include <algorithm>

namespace artgen {
namespace {

using namespace colour;

constexpr Rgb kClear(2, 2, 2);     // background, transparent in the game
constexpr Rgb kClearBlue(2, 2, 6); // the same, outside the banners' cut corners
constexpr int kBannerW = 81;
constexpr int kBannerH = 83;
constexpr int kHorizon = 47; // banner row of the horizon
constexpr int kDigitRow = 84;

// Floor division, right for negative numerators too.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

enum class Side { Player, Computer, Both };

// The perspective picture inside a banner's frame: a sky darkening upwards and a board
// running to the horizon, its boxes claimed in the winner's colour.
void scene(Canvas &c, int bx, Side side) {
    const Rgb skyTop(14, 16, 44), skyLow(40, 44, 104);
    const Rgb floorFar(28, 40, 84), floorNear(12, 40, 52);
    const Rgb rule(56, 140, 148);
    const Rgb dot(160, 236, 236);
    const int cx = bx + 40;
    for (int y = 4; y < kBannerH - 4; ++y)
        for (int x = bx + 4; x < bx + kBannerW - 4; ++x) {
            if (y <= kHorizon) {
                c.set(x, y, dither565(mix(skyTop, skyLow, y - 4, kHorizon - 4), x, y));
                continue;
            }
            // Rows below the horizon: d grows towards the viewer. The eye sits 28 units above
            // the board with a focal length of 62 pixels: a floor point at distance z shows
            // at d = 28 * 62 / z, and 28 / d units of the board fit in one pixel across.
            int d = y - kHorizon;
            int z = 1736 / d;
            int row = z / 16;
            bool rowLine = row != (1736 / (d + 1)) / 16;
            int wx = floorDiv((x - cx) * 28, d) + 8;
            int col = floorDiv(wx, 16);
            int nextCol = floorDiv(floorDiv((x + 1 - cx) * 28, d) + 8, 16);
            // Far off, where a box is narrower than six pixels, only the rows are drawn.
            bool colLine = col != nextCol && d >= 10;
            Rgb base = mix(floorFar, floorNear, d, kBannerH - 4 - kHorizon);
            unsigned h = unsigned(col * 7 + row * 13 + 100) % 5;
            bool claimed = (h == 1 || h == 3) && d >= 8;
            if (claimed) {
                bool blue = side == Side::Player || (side == Side::Both && h == 1);
                Rgb box = blue ? Rgb(28, 64, 170) : Rgb(160, 32, 48);
                base = mix(box, floorFar, 24 - std::min(d, 24), 40);
            }
            Rgb px = base;
            if (colLine || (rowLine && d >= 4))
                px = mix(rule, floorFar, 24 - std::min(d, 24), 30);
            if (rowLine && colLine && d > 14)
                px = dot;
            c.set(x, y, dither565(px, x, y));
        }
    // A sprinkle of stars, the same in every banner.
    for (int i = 0; i < 14; ++i) {
        int sx = 6 + (i * 37 + 11) % 69;
        int sy = 6 + (i * 23 + 5) % 38;
        c.set(bx + sx, sy, i % 3 == 0 ? Rgb(200, 216, 255) : Rgb(112, 128, 192));
    }
    // A thin glow on the horizon.
    c.hline(bx + 4, bx + kBannerW - 5, kHorizon, Rgb(72, 88, 160));
}

// The banner's frame, four pixels wide with its corners cut. left and right are each side's
// colour ramp: outer edge, light, face, inner edge.
struct FrameInk {
    Rgb edge, light, face, inner;
};

void bannerFrame(Canvas &c, int bx, const FrameInk &left, const FrameInk &right) {
    for (int y = 0; y < kBannerH; ++y)
        for (int x = 0; x < kBannerW; ++x) {
            int fromEdge = std::min(std::min(x, kBannerW - 1 - x), std::min(y, kBannerH - 1 - y));
            if (fromEdge >= 4)
                continue;
            const FrameInk &ink = x < kBannerW / 2 ? left : right;
            int cornerX = std::min(x, kBannerW - 1 - x);
            int cornerY = std::min(y, kBannerH - 1 - y);
            int corner = cornerX + cornerY; // cut corners: diagonal of 3
            Rgb px;
            if (corner < 3)
                px = kClearBlue;
            else if (fromEdge == 0 || corner == 3)
                px = ink.edge;
            else if (fromEdge == 3 || corner == 6)
                px = ink.inner;
            else if (fromEdge == 1)
                px = (y < kBannerH / 2) ? ink.light : ink.face;
            else
                px = ink.face;
            c.set(bx + x, y, px);
        }
}

// Two lines of the small font at twice its size, outlined and shadowed.
void bannerText(Canvas &c, int bx, const std::string &line1, const std::string &line2, Rgb top,
                Rgb bottom) {
    const Rgb outline(16, 16, 40);
    const Rgb shadow(12, 12, 28);
    const std::string lines[2] = {line1, line2};
    for (int i = 0; i < 2; ++i) {
        Mask m = textMask(smallFont(), lines[i]).scaled(2);
        int x = bx + (kBannerW - m.width()) / 2;
        int y = 10 + i * 18;
        paintMask(c, m.outline(), x, y + 1, shadow);
        paintMask(c, m.outline(), x - 1, y - 1, outline);
        paintMask(c, m, x, y, [&](int, int my) { return my < 7 ? top : bottom; });
    }
}

void banner(Canvas &c, int index, const std::string &line1, const std::string &line2, Side side) {
    const FrameInk blue = {Rgb(16, 28, 88), kBluePale, kBlue, kBlueDark};
    const FrameInk red = {Rgb(80, 8, 24), kRedPale, kRed, kRedDark};
    int bx = index * kBannerW;
    scene(c, bx, side);
    bannerFrame(c, bx, side == Side::Computer ? red : blue, side == Side::Player ? blue : red);
    // Gold for a win, white shading to the loser's or to both colours otherwise.
    Rgb top = side == Side::Player ? kGoldPale : kWhite;
    Rgb bottom = side == Side::Player ? kGold : side == Side::Computer ? kRedPale : kPaleCyan;
    bannerText(c, bx, line1, line2, top, bottom);
}

// Digit d in its 12 x 13 cell: light strokes, paler below, with a dark shadow that the game
// keeps (it is not near-black) so the digits stand off the red and blue panels.
void digits(Canvas &c) {
    const Rgb shadow(24, 20, 48);
    for (int d = 0; d < 10; ++d) {
        const auto &rows = scoreDigit(d);
        Mask m(kDigitInkWidth, kDigitInkHeight);
        for (int y = 0; y < kDigitInkHeight; ++y)
            for (int x = 0; x < kDigitInkWidth; ++x)
                if (rows[std::size_t(y)][std::size_t(x)] == '#')
                    m.set(x, y);
        int x0 = 12 * d + 1;
        paintMask(c, m, x0 + 1, kDigitRow + 1, shadow);
        paintMask(c, m, x0, kDigitRow,
                  [](int, int y) { return y < 6 ? kWhite : Rgb(216, 228, 244); });
    }
}

} // namespace

IndexedImage makeResults() {
    Canvas c(243, 97, kClear);
    banner(c, 0, "YOU", "WON!", Side::Player);
    banner(c, 1, "YOU", "LOST!", Side::Computer);
    banner(c, 2, "IT'S A", "TIE!", Side::Both);
    for (int x = 0; x < 120; ++x)
        c.set(x, 83, (x / 6) % 2 == 0 ? kRed : kBlue);
    digits(c);
    return toIndexed(c, 256, kClear);
}

} // namespace artgen

// The icon shows a few boxes of a match on a rounded plate of the board's teal: the player's
// blue box, the computer's red one, grey boxes still free, drawn lines and the round dots.
// Each size has its own measures (how many boxes, the pitch, how thick dots and lines are),
// chosen so that every edge falls on a whole pixel; the larger sizes get the shading of the
// game's sprites, the smallest only flat colours. The web app's maskable icons fill the whole
// square with the field's teal, since the phone cuts its own shape, and keep the boxes within
// the middle circle that every shape leaves whole.
#include "icons.h"

#include "palette.h"

#include <stdexcept>
#include <string>

namespace artgen {
namespace {

using namespace colour;

// The grey of an unclaimed box, as on the sprite sheet.
constexpr Rgb kGreyLight(208, 216, 228);
constexpr Rgb kGrey(132, 142, 162);
constexpr Rgb kGreyShade(100, 110, 132);
constexpr Rgb kGreyDeep(64, 72, 96);
// The shaded side of a dot.
constexpr Rgb kDotShade(200, 216, 236);
// The ink of the printed grid under the lines.
constexpr Rgb kGridInk(6, 16, 22);

// The measures of one size. The plate is a rounded square inset from the icon's sides, with
// a shadow `shadow` pixels below it; inside its outline and bevelled rim, the board of
// boxes x boxes is centred. Dots are `dot` pixels across and `pitch` apart; a line is `line`
// pixels thick, centred on the dots it joins.
struct Measures {
    int size;
    int boxes;
    int pitch;
    int dot;
    int line;
    int inset;
    int radius; // of the plate's corners
    int rim;    // the plate's bevelled edge inside its outline
    int shadow;
    bool bleed = false; // no plate: the field's teal fills the icon to its edges
};

const std::vector<Measures> &measuresTable() {
    static const std::vector<Measures> table = {
        // clang-format off
        // size boxes pitch dot line inset radius rim shadow
        {16,    2,    6,    2,  2,   0,    2,     0,  0},
        {32,    3,    9,    3,  1,   0,    3,     0,  0},
        {48,    3,    12,   4,  2,   1,    4,     1,  1},
        {64,    3,    16,   6,  4,   2,    6,     1,  2},
        {128,   3,    32,   10, 6,   4,    12,    3,  3},
        {256,   3,    64,   20, 12,  8,    24,    6,  6},
        // clang-format on
    };
    return table;
}

// The web app's icons: plain ones like the desktop's, and maskable ones.
const std::vector<Measures> &appMeasuresTable() {
    static const std::vector<Measures> table = {
        // clang-format off
        // size boxes pitch dot line inset radius rim shadow
        {192,   3,    48,   16, 10,  6,    18,    4,  4},
        {512,   3,    128,  40, 24,  16,   48,    12, 12},
        // clang-format on
    };
    return table;
}
const std::vector<Measures> &maskableMeasuresTable() {
    static const std::vector<Measures> table = {
        // clang-format off
        // size boxes pitch dot line inset radius rim shadow bleed
        {192,   3,    30,   10, 6,   0,    0,     0,  0,     true},
        {512,   3,    80,   26, 16,  0,    0,     0,  0,     true},
        // clang-format on
    };
    return table;
}

// The plate's left edge, its top edge (raised by half its shadow so that the two together sit
// in the middle), and the length of its side.
int plateLeft(const Measures &m) {
    return m.inset;
}
int plateTop(const Measures &m) {
    return m.inset - m.shadow / 2;
}
int plateSide(const Measures &m) {
    return m.size - 2 * m.inset;
}

// Where the first dot begins, along either axis, from the plate's top-left corner.
int boardOffset(const Measures &m) {
    int board = m.boxes * m.pitch + m.dot;
    if ((plateSide(m) - board) % 2 != 0 || (m.dot - m.line) % 2 != 0)
        throw std::runtime_error("icon of size " + std::to_string(m.size) +
                                 " would not sit on whole pixels");
    // The board must stay clear of the plate's outline and rim.
    if ((plateSide(m) - board) / 2 < 1 + m.rim)
        throw std::runtime_error("icon of size " + std::to_string(m.size) +
                                 " has a board too big for its plate");
    return (plateSide(m) - board) / 2;
}

const Measures &measuresFor(const std::vector<Measures> &table, int size) {
    for (const Measures &m : table)
        if (m.size == size)
            return m;
    throw std::runtime_error("no icon of size " + std::to_string(size));
}

// Who owns what: 1 the player, 2 the computer, 3 the computer's latest line (striped where
// the icon is large enough to show it), anything else nobody. Boxes row by row; `across`
// holds the lines from each dot to its right, `down` those from each dot downwards.
struct Position {
    std::vector<std::string> boxes;
    std::vector<std::string> across;
    std::vector<std::string> down;
};

const Position &positionFor(int boxes) {
    static const Position two = {{"1.", ".2"}, {"10", "12", "02"}, {"110", "022"}};
    static const Position three = {
        {"1..", ".2.", "..."}, {"103", "120", "020", "001"}, {"1102", "0220", "1001"}};
    return boxes == 2 ? two : three;
}

// Whether (x, y) lies inside the plate's rounded square shrunk by k pixels on every side.
bool inPlate(const Measures &m, int x, int y, int k) {
    int left = plateLeft(m) + k, right = plateLeft(m) + plateSide(m) - 1 - k;
    int top = plateTop(m) + k, bottom = plateTop(m) + plateSide(m) - 1 - k;
    if (x < left || y < top || x > right || y > bottom)
        return false;
    int r = m.radius - k;
    if (r <= 0)
        return true;
    // How far into the corner's square, counted from the centre of the corner's circle.
    int cx = x < left + r ? left + r - x : x > right - r ? x - (right - r) : 0;
    int cy = y < top + r ? top + r - y : y > bottom - r ? y - (bottom - r) : 0;
    if (cx == 0 || cy == 0)
        return true;
    // Pixels whose centres lie within the circle.
    return (2 * cx - 1) * (2 * cx - 1) + (2 * cy - 1) * (2 * cy - 1) <= 4 * r * r;
}

// The plate: a soft shadow, a dark outline, a bevelled teal rim and the field's teal face.
void drawPlate(RgbaImage &icon, const Measures &m) {
    if (m.bleed) {
        for (int y = 0; y < m.size; ++y)
            for (int x = 0; x < m.size; ++x)
                icon.set(x, y, kTeal1);
        return;
    }
    int left = plateLeft(m), top = plateTop(m), last = plateSide(m) - 1;
    for (int y = 0; y < m.size; ++y)
        for (int x = 0; x < m.size; ++x) {
            if (inPlate(m, x, y, 0)) {
                Rgb c = kTeal1;
                if (!inPlate(m, x, y, 1))
                    c = kNavy0;
                else if (!inPlate(m, x, y, 1 + m.rim))
                    c = (x - left) + (y - top) < 2 * last - (x - left) - (y - top) ? kTeal3
                                                                                   : kTeal0;
                icon.set(x, y, c);
            } else if (m.shadow > 0 && inPlate(m, x, y - m.shadow, 0)) {
                icon.set(x, y, kNavy0, 96);
            }
        }
}

// Where dot i of a row or column begins, from the plate's top-left corner.
int dotAt(const Measures &m, int i) {
    return boardOffset(m) + i * m.pitch;
}

// Where a line beside dot i begins across its length.
int lineAt(const Measures &m, int i) {
    return dotAt(m, i) + (m.dot - m.line) / 2;
}

// The empty field under a line nobody has drawn: teal, with the printed grid's ink down its
// middle where there is room for it.
void drawChannel(RgbaImage &icon, const Measures &m, int x, int y, int w, int h) {
    bool across = w > h;
    int ink = m.line < 3 ? 0 : m.line % 2 == 0 ? 2 : 1;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int t = across ? j : i;
            bool middle = 2 * t >= m.line - ink && 2 * t < m.line + ink;
            icon.set(x + i, y + j, middle ? kGridInk : kTeal1);
        }
}

// How thick a box's lit and shaded edges are: more with larger boxes, none on boxes of a few
// pixels, which stay flat.
int tileEdge(const Measures &m) {
    int w = m.pitch - m.line;
    return w < 6 ? 0 : w < 24 ? 1 : w / 20 + 1;
}

// A box as a raised tile: light edge top and left, shine in the top-left corner, shadow
// right and bottom, deeper along the bottom.
void drawTile(RgbaImage &icon, const Measures &m, int x, int y, int owner) {
    int w = m.pitch - m.line;
    Rgb light = owner == 1 ? kBluePale : owner == 2 ? kRedPale : kGreyLight;
    Rgb face = owner == 1 ? kBlue : owner == 2 ? kRed : kGrey;
    Rgb shade = owner == 1 ? kBlueDark : owner == 2 ? kRedDark : kGreyShade;
    Rgb deep = owner == 1 ? kBlueDeep : owner == 2 ? kRedDeep : kGreyDeep;
    int e = tileEdge(m);
    for (int j = 0; j < w; ++j)
        for (int i = 0; i < w; ++i) {
            Rgb c = face;
            if (e > 0) {
                if (j >= w - e)
                    c = i < e ? face : deep;
                else if (i >= w - e || j >= w - 2 * e)
                    c = i < e ? light : shade;
                else if (i < e || j < e)
                    c = light;
                else if (w >= 12 && i < 3 * e && j < 3 * e && i + j < 4 * e)
                    c = kWhite;
            }
            icon.set(x + i, y + j, c);
        }
}

// A drawn line: dark edges along both sides, the owner's colour, a white core; the computer's
// latest line is striped across instead. Thin lines are the plain colour, or its dark shade
// where the boxes are flat, so that a claimed box stands out from its own sides.
void drawLine(RgbaImage &icon, const Measures &m, int x, int y, int w, int h, int owner) {
    bool across = w > h;
    bool flatBoxes = tileEdge(m) == 0;
    Rgb edge = owner == 1 ? kBlueDark : kRedDark;
    Rgb face = flatBoxes ? edge : owner == 1 ? kBlue : kRed;
    int e = m.line < 4 ? 0 : m.line < 12 ? 1 : m.line / 6;
    int core = m.line >= 5 ? m.line - 2 * e - 2 * ((m.line - 2 * e) / 3) : 0;
    int stripe = m.line / 2 > 1 ? m.line / 2 : 2;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int t = across ? j : i;     // across the line
            int along = across ? i : j; // along it
            Rgb c = face;
            if (t < e || t >= m.line - e)
                c = edge;
            else if (owner == 3 && m.line >= 5)
                c = (along / stripe) % 2 == 0 ? face : kWhite;
            else if (2 * t >= m.line - core && 2 * t < m.line + core)
                c = kWhite;
            icon.set(x + i, y + j, c);
        }
}

// A round dot: cyan rim, lighter above, deeper below; white face with a pale shade towards
// the bottom right. Dots of a few pixels are square and white.
void drawDot(RgbaImage &icon, const Measures &m, int x, int y) {
    int d = m.dot;
    if (d < 4) {
        for (int j = 0; j < d; ++j)
            for (int i = 0; i < d; ++i)
                icon.set(x + i, y + j, kWhite);
        return;
    }
    int rim = d < 10 ? 1 : d / 8;
    // Twice the distance from the centre, so odd and even sizes share the test.
    auto inside = [d](int i, int j, int k) {
        int u = 2 * i + 1 - d, v = 2 * j + 1 - d, r = d - 2 * k;
        return u * u + v * v <= r * r + r / 2;
    };
    for (int j = 0; j < d; ++j)
        for (int i = 0; i < d; ++i) {
            if (!inside(i, j, 0))
                continue;
            bool lower = i + j >= d;
            Rgb c = kWhite;
            if (!inside(i, j, rim))
                c = lower ? kDeepCyan : kCyan;
            else if (d >= 8 && (i + j) * 4 >= 5 * d)
                c = kDotShade;
            icon.set(x + i, y + j, c);
        }
}

// The icon that `m` measures.
RgbaImage drawIcon(const Measures &m) {
    int size = m.size;
    const Position &p = positionFor(m.boxes);
    RgbaImage icon(size, size);
    drawPlate(icon, m);
    int n = m.boxes;
    int x0 = plateLeft(m), y0 = plateTop(m);
    // Boxes fill the space between the lines around them.
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            drawTile(icon, m, x0 + lineAt(m, i) + m.line, y0 + lineAt(m, j) + m.line,
                     p.boxes[std::size_t(j)][std::size_t(i)] - '0');
    // Lines run from the middle of one dot to the middle of the next; the dots cover the ends.
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            int x = x0 + dotAt(m, i) + m.dot / 2, y = y0 + dotAt(m, j) + m.dot / 2;
            if (i < n) {
                int owner = p.across[std::size_t(j)][std::size_t(i)] - '0';
                if (owner >= 1 && owner <= 3)
                    drawLine(icon, m, x, y0 + lineAt(m, j), m.pitch, m.line, owner);
                else
                    drawChannel(icon, m, x, y0 + lineAt(m, j), m.pitch, m.line);
            }
            if (j < n) {
                int owner = p.down[std::size_t(j)][std::size_t(i)] - '0';
                if (owner >= 1 && owner <= 3)
                    drawLine(icon, m, x0 + lineAt(m, i), y, m.line, m.pitch, owner);
                else
                    drawChannel(icon, m, x0 + lineAt(m, i), y, m.line, m.pitch);
            }
        }
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            drawDot(icon, m, x0 + dotAt(m, i), y0 + dotAt(m, j));
    return icon;
}

} // namespace

const std::vector<int> &iconSizes() {
    static const std::vector<int> sizes = [] {
        std::vector<int> s;
        for (const Measures &m : measuresTable())
            s.push_back(m.size);
        return s;
    }();
    return sizes;
}

const std::vector<int> &appIconSizes() {
    static const std::vector<int> sizes = [] {
        std::vector<int> s;
        for (const Measures &m : appMeasuresTable())
            s.push_back(m.size);
        return s;
    }();
    return sizes;
}

RgbaImage makeIcon(int size) {
    for (const Measures &m : appMeasuresTable())
        if (m.size == size)
            return drawIcon(m);
    return drawIcon(measuresFor(measuresTable(), size));
}

RgbaImage makeMaskableIcon(int size) {
    return drawIcon(measuresFor(maskableMeasuresTable(), size));
}

} // namespace artgen

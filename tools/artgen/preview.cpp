#include "preview.h"

#include "bmp.h"
#include "icons.h"
#include "pictures.h"
#include "sprites.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace artgen {
namespace {

IndexedImage load(const std::string &dir, const char *name) {
    return decodeBmp8(readFile(dir + "/" + name));
}

void paste(Canvas &dst, const Canvas &src, int x, int y, int scale) {
    for (int j = 0; j < src.height() * scale; ++j)
        for (int i = 0; i < src.width() * scale; ++i)
            dst.set(x + i, y + j, src.at(i / scale, j / scale));
}

// The game's screen: everything converted to 16 bits on the way in, as SDL_DisplayFormat does.
class Screen {
  public:
    Screen() : c_(320, 240, Rgb()) {}

    void copy(const IndexedImage &img, int sx, int sy, int w, int h, int dx, int dy) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                if (sx + i < img.width && sy + j < img.height)
                    c_.set(dx + i, dy + j, shown(img.colourAt(sx + i, sy + j)));
    }
    void keyed(const IndexedImage &img, int sx, int sy, int w, int h, int dx, int dy, Rgb key) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                Rgb p = img.colourAt(sx + i, sy + j);
                if (toRgb565(p) != toRgb565(key))
                    c_.set(dx + i, dy + j, shown(p));
            }
    }
    void sprite(const IndexedImage &sheet, const char *name, int dx, int dy) {
        const SpriteRegion &r = spriteRegion(name);
        keyed(sheet, r.x, r.y, r.w, r.h, dx, dy, kSpriteKey);
    }
    const Canvas &canvas() const { return c_; }

  private:
    static Rgb shown(Rgb p) { return fromRgb565(toRgb565(p)); }
    Canvas c_;
};

struct Match {
    int size = 12;
    int owner[12][12] = {}; // boxes: 0 none, 1 player, 2 computer
    int hline[13][13] = {}; // line from dot (x, y) to (x + 1, y)
    int vline[13][13] = {}; // line from dot (x, y) to (x, y + 1)
    int lastX = -1, lastY = -1;
    bool lastVertical = false;
    int markX = -1, markY = -1;
};

void drawScore(Screen &s, const IndexedImage &results, int score, int y) {
    char text[8];
    std::snprintf(text, sizeof text, "%i", score);
    std::vector<int> xs = score > 99  ? std::vector<int>{257, 271, 285}
                          : score > 9 ? std::vector<int>{263, 277}
                                      : std::vector<int>{270};
    for (std::size_t i = 0; i < xs.size(); ++i)
        s.keyed(results, 12 * (text[i] - '0'), 84, 12, 13, xs[i], y, Rgb(0, 0, 0));
}

void drawMatch(Screen &s, const Match &m, const IndexedImage &board, const IndexedImage &sheet,
               const IndexedImage &results) {
    s.copy(board, 0, 0, 320, 240, 0, 0);
    int margin = (12 - m.size) / 2;
    int human = 0, computer = 0;
    for (int x = margin; x < 12 - margin; ++x)
        for (int y = margin; y < 12 - margin; ++y) {
            int o = m.owner[x][y];
            human += o == 1;
            computer += o == 2;
            s.sprite(sheet,
                     o == 1   ? "SPR_BOX_HUMAN"
                     : o == 2 ? "SPR_BOX_COMPUTER"
                              : "SPR_BOX_EMPTY",
                     18 * x + 14, 18 * y + 15);
        }
    for (int x = margin; x <= 12 - margin; ++x)
        for (int y = margin; y <= 12 - margin; ++y) {
            bool marked = x == m.markX && y == m.markY;
            s.sprite(sheet, marked ? "SPR_DOT_MARKED" : "SPR_DOT", 18 * x + 8, 18 * y + 8);
            if (m.hline[x][y] == 1)
                s.sprite(sheet, "SPR_HLINE_HUMAN", 18 * x + 14, 18 * y + 9);
            if (m.vline[x][y] == 1)
                s.sprite(sheet, "SPR_VLINE_HUMAN", 18 * x + 9, 18 * y + 14);
            bool lastH = x == m.lastX && y == m.lastY && !m.lastVertical;
            bool lastV = x == m.lastX && y == m.lastY && m.lastVertical;
            if (m.hline[x][y] == 2)
                s.sprite(sheet, lastH ? "SPR_HLINE_LAST" : "SPR_HLINE_COMPUTER", 18 * x + 14,
                         18 * y + 9);
            if (m.vline[x][y] == 2)
                s.sprite(sheet, lastV ? "SPR_VLINE_LAST" : "SPR_VLINE_COMPUTER", 18 * x + 9,
                         18 * y + 14);
        }
    drawScore(s, results, computer, 30);
    drawScore(s, results, human, 94);
}

// A small deterministic sequence so the mock boards look played, not patterned.
unsigned nextRandom(unsigned &state) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7fff;
}

// Fills in lines at random and gives each complete box to whoever drew its last side.
void play(Match &m, int lines, unsigned seed) {
    int margin = (12 - m.size) / 2;
    int lo = margin, hi = 12 - margin;
    unsigned state = seed;
    int player = 1;
    for (int n = 0; n < lines; ++n) {
        for (int tries = 0; tries < 1000; ++tries) {
            bool vertical = nextRandom(state) % 2 != 0;
            int x = lo + int(nextRandom(state) % unsigned(hi - lo + 1));
            int y = lo + int(nextRandom(state) % unsigned(hi - lo + 1));
            int &cell = vertical ? m.vline[x][y] : m.hline[x][y];
            if (cell != 0 || (vertical ? y >= hi : x >= hi))
                continue;
            cell = player;
            bool claimed = false;
            for (int bx = lo; bx < hi; ++bx)
                for (int by = lo; by < hi; ++by)
                    if (m.owner[bx][by] == 0 && m.hline[bx][by] && m.hline[bx][by + 1] &&
                        m.vline[bx][by] && m.vline[bx + 1][by]) {
                        m.owner[bx][by] = player;
                        claimed = true;
                    }
            if (player == 2) {
                m.lastX = x;
                m.lastY = y;
                m.lastVertical = vertical;
            }
            if (!claimed)
                player = 3 - player;
            break;
        }
    }
}

} // namespace

PictureSet loadPictures(const std::string &dir) {
    return {load(dir, "board.bmp"), load(dir, "title.bmp"), load(dir, "sprites.bmp"),
            load(dir, "results.bmp")};
}

PictureSet generatedPictures() {
    std::vector<IndexedImage> images;
    for (const Artwork &a : makeArtwork())
        images.push_back(decodeBmp8(encodeBmp8(a.image, a.options)));
    return {images[0], images[1], images[2], images[3]};
}

Canvas contactSheet(const PictureSet &p) {
    Canvas board = toCanvas(p.board);
    Canvas title = toCanvas(p.title);
    Canvas sprites = toCanvas(p.sprites);
    Canvas results = toCanvas(p.results);
    constexpr int gap = 12;
    constexpr int iconScale = 4;
    int w = gap + 3 * board.width() + gap + 3 * title.width() + gap;
    int iconsWidth = gap;
    for (int size : iconSizes())
        iconsWidth += iconScale * size + gap;
    w = std::max(w, iconsWidth);
    int iconsTop = gap + 3 * board.height() + gap + 3 * results.height() + gap;
    int h = iconsTop + iconScale * iconSizes().back() + gap;
    Canvas sheet(w, h, Rgb(96, 96, 104));
    paste(sheet, board, gap, gap, 3);
    paste(sheet, title, 2 * gap + 3 * board.width(), gap, 3);
    int row2 = 2 * gap + 3 * board.height();
    paste(sheet, sprites, gap, row2, 3);
    paste(sheet, results, 2 * gap + 3 * sprites.width(), row2, 3);
    // The icons in a row along the bottom, enlarged four times, over the sheet's grey.
    int x = gap;
    for (int size : iconSizes()) {
        RgbaImage icon = makeIcon(size);
        for (int j = 0; j < iconScale * size; ++j)
            for (int i = 0; i < iconScale * size; ++i) {
                int a = icon.alphaAt(i / iconScale, j / iconScale);
                Rgb under = sheet.at(x + i, iconsTop + j);
                sheet.set(x + i, iconsTop + j,
                          mix(under, icon.colour.at(i / iconScale, j / iconScale), a, 255));
            }
        x += iconScale * size + gap;
    }
    return sheet;
}

Canvas mockScreens(const PictureSet &p) {
    const IndexedImage &board = p.board;
    const IndexedImage &title = p.title;
    const IndexedImage &sheet = p.sprites;
    const IndexedImage &results = p.results;
    std::vector<Canvas> shots;

    Match midGame;
    midGame.size = 10;
    play(midGame, 120, 7);
    midGame.markX = 4;
    midGame.markY = 6;
    Screen s1;
    drawMatch(s1, midGame, board, sheet, results);
    s1.sprite(sheet, "SPR_CURSOR", 18 * 4 + 5, 18 * 6 + 5);
    shots.push_back(s1.canvas());

    Screen s2;
    s2.copy(title, 0, 0, 320, 240, 0, 0);
    s2.sprite(sheet, "SPR_MENU_BAR", 41, 146 + 14 * 1);
    shots.push_back(s2.canvas());

    for (int b = 0; b < 3; ++b) {
        Match full;
        full.size = b == 0 ? 8 : b == 1 ? 12 : 10;
        play(full, 400, 11u + unsigned(b));
        Screen s;
        drawMatch(s, full, board, sheet, results);
        s.keyed(results, 81 * b, 0, 81, 83, 120, 79, Rgb(0, 0, 0));
        shots.push_back(s.canvas());
    }

    constexpr int gap = 8;
    constexpr int scale = 2;
    Canvas out(gap + 2 * (640 + gap), gap + 3 * (480 + gap), Rgb(96, 96, 104));
    for (std::size_t i = 0; i < shots.size(); ++i)
        paste(out, shots[i], gap + int(i % 2) * (640 + gap), gap + int(i / 2) * (480 + gap), scale);
    return out;
}

} // namespace artgen

#include "draw.h"

namespace artgen {

void bevel(Canvas &c, int x, int y, int w, int h, Rgb light, Rgb face, Rgb dark) {
    c.fillRect(x, y, w, h, face);
    c.hline(x, x + w - 1, y, light);
    c.vline(x, y, y + h - 1, light);
    c.hline(x + 1, x + w - 1, y + h - 1, dark);
    c.vline(x + w - 1, y + 1, y + h - 1, dark);
}

void drawText(Canvas &c, const Font &f, const std::string &text, int x, int y, Rgb top, Rgb bottom,
              int split) {
    Mask m = textMask(f, text);
    paintMask(c, m, x, y, [&](int, int my) { return my < split ? top : bottom; });
}

void drawTextCentred(Canvas &c, const Font &f, const std::string &text, int cx, int y, Rgb top,
                     Rgb bottom, int split) {
    drawText(c, f, text, cx - textWidth(f, text) / 2, y, top, bottom, split);
}

int tileTextWidth(const std::string &text, int cell) {
    return textWidth(smallFont(), text) * cell;
}

void drawTileText(Canvas &c, const std::string &text, int x, int y, const TileStyle &s) {
    Mask cells = textMask(smallFont(), text);
    Mask big = cells.scaled(s.cell);
    Mask ring = big.outline();
    paintMask(c, big, x + s.shadowOffset, y + s.shadowOffset, s.shadow);
    paintMask(c, big.outline(), x - 1 + s.shadowOffset, y - 1 + s.shadowOffset, s.shadow);
    paintMask(c, ring, x - 1, y - 1, s.outline);
    paintMask(c, big, x, y, [&](int mx, int my) {
        int cx = mx / s.cell;
        int cy = my / s.cell;
        int ix = mx % s.cell;
        int iy = my % s.cell;
        Rgb face = s.ramp[std::size_t(cy) % s.ramp.size()];
        if (!s.bevelTiles)
            return face;
        // Edges only where the tile meets the letter's outside, so strokes read as one piece.
        bool openUp = !cells.at(cx, cy - 1);
        bool openLeft = !cells.at(cx - 1, cy);
        bool openDown = !cells.at(cx, cy + 1);
        bool openRight = !cells.at(cx + 1, cy);
        if ((iy == 0 && openUp) || (ix == 0 && openLeft))
            return s.light;
        if ((iy == s.cell - 1 && openDown) || (ix == s.cell - 1 && openRight))
            return s.dark;
        return face;
    });
}

void drawSprite(Canvas &c, const IndexedImage &sheet, const std::string &region, int x, int y) {
    const SpriteRegion &r = spriteRegion(region);
    for (int j = 0; j < r.h; ++j)
        for (int i = 0; i < r.w; ++i) {
            Rgb p = sheet.colourAt(r.x + i, r.y + j);
            if (toRgb565(p) != toRgb565(kSpriteKey))
                c.set(x + i, y + j, p);
        }
}

} // namespace artgen

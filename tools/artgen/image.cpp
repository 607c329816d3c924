#include "image.h"

#include <map>
#include <stdexcept>
#include <string>

namespace artgen {

std::uint16_t toRgb565(Rgb c) {
    return static_cast<std::uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}

Rgb fromRgb565(std::uint16_t v) {
    int r = (v >> 11) & 31;
    int g = (v >> 5) & 63;
    int b = v & 31;
    return Rgb((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2));
}

Rgb dither565(Rgb c, int x, int y) {
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    int t = bayer[y & 3][x & 3];
    auto ch = [t](int v, int step) {
        int d = v + (t * step) / 16;
        return (d > 255 ? 255 : d) & ~(step - 1);
    };
    return Rgb(ch(c.r, 8), ch(c.g, 4), ch(c.b, 8));
}

Rgb mix(Rgb a, Rgb b, int t, int den) {
    auto ch = [t, den](int p, int q) { return (p * (den - t) + q * t + den / 2) / den; };
    return Rgb(ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b));
}

Canvas::Canvas(int width, int height, Rgb fill)
    : w_(width), h_(height), px_(static_cast<std::size_t>(width * height), fill) {}

void Canvas::set(int x, int y, Rgb c) {
    if (inside(x, y))
        px_[static_cast<std::size_t>(y * w_ + x)] = c;
}

void Canvas::fillRect(int x, int y, int w, int h, Rgb c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            set(i, j, c);
}

void Canvas::hline(int x0, int x1, int y, Rgb c) {
    for (int x = x0; x <= x1; ++x)
        set(x, y, c);
}

void Canvas::vline(int x, int y0, int y1, Rgb c) {
    for (int y = y0; y <= y1; ++y)
        set(x, y, c);
}

void Canvas::frame(int x, int y, int w, int h, Rgb c) {
    hline(x, x + w - 1, y, c);
    hline(x, x + w - 1, y + h - 1, c);
    vline(x, y, y + h - 1, c);
    vline(x + w - 1, y, y + h - 1, c);
}

void Canvas::line(int x0, int y0, int x1, int y1, Rgb c) {
    int dx = x1 > x0 ? x1 - x0 : x0 - x1;
    int dy = y1 > y0 ? y0 - y1 : y1 - y0;
    int sx = x0 < x1 ? 1 : -1;
    int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        set(x0, y0, c);
        if (x0 == x1 && y0 == y1)
            break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::blit(const Canvas &src, int sx, int sy, int w, int h, int dx, int dy) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (src.inside(sx + x, sy + y))
                set(dx + x, dy + y, src.at(sx + x, sy + y));
}

Mask Mask::outline() const {
    Mask out(w_ + 2, h_ + 2);
    for (int y = -1; y <= h_; ++y)
        for (int x = -1; x <= w_; ++x) {
            if (at(x, y))
                continue;
            bool near = false;
            for (int j = -1; j <= 1 && !near; ++j)
                for (int i = -1; i <= 1 && !near; ++i)
                    near = at(x + i, y + j);
            if (near)
                out.set(x + 1, y + 1);
        }
    return out;
}

Mask Mask::scaled(int n) const {
    Mask out(w_ * n, h_ * n);
    for (int y = 0; y < h_ * n; ++y)
        for (int x = 0; x < w_ * n; ++x)
            if (at(x / n, y / n))
                out.set(x, y);
    return out;
}

IndexedImage toIndexed(const Canvas &c, int paletteSize, Rgb filler) {
    IndexedImage img;
    img.width = c.width();
    img.height = c.height();
    img.pixels.reserve(static_cast<std::size_t>(c.width() * c.height()));
    std::map<std::uint32_t, std::uint8_t> index;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            Rgb p = c.at(x, y);
            std::uint32_t key = (std::uint32_t(p.r) << 16) | (std::uint32_t(p.g) << 8) | p.b;
            auto it = index.find(key);
            if (it == index.end()) {
                if (static_cast<int>(img.palette.size()) >= paletteSize)
                    throw std::runtime_error("picture has more than " +
                                             std::to_string(paletteSize) + " colours");
                it = index.emplace(key, static_cast<std::uint8_t>(img.palette.size())).first;
                img.palette.push_back(p);
            }
            img.pixels.push_back(it->second);
        }
    while (static_cast<int>(img.palette.size()) < paletteSize)
        img.palette.push_back(filler);
    return img;
}

Canvas toCanvas(const IndexedImage &img) {
    Canvas c(img.width, img.height, Rgb());
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            c.set(x, y, img.colourAt(x, y));
    return c;
}

} // namespace artgen

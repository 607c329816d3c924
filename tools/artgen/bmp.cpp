/*
 * Turns palette and true-colour pictures into BMP bytes and back in memory, with separate helpers
 * to load and save those bytes. Both encoders emit the same 54 header bytes through putHeaders,
 * then append rows from the bottom up. decodeBmp8 is strict and wants the size and offset fields
 * to agree exactly with the data, while decodeBmp24 finds the pixels through the header's offset
 * and tolerates longer headers and trailing bytes. Bad input is reported by throwing.
 */
#include "bmp.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace artgen {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;

// Low byte first whatever the host's byte order: 0x0436 goes out as 36 04. Bits above the low 16
// are dropped.
void put16(std::vector<std::uint8_t> &out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

void put32(std::vector<std::uint8_t> &out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// No bounds check: at + 1 must lie inside the vector, and at + 3 for get32. The decoders ensure
// this by first refusing input under 54 bytes, as no header field they read goes beyond byte 53.
std::uint32_t get16(const std::vector<std::uint8_t> &in, std::size_t at) {
    return std::uint32_t(in[at]) | (std::uint32_t(in[at + 1]) << 8);
}

std::uint32_t get32(const std::vector<std::uint8_t> &in, std::size_t at) {
    return get16(in, at) | (get16(in, at + 2) << 16);
}

// Rounds up to a multiple of four by integer division: 243 gives 246 / 4 = 61 and so 244, while 76
// stays 76.
int paddedRow(int bytes) {
    return (bytes + 3) / 4 * 4;
}

// Appends exactly 54 bytes, so dataOffset must count these plus any palette the caller writes
// next. A positive height tells readers that the bottom row comes first, which is why both
// encoders loop y downwards.
void putHeaders(std::vector<std::uint8_t> &out, std::uint32_t dataOffset, int width, int height,
                int bitCount, std::uint32_t imageSize, const BmpOptions &opt) {
    out.push_back('B');
    out.push_back('M');
    put32(out, dataOffset + imageSize);
    put16(out, 0);
    put16(out, 0);
    put32(out, dataOffset);
    put32(out, kInfoHeaderSize);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(bitCount));
    put32(out, 0); // BI_RGB
    put32(out, imageSize);
    put32(out, static_cast<std::uint32_t>(opt.pixelsPerMetre));
    put32(out, static_cast<std::uint32_t>(opt.pixelsPerMetre));
    put32(out, opt.coloursUsed);
    put32(out, 0); // every colour important
}

} // namespace

std::vector<std::uint8_t> encodeBmp8(const IndexedImage &img, const BmpOptions &opt) {
    if (img.palette.empty() || img.palette.size() > 256)
        throw std::runtime_error("an 8-bit picture needs 1 to 256 palette entries");
    // For a 243 x 97 picture with 256 colours, row is 244, imageSize 23668 and dataOffset 54 +
    // 1024 = 1078, giving a file of 24746 bytes.
    int row = paddedRow(img.width);
    auto imageSize = static_cast<std::uint32_t>(row * img.height);
    auto dataOffset = kFileHeaderSize + kInfoHeaderSize + 4 * std::uint32_t(img.palette.size());
    std::vector<std::uint8_t> out;
    out.reserve(dataOffset + imageSize);
    // The colours-used field comes from opt, not from the palette's size. decodeBmp8 takes 0 there
    // as 256 entries, so a shorter palette needs opt.coloursUsed set to its size or the file will
    // not read back.
    putHeaders(out, dataOffset, img.width, img.height, 8, imageSize, opt);
    for (const Rgb &c : img.palette) {
        // Palette entries are stored blue first, with a zero fourth byte that decodeBmp8 insists
        // on.
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    for (int y = img.height - 1; y >= 0; --y) {
        for (int x = 0; x < img.width; ++x)
            out.push_back(img.pixels[static_cast<std::size_t>(y * img.width + x)]);
        for (int x = img.width; x < row; ++x)
            out.push_back(0);
    }
    return out;
}

IndexedImage decodeBmp8(const std::vector<std::uint8_t> &in, BmpInfo *infoOut) {
    auto fail = [](const char *why) { throw std::runtime_error(std::string("BMP: ") + why); };
    if (in.size() < kFileHeaderSize + kInfoHeaderSize)
        fail("file too short for its headers");
    if (in[0] != 'B' || in[1] != 'M')
        fail("no BM signature");
    BmpInfo info;
    info.fileSize = get32(in, 2);
    info.reservedIsZero = get16(in, 6) == 0 && get16(in, 8) == 0;
    info.dataOffset = get32(in, 10);
    if (get32(in, 14) != kInfoHeaderSize)
        fail("not a 40-byte info header");
    info.width = static_cast<std::int32_t>(get32(in, 18));
    info.height = static_cast<std::int32_t>(get32(in, 22));
    if (get16(in, 26) != 1)
        fail("planes field is not 1");
    if (get16(in, 28) != 8)
        fail("not 8 bits per pixel");
    if (get32(in, 30) != 0)
        fail("compressed");
    info.imageSize = get32(in, 34);
    info.xPixelsPerMetre = static_cast<std::int32_t>(get32(in, 38));
    info.yPixelsPerMetre = static_cast<std::int32_t>(get32(in, 42));
    info.coloursUsed = get32(in, 46);
    info.coloursImportant = get32(in, 50);
    // These limits also keep the row and size arithmetic below from overflowing. A top-first file
    // has a negative height and is refused here.
    if (info.width <= 0 || info.height <= 0 || info.width > 4096 || info.height > 4096)
        fail("width or height out of range (bottom-up files only)");
    info.paletteEntries = info.coloursUsed == 0 ? 256 : info.coloursUsed;
    if (info.paletteEntries > 256)
        fail("more than 256 palette entries");
    if (info.dataOffset != kFileHeaderSize + kInfoHeaderSize + 4 * info.paletteEntries)
        fail("pixel data does not follow the palette");
    info.rowLength = paddedRow(info.width);
    auto need = static_cast<std::size_t>(info.rowLength) * std::size_t(info.height);
    if (info.imageSize != need)
        fail("image-size field is not row length x height");
    // Once this passes, the palette and pixel reads below lie inside the vector, so the loops
    // index without further checks.
    if (info.fileSize != in.size() || in.size() != info.dataOffset + need)
        fail("file size does not match its contents");

    IndexedImage img;
    img.width = info.width;
    img.height = info.height;
    for (std::uint32_t i = 0; i < info.paletteEntries; ++i) {
        std::size_t at = kFileHeaderSize + kInfoHeaderSize + 4 * i;
        img.palette.emplace_back(in[at + 2], in[at + 1], in[at]);
        if (in[at + 3] != 0)
            fail("palette entry with a non-zero fourth byte");
    }
    img.pixels.resize(std::size_t(img.width) * std::size_t(img.height));
    for (int y = 0; y < img.height; ++y) {
        std::size_t rowAt = info.dataOffset + std::size_t(img.height - 1 - y) * info.rowLength;
        for (int x = 0; x < info.rowLength; ++x) {
            std::uint8_t v = in[rowAt + std::size_t(x)];
            if (x >= img.width) {
                // Non-zero padding is only noted, leaving the caller to judge it through BmpInfo.
                // A pixel index past the palette throws, because a later colour lookup would have
                // no entry for it.
                info.paddingIsZero = info.paddingIsZero && v == 0;
                continue;
            }
            if (v >= info.paletteEntries)
                fail("pixel refers past the palette");
            img.pixels[std::size_t(y * img.width + x)] = v;
        }
    }
    // Reached only on success; after a throw the caller's BmpInfo is unchanged.
    if (infoOut)
        *infoOut = info;
    return img;
}

std::vector<std::uint8_t> encodeBmp24(const Canvas &c) {
    int row = paddedRow(c.width() * 3);
    auto imageSize = static_cast<std::uint32_t>(row * c.height());
    std::vector<std::uint8_t> out;
    putHeaders(out, kFileHeaderSize + kInfoHeaderSize, c.width(), c.height(), 24, imageSize,
               BmpOptions());
    for (int y = c.height() - 1; y >= 0; --y) {
        for (int x = 0; x < c.width(); ++x) {
            Rgb p = c.at(x, y);
            out.push_back(p.b);
            out.push_back(p.g);
            out.push_back(p.r);
        }
        for (int x = c.width() * 3; x < row; ++x)
            out.push_back(0);
    }
    return out;
}

Canvas decodeBmp24(const std::vector<std::uint8_t> &in) {
    auto fail = [](const char *why) { throw std::runtime_error(std::string("BMP: ") + why); };
    if (in.size() < kFileHeaderSize + kInfoHeaderSize)
        fail("file too short for its headers");
    if (in[0] != 'B' || in[1] != 'M')
        fail("no BM signature");
    std::uint32_t dataOffset = get32(in, 10);
    // Longer info headers are accepted because the fields used here sit in the first 40 bytes and
    // the pixels are found through dataOffset.
    if (get32(in, 14) < kInfoHeaderSize)
        fail("info header shorter than 40 bytes");
    auto width = static_cast<std::int32_t>(get32(in, 18));
    auto height = static_cast<std::int32_t>(get32(in, 22));
    if (get16(in, 28) != 24)
        fail("not 24 bits per pixel");
    if (get32(in, 30) != 0)
        fail("compressed");
    bool topFirst = height < 0;
    if (topFirst)
        height = -height;
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096)
        fail("width or height out of range");
    int row = paddedRow(3 * width);
    // The offset is compared first, since the unsigned subtraction would wrap to a huge value if
    // dataOffset were past the end.
    if (dataOffset > in.size() || in.size() - dataOffset < std::size_t(row) * std::size_t(height))
        fail("file too short for its pixels");
    Canvas c(width, height, Rgb());
    for (int y = 0; y < height; ++y) {
        std::size_t rowAt = dataOffset + std::size_t(topFirst ? y : height - 1 - y) * row;
        for (int x = 0; x < width; ++x) {
            std::size_t at = rowAt + 3 * std::size_t(x);
            c.set(x, y, Rgb(in[at + 2], in[at + 1], in[at]));
        }
    }
    return c;
}

std::vector<std::uint8_t> readFile(const std::string &path) {
    std::ifstream f(path, std::ios::binary);
    if (!f)
        throw std::runtime_error("cannot open " + path);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f),
                                     std::istreambuf_iterator<char>());
}

void writeFile(const std::string &path, const std::vector<std::uint8_t> &bytes) {
    // Binary mode stops newline bytes from being translated on Windows, which would shift the
    // pixel data.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f)
        throw std::runtime_error("cannot write " + path);
    f.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    if (!f)
        throw std::runtime_error("error writing " + path);
}

} // namespace artgen

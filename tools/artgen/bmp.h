// Reading and writing the Windows BMP files the game embeds: 8 bits a pixel with a palette,
// rows bottom first, each row padded to four bytes. Also a plain 24-bit writer for previews.
#pragma once

#include "image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

struct BmpOptions {
    int pixelsPerMetre = 2835;
    // Written to the colours-used field; 0 means "as many as the bit depth allows".
    std::uint32_t coloursUsed = 0;
};

std::vector<std::uint8_t> encodeBmp8(const IndexedImage &img, const BmpOptions &opt);

// The header fields of an 8-bit file, as read back.
struct BmpInfo {
    std::uint32_t fileSize = 0;
    std::uint32_t dataOffset = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t imageSize = 0;
    std::int32_t xPixelsPerMetre = 0;
    std::int32_t yPixelsPerMetre = 0;
    std::uint32_t coloursUsed = 0;
    std::uint32_t coloursImportant = 0;
    std::uint32_t paletteEntries = 0;
    int rowLength = 0;
    bool paddingIsZero = true;
    bool reservedIsZero = true;
};

// Decodes an uncompressed, bottom-up, one-plane 8-bit file; throws std::runtime_error on
// anything else or on a file whose sizes do not add up.
IndexedImage decodeBmp8(const std::vector<std::uint8_t> &bytes, BmpInfo *info = nullptr);

std::vector<std::uint8_t> encodeBmp24(const Canvas &c);

// Decodes an uncompressed file of 24 bits a pixel, as the game's tests save their frames;
// rows bottom first or top first. Throws std::runtime_error on anything else.
Canvas decodeBmp24(const std::vector<std::uint8_t> &bytes);

std::vector<std::uint8_t> readFile(const std::string &path);
void writeFile(const std::string &path, const std::vector<std::uint8_t> &bytes);

} // namespace artgen

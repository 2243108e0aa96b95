#pragma once

#include "engine/core/math/Color32.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// An RGBA8 picture in memory: what a texture is made from and what a screenshot reads back.
// NOTE: rows run bottom to top, like screen points and texture coordinates (y up), so At(x, y) of a screenshot is
// the pixel at screen point (x, y). PNG files store rows top first; ReadPng and WritePng turn them.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // width * height, row 0 at the bottom

    PixelBuffer() = default;
    // InvalidArgument for a negative size.
    PixelBuffer(int width, int height, Color32 fill = {});

    bool Empty() const { return width <= 0 || height <= 0; }
    // IndexOutOfRange outside the picture.
    Color32 At(int x, int y) const;
    Color32& At(int x, int y);
};

// The picture in a PNG file (any channel count, turned into RGBA8); none, with an error in the log, when the file
// is missing or is no PNG stb_image can read.
std::optional<PixelBuffer> ReadPng(const std::filesystem::path& file);
// Decodes PNG bytes already in memory; none, with an error in the log naming name, when they are no PNG stb_image
// can read.
std::optional<PixelBuffer> DecodePng(std::span<const std::uint8_t> bytes, const std::string& name);
// Writes the picture as an RGBA PNG; false, with an error in the log, when it is empty or the file can not be
// written.
bool WritePng(const PixelBuffer& picture, const std::filesystem::path& file);

}  // namespace engine

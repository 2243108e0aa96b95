/*
 * Builds RGBA pictures in memory and carries them to and from PNG. ReadPng takes in the whole file
 * and leaves the rest to DecodePng, which has stb_image unpack the bytes and then copies the rows
 * in reverse order; WritePng reverses them again on the way out, so a picture that is read and
 * written keeps its orientation. Bad files and data are logged and reported by the return value,
 * while a bad size or position throws.
 */
#include "engine/render/PixelBuffer.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"

#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace engine {

PixelBuffer::PixelBuffer(int width, int height, Color32 fill) : width(width), height(height) {
    if (width < 0 || height < 0)
        throw InvalidArgument(fmt::format("pixels: size [{} x {}] is negative", width, height));
    // Multiplied as size_t because int would overflow on large sides: 50000 x 50000 is 2.5
    // billion. A side of zero leaves pixels empty.
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

Color32 PixelBuffer::At(int x, int y) const {
    // Each axis is checked by itself, since x == width would otherwise land on the first pixel of
    // the next row.
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw IndexOutOfRange(fmt::format("pixels: [{}, {}] outside [{} x {}]", x, y, width, height));
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

Color32& PixelBuffer::At(int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw IndexOutOfRange(fmt::format("pixels: [{}, {}] outside [{} x {}]", x, y, width, height));
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

std::optional<PixelBuffer> DecodePng(std::span<const std::uint8_t> bytes, const std::string& name) {
    int w = 0, h = 0, channels = 0;
    // stb_image takes the length as an int, so a longer input has to be turned away before the
    // cast below.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        Log::Error("png: [{}] is too large, loading nothing", name);
        return std::nullopt;
    }
    // Asking for 4 channels makes stb_image expand grey or RGB files, which the cast to Color32
    // below relies on. The deleter frees the pixels on every way out, exceptions included.
    std::unique_ptr<stbi_uc, void (*)(void*)> data(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4), stbi_image_free);
    if (!data) {
        Log::Error("png: [{}] can not be decoded ({}), loading nothing", name, stbi_failure_reason());
        return std::nullopt;
    }
    PixelBuffer picture(w, h);
    const auto* source = reinterpret_cast<const Color32*>(data.get());
    for (int y = 0; y < h; ++y) {
        // With h = 3, row y = 0 comes from source row 2, the last one in the file.
        const Color32* row = source + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w);
        std::copy(row, row + w, picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * w);
    }
    return picture;
}

std::optional<PixelBuffer> ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("png: [{}] can not be opened, loading nothing", file.string());
        return std::nullopt;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodePng(bytes, file.string());
}

bool WritePng(const PixelBuffer& picture, const std::filesystem::path& file) {
    if (picture.Empty()) {
        Log::Error("png: nothing to write to [{}]", file.string());
        return false;
    }
    static_assert(sizeof(Color32) == 4, "Color32 is four packed bytes");
    // The last row in memory is the top one, which PNG wants first: a negative stride walks up from it.
    const auto* top = reinterpret_cast<const std::uint8_t*>(picture.pixels.data()) +
                      static_cast<std::size_t>(picture.height - 1) * static_cast<std::size_t>(picture.width) * 4;
    // Offset and stride count bytes: for a 2 x 3 picture top is at byte 16 and the stride is -8,
    // so rows are read at 16, 8 and 0.
    if (stbi_write_png(file.string().c_str(), picture.width, picture.height, 4, top, -picture.width * 4) == 0) {
        Log::Error("png: [{}] can not be written", file.string());
        return false;
    }
    return true;
}

}  // namespace engine

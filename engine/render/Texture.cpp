/*
 * Decodes, stores and edits picture pixels on the CPU, and maps texture ids to live textures. A
 * name asked of Resources goes through the registered loader, to the procedural maker or through
 * LoadPng and DecodeImage, and the new Texture takes over the pixels. These lie either in image_
 * as RGBA or in packed_ at one or two bytes a pixel; packedChannels_ says which. Replacing them
 * raises the version, which is how the GL backend knows its copy is stale, while SetPixel leaves
 * the version alone, so edits need an Apply.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/ProceduralTextures.h"

namespace talon {

Image::Image(int w, int h, Color32 fill) : width(std::max(0, w)), height(std::max(0, h)) {
    // The cast comes first so that the product is taken in size_t, not int. A negative side is
    // already 0 here and gives an empty array.
    pixels.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
        pixels[i + 3] = fill.a;
    }
}

Color32 Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // Four bytes a pixel, row by row: in a picture 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 =
    // 36.
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::set(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::FlipRows() {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> tmp(row);
    // Stopping at half the height swaps each pair once; with 5 rows, 0 and 4 then 1 and 3 change
    // places and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &pixels[y * row];
        uint8_t* b = &pixels[(height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

bool SavePng(const Image& image, const std::string& path) {
    if (image.empty()) return false;
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) != 0;
}

bool DecodeImage(const uint8_t* data, size_t size, Image& out, int maxSide) {
    // stb takes the length as an int, so the bound of 1 << 30 keeps the casts below lossless.
    if (!data || size == 0 || size > static_cast<size_t>(1 << 30)) return false;
    int w = 0, h = 0, comp = 0;
    // Check the header first so a hostile file cannot make us allocate a huge picture.
    if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &comp)) return false;
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) return false;
    // The last argument forces four channels whatever the file holds; the copy of w * h * 4 bytes
    // relies on it. `out` is written only after decoding succeeded, so a failure leaves it as it
    // was.
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &comp, 4);
    if (!pixels) return false;
    out.width = w;
    out.height = h;
    out.pixels.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return true;
}

bool LoadPng(const std::string& path, Image& out, int maxSide) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return DecodeImage(bytes.data(), bytes.size(), out, maxSide);
}

uint64_t Texture::nextId() {
    // Ids start at 1 and are not handed out again, so a cache keyed by id cannot take a new
    // texture for a destroyed one.
    static std::atomic<uint64_t> counter{1};
    return counter++;
}

namespace {
std::unordered_map<uint64_t, Texture*>& liveTextures() {
    // Built on first use, inside the first texture's constructor; it therefore outlives static
    // textures such as White(), whose destructors still erase from it.
    static std::unordered_map<uint64_t, Texture*> table;
    return table;
}
}  // namespace

Texture::Texture() : id_(nextId()) { liveTextures()[id_] = this; }

// width_ and height_ are declared after image_, so they read the picture already moved into place.
Texture::Texture(Image image, std::string name)
    : id_(nextId()), name_(std::move(name)), image_(std::move(image)), width_(image_.width), height_(image_.height) {
    liveTextures()[id_] = this;
}

Texture::~Texture() { liveTextures().erase(id_); }

Texture* Texture::FindById(uint64_t id) {
    auto it = liveTextures().find(id);
    return it == liveTextures().end() ? nullptr : it->second;
}

void Texture::SetImage(Image image) {
    image_ = std::move(image);
    width_ = image_.width;
    height_ = image_.height;
    // Swapping with an empty vector gives the memory back.
    std::vector<uint8_t>().swap(packed_);
    packedChannels_ = 0;
    released_ = false;
    ++version_;
}

void Texture::setPacked(int w, int h, int channels, std::vector<uint8_t> pixels) {
    w = std::max(0, w);
    h = std::max(0, h);
    // Pads short input with zeros and cuts long input, so GetPixel can index by width and height
    // alone.
    pixels.resize(static_cast<size_t>(w) * h * channels, 0);
    image_ = Image();
    packed_ = std::move(pixels);
    width_ = w;
    height_ = h;
    packedChannels_ = channels;
    released_ = false;
    ++version_;
}

void Texture::SetCoverage(int w, int h, std::vector<uint8_t> alpha) { setPacked(w, h, 1, std::move(alpha)); }

void Texture::SetRedGreen(int w, int h, std::vector<uint8_t> redGreen) { setPacked(w, h, 2, std::move(redGreen)); }

// The version stays as it is: raising it would make the backend upload again from pixels that are
// gone.
void Texture::ReleasePixels() const {
    if (released_ || readable) return;
    image_ = Image();
    std::vector<uint8_t>().swap(packed_);  // `packed_ = {}` would empty it and keep its memory
    released_ = true;
}

void Texture::SetPixel(int x, int y, const Color& c) {
    if (!packedChannels_) image_.set(x, y, c.ToBytes());
}
Color Texture::GetPixel(int x, int y) const {
    if (!packedChannels_) return image_.at(x, y).ToColor();
    // Width and height survive a release while packed_ is empty, so the flag has to be tested
    // before indexing.
    if (released_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const uint8_t* p = &packed_[(static_cast<size_t>(y) * width_ + x) * packedChannels_];
    return (packedChannels_ == 1 ? Color32{255, 255, 255, p[0]} : Color32{p[0], p[1], 0, 255}).ToColor();
}

std::shared_ptr<Texture> Texture::White() {
    static std::shared_ptr<Texture> white = std::make_shared<Texture>(Image(1, 1, {255, 255, 255, 255}), "white");
    return white;
}

void RegisterTextureLoader() {
    Resources::RegisterLoader<Texture>([](const std::string& name) -> std::shared_ptr<Texture> {
        // Searching backwards from position 0 can only match a prefix: "proc/water" asks the maker
        // for "water".
        if (name.rfind("proc/", 0) == 0) {
            auto texture = MakeProceduralTexture(name.substr(5));
            if (!texture) Log::Warning("no procedural texture \"" + name + "\"");
            return texture;
        }
        Image image;
        if (!LoadPng(Resources::PathOf(name, ".png").string(), image)) {
            Log::Warning("the texture \"" + name + "\" could not be read");
            return nullptr;
        }
        return std::make_shared<Texture>(std::move(image), name);
    });
}

}  // namespace talon

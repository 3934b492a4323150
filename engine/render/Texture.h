// Textures as the renderer sees them: RGBA8 pixels kept on the CPU (the backend uploads
// them, with mipmaps, whenever `version` changes), sampling settings, and PNG reading and
// writing for assets and screenshots.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace talon {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Point, Bilinear, Trilinear };

// A plain RGBA8 picture; row 0 is the top row (as PNG files store it).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4

    Image() = default;
    Image(int w, int h, Color32 fill = {0, 0, 0, 0});
    bool empty() const { return width <= 0 || height <= 0; }
    Color32 at(int x, int y) const;
    void set(int x, int y, Color32 c);
    void FlipRows();  // GL reads bottom row first
};

bool SavePng(const Image& image, const std::string& path);
// Refuses pictures over `maxSide` pixels a side (untrusted files).
bool LoadPng(const std::string& path, Image& out, int maxSide = 8192);
bool DecodeImage(const uint8_t* data, size_t size, Image& out, int maxSide = 8192);

class Texture {
public:
    Texture();
    explicit Texture(Image image, std::string name = "");
    ~Texture();
    Texture(const Texture&) = delete;  // the id names one texture
    Texture& operator=(const Texture&) = delete;

    // The live texture with this id (the UI's draw lists carry ids), or nullptr.
    static Texture* FindById(uint64_t id);

    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    int width() const { return width_; }
    int height() const { return height_; }
    // The RGBA pixels; empty for a coverage texture and once the pixels were released (see
    // `readable`).
    const Image& image() const { return image_; }
    // Replaces the pixels (released or not, coverage or not); the backend re-uploads them
    // before the next draw.
    void SetImage(Image image);

    // A white picture whose alpha is one byte a pixel (glyph atlases): a quarter of an RGBA
    // picture's memory on the CPU and on the GPU, drawn the same. GetPixel reads white with
    // that alpha; SetPixel leaves it alone.
    void SetCoverage(int w, int h, std::vector<uint8_t> alpha);
    bool isCoverage() const { return packedChannels_ == 1; }
    const std::vector<uint8_t>& coverage() const { return packed_; }
    // A picture of two values a pixel, red then green (maps of two quantities): half an RGBA
    // picture's memory, drawn as that picture with blue 0 and alpha 1.
    void SetRedGreen(int w, int h, std::vector<uint8_t> redGreen);
    // Bytes a pixel of a coverage (1) or red-green (2) picture, whose pixels packedPixels()
    // holds; 0 for an RGBA image().
    int packedChannels() const { return packedChannels_; }
    const std::vector<uint8_t>& packedPixels() const { return packed_; }
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;
    void Apply() { ++version_; }

    TextureWrap wrapMode = TextureWrap::Repeat;
    TextureFilter filterMode = TextureFilter::Trilinear;
    // A request only: backends cap it (software renderers get none, see the GL backend).
    int anisoLevel = 1;
    // False for a picture nobody reads back and that lives no longer than its renderer (a
    // window's font atlas): the renderer then drops the CPU copy once the picture is on the
    // GPU and keeps the GPU copy for as long as the texture lives. Width and height stay;
    // image() is empty and GetPixel reads clear from then on.
    bool readable = true;
    bool pixelsReleased() const { return released_; }
    // The renderer's call after uploading an unreadable texture.
    void ReleasePixels() const;

    // A 1x1 white texture, for materials without a picture.
    static std::shared_ptr<Texture> White();

private:
    static uint64_t nextId();
    void setPacked(int w, int h, int channels, std::vector<uint8_t> pixels);
    uint64_t id_;
    uint64_t version_ = 1;
    std::string name_;
    // The pixels are the renderer's to drop (ReleasePixels) on a texture it was told nobody reads.
    mutable Image image_;
    mutable std::vector<uint8_t> packed_;  // a coverage or red-green texture's pixels
    mutable bool released_ = false;
    int packedChannels_ = 0;
    int width_ = 0, height_ = 0;
};

// Registers the Texture loader: "proc/<name>" gives a procedural texture, any other name
// reads assets/resources/<name>.png.
void RegisterTextureLoader();

}  // namespace talon

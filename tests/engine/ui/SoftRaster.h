// A small software rasteriser for ImGui draw data, so UI tests can look at pixels (and write
// PNGs for people) without a GPU. Nearest-texel sampling, straight alpha blending, scissors.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"

struct ImDrawData;

namespace uitest {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

class SoftRaster {
public:
    SoftRaster(int width, int height, talon::Color32 background);

    // The font atlas is known already; other ids need their pixels.
    void AddTexture(uint64_t id, Picture picture);
    void Draw(const ImDrawData& data);

    talon::Color32 at(int x, int y) const;  // clamped to the picture
    // Pixels in [x0, x1) × [y0, y1) (top-left origin) whose colour is within `tolerance` of `c`
    // on every channel, as a fraction of the area.
    float Fraction(int x0, int y0, int x1, int y1, talon::Color32 c, int tolerance) const;
    // Pixels in the area differing from the background.
    float Coverage(int x0, int y0, int x1, int y1) const;
    bool SavePng(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    talon::Color32 background_;
    std::vector<float> pixels_;  // rgba, 0..1
    std::unordered_map<uint64_t, Picture> textures_;
};

// A solid picture, handy for "which picture is where" tests.
Picture SolidPicture(int width, int height, talon::Color32 c);

}  // namespace uitest

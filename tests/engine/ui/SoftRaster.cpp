/*
 * Draws ImGui triangle lists on the CPU into a canvas of floats and answers questions about the
 * result. The canvas starts as the background colour, and each Draw blends over what is already
 * there, in command order. Pictures must be registered before the Draw that uses them. Reading
 * goes through at(), which rounds to bytes, so the statistics and the saved PNG see the same
 * colours.
 */
#include "SoftRaster.h"

#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/Fonts.h"

namespace uitest {

SoftRaster::SoftRaster(int width, int height, talon::Color32 background)
    : width_(width), height_(height), background_(background), pixels_(static_cast<size_t>(width * height) * 4) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = background.r / 255.0f;
        pixels_[i + 1] = background.g / 255.0f;
        pixels_[i + 2] = background.b / 255.0f;
        pixels_[i + 3] = 1.0f;
    }
}

// Takes over the pixels and replaces any picture already held under the id.
void SoftRaster::AddTexture(uint64_t id, Picture picture) { textures_[id] = std::move(picture); }

void SoftRaster::Draw(const ImDrawData& data) {
    // The atlas pixels may have been released after an upload, so they are asked for explicitly;
    // plain Get() could leave the image null.
    const auto& fonts = talon::ui::FontLibrary::GetWithPixels();
    const talon::ui::FontAtlasImage atlas = fonts.atlasImage();
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            // A callback command carries no triangles to fill.
            if (cmd.UserCallback) continue;
            const uint64_t id = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(cmd.GetTexID()));
            // If the id is neither the atlas nor a registered picture, texels stays null and the
            // triangles show their vertex colours alone.
            int tw = 0, th = 0;
            const uint8_t* texels = nullptr;
            if (id == fonts.atlasTextureId()) {
                tw = atlas.width;
                th = atlas.height;
                texels = atlas.rgba;
            } else if (auto it = textures_.find(id); it != textures_.end()) {
                tw = it->second.width;
                th = it->second.height;
                texels = it->second.rgba.data();
            }
            // ClipRect holds left, top, right and bottom in x, y, z and w. Rounding outwards keeps
            // partly clipped pixels: 10.4 to 20.2 becomes 10 up to, but not including, 21.
            const int cx0 = std::max(0, static_cast<int>(std::floor(cmd.ClipRect.x)));
            const int cy0 = std::max(0, static_cast<int>(std::floor(cmd.ClipRect.y)));
            const int cx1 = std::min(width_, static_cast<int>(std::ceil(cmd.ClipRect.z)));
            const int cy1 = std::min(height_, static_cast<int>(std::ceil(cmd.ClipRect.w)));
            for (unsigned int i = 0; i + 2 < cmd.ElemCount; i += 3) {
                const ImDrawVert* v[3];
                for (int k = 0; k < 3; ++k) v[k] = &list->VtxBuffer[cmd.VtxOffset + list->IdxBuffer[cmd.IdxOffset + i + k]];
                // Twice the signed area. The sign is kept because it cancels in the weights below,
                // so both windings are filled.
                const float area = (v[1]->pos.x - v[0]->pos.x) * (v[2]->pos.y - v[0]->pos.y) -
                                   (v[2]->pos.x - v[0]->pos.x) * (v[1]->pos.y - v[0]->pos.y);
                // A triangle this thin has no inside, and its area is about to be a divisor.
                if (std::fabs(area) < 1e-8f) continue;
                // The bounding box is cut to the clip area; if they don't meet, the range is empty
                // and the loops do nothing.
                const int x0 = std::max(cx0, static_cast<int>(std::floor(std::min({v[0]->pos.x, v[1]->pos.x, v[2]->pos.x}))));
                const int x1 = std::min(cx1, static_cast<int>(std::ceil(std::max({v[0]->pos.x, v[1]->pos.x, v[2]->pos.x}))));
                const int y0 = std::max(cy0, static_cast<int>(std::floor(std::min({v[0]->pos.y, v[1]->pos.y, v[2]->pos.y}))));
                const int y1 = std::min(cy1, static_cast<int>(std::ceil(std::max({v[0]->pos.y, v[1]->pos.y, v[2]->pos.y}))));
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) {
                        const float px = x + 0.5f, py = y + 0.5f;
                        float w[3];
                        for (int k = 0; k < 3; ++k) {
                            const ImDrawVert* a = v[(k + 1) % 3];
                            const ImDrawVert* b = v[(k + 2) % 3];
                            // Corner k's weight comes from the edge opposite it, and the three add
                            // up to 1. For (0,0), (4,0), (0,4) the area is 16, and the centre of
                            // pixel (0,0) gets 12/16, 2/16 and 2/16. A negative weight means the
                            // point lies outside.
                            w[k] = ((b->pos.x - a->pos.x) * (py - a->pos.y) - (px - a->pos.x) * (b->pos.y - a->pos.y)) / area;
                        }
                        if (w[0] < 0.0f || w[1] < 0.0f || w[2] < 0.0f) continue;
                        float c[4] = {0, 0, 0, 0};
                        float u = 0, t = 0;
                        for (int k = 0; k < 3; ++k) {
                            const ImU32 col = v[k]->col;
                            c[0] += w[k] * ((col >> IM_COL32_R_SHIFT) & 0xFF) / 255.0f;
                            c[1] += w[k] * ((col >> IM_COL32_G_SHIFT) & 0xFF) / 255.0f;
                            c[2] += w[k] * ((col >> IM_COL32_B_SHIFT) & 0xFF) / 255.0f;
                            c[3] += w[k] * ((col >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f;
                            u += w[k] * v[k]->uv.x;
                            t += w[k] * v[k]->uv.y;
                        }
                        if (texels) {
                            // A coordinate of exactly 1 would land one past the end: on 64 texels
                            // it gives 64, clamped to 63.
                            const int sx = std::clamp(static_cast<int>(u * tw), 0, tw - 1);
                            const int sy = std::clamp(static_cast<int>(t * th), 0, th - 1);
                            const uint8_t* s = texels + (static_cast<size_t>(sy) * tw + sx) * 4;
                            // The texel is tinted by the vertex colour, alpha included; a white
                            // opaque vertex leaves it as it is.
                            for (int k = 0; k < 4; ++k) c[k] *= s[k] / 255.0f;
                        }
                        float* d = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
                        // White at alpha 0.25 over 0.4 gives 0.25 + 0.4 * 0.75 = 0.55. The
                        // canvas's own alpha isn't written and stays 1.
                        for (int k = 0; k < 3; ++k) d[k] = c[k] * c[3] + d[k] * (1.0f - c[3]);
                    }
            }
        }
    }
}

talon::Color32 SoftRaster::at(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const float* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    // Rounds to nearest, so 0.5 becomes 128, not 127.
    auto byte = [](float f) { return static_cast<uint8_t>(std::clamp(std::lround(f * 255.0f), 0L, 255L)); };
    return {byte(p[0]), byte(p[1]), byte(p[2]), 255};
}

// Parts of the area off the canvas are left out of the total as well as the hits. An area with no
// pixels gives 0 rather than a division by zero.
float SoftRaster::Fraction(int x0, int y0, int x1, int y1, talon::Color32 c, int tolerance) const {
    int hits = 0, total = 0;
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) {
            talon::Color32 p = at(x, y);
            ++total;
            if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance) ++hits;
        }
    return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

// The tolerance of 3 absorbs rounding: over a background channel of 140, values from 137 to 143
// still count as background.
float SoftRaster::Coverage(int x0, int y0, int x1, int y1) const { return 1.0f - Fraction(x0, y0, x1, y1, background_, 3); }

// The folder must already exist; a failed write returns false.
bool SoftRaster::SavePng(const std::string& path) const {
    std::vector<uint8_t> bytes(static_cast<size_t>(width_ * height_) * 4);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            talon::Color32 p = at(x, y);
            uint8_t* d = &bytes[(static_cast<size_t>(y) * width_ + x) * 4];
            d[0] = p.r;
            d[1] = p.g;
            d[2] = p.b;
            d[3] = 255;
        }
    return stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
}

// Rows are packed without padding, as Draw's texel indexing expects, and alpha is kept, so a
// see-through picture blends.
Picture SolidPicture(int width, int height, talon::Color32 c) {
    Picture p{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height) * 4)};
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
        p.rgba[i] = c.r;
        p.rgba[i + 1] = c.g;
        p.rgba[i + 2] = c.b;
        p.rgba[i + 3] = c.a;
    }
    return p;
}

}  // namespace uitest

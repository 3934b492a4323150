// The UI's fonts: DejaVu faces baked by ImGui's font atlas at a few pixel sizes, on the CPU
// (no GL involved), so text measures the same in a headless run as on screen. The renderer
// uploads the atlas image once and maps its texture id.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

struct ImFont;
struct ImFontAtlas;
struct ImDrawListSharedData;

namespace talon::ui {

enum class FontFace { Regular, Bold };

struct FontAtlasImage {
    int width = 0;
    int height = 0;
    const unsigned char* rgba = nullptr;   // width × height × 4 bytes, white with straight alpha
    const unsigned char* alpha = nullptr;  // width × height bytes: the same alpha alone
};

class FontLibrary {
public:
    // Built on first use from the font directory; with no usable font files it falls back to
    // ImGui's built-in bitmap font (logged), so text still lays out and measures consistently.
    static FontLibrary& Get();
    // Get(), built again first if a renderer took the atlas picture (ReleaseAtlasPixels): for
    // whoever needs the pixels themselves, such as a renderer of its own.
    static FontLibrary& GetWithPixels();
    // Default /usr/share/fonts/truetype/dejavu, or $TALON_FONT_DIR. Takes effect at the next
    // build: call before first use, or Reset() after.
    static void SetFontDirectory(const std::filesystem::path& directory);
    static std::filesystem::path FontDirectory();
    // Drops the atlas; the next Get() builds it again (tests, font directory changes).
    static void Reset();
    // Whether the atlas has been built (Get() builds it): a run that lays out no text never
    // pays for baking the glyphs.
    static bool Built();

    // The baked sizes, in pixels. Text of another size draws the nearest larger one scaled down.
    static const std::vector<float>& BakedSizes();

    struct Choice {
        const ImFont* font = nullptr;
        float scale = 1.0f;  // pixels of the requested size per pixel of the baked font
    };
    Choice Select(FontFace face, float pixelSize) const;

    bool usingFallbackFont() const { return fallback_; }
    // The atlas picture with both forms; atlasAlpha() has the alpha form alone (rgba null),
    // which is all a renderer needs and costs no RGBA copy.
    FontAtlasImage atlasImage() const;
    FontAtlasImage atlasAlpha() const { return FontAtlasImage{width_, height_, nullptr, alpha_}; }
    // For a renderer that keeps its own copy of the picture: drops the library's. The glyphs
    // stay (text lays out and draws as before); atlasImage() and atlasAlpha() then have no
    // pixels until the atlas is built again (GetWithPixels).
    void ReleaseAtlasPixels();
    // The id the atlas carries in the draw lists. The renderer may set its own after uploading.
    uint64_t atlasTextureId() const { return atlasTextureId_; }
    void setAtlasTextureId(uint64_t id);
    // Counts atlas builds: the renderer uploads the image again when this changes.
    uint64_t generation() const { return generation_; }

    const ImDrawListSharedData* drawListSharedData() const { return shared_.get(); }

    ~FontLibrary();

private:
    FontLibrary();
    void build();

    std::unique_ptr<ImFontAtlas> atlas_;
    std::unique_ptr<ImDrawListSharedData> shared_;
    std::vector<ImFont*> regular_;
    std::vector<ImFont*> bold_;
    bool fallback_ = false;
    uint64_t atlasTextureId_ = 0;
    uint64_t generation_ = 0;
    unsigned char* alpha_ = nullptr;                 // the atlas's own
    mutable std::vector<unsigned char> rgba_;        // made from it on the first atlasImage()
    int width_ = 0;
    int height_ = 0;
};

// The texture id the font atlas has unless the renderer chooses another.
inline constexpr uint64_t kDefaultFontAtlasTextureId = 0x7A1F0A7;

}  // namespace talon::ui

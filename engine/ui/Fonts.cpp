#include "engine/ui/Fonts.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <stb_truetype.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace talon::ui {
namespace {

std::filesystem::path& fontDirectory() {
    static std::filesystem::path directory = [] {
        if (const char* env = std::getenv("TALON_FONT_DIR"); env && *env) return std::filesystem::path(env);
        return std::filesystem::path("/usr/share/fonts/truetype/dejavu");
    }();
    return directory;
}

std::unique_ptr<FontLibrary>& instance() {
    static std::unique_ptr<FontLibrary> library;
    return library;
}

// Latin-1 covers the game's texts and French names; a few typographic marks on top.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x2013, 0x2014, 0x2018, 0x201D, 0x2022, 0x2022,
                                0x2026, 0x2026, 0x20AC, 0x20AC, 0};

// The whole file, or empty when it is missing or does not look like a TrueType font (a bad
// file must not reach the rasteriser).
std::vector<unsigned char> readFontFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() < 12 || data.size() > (64u << 20)) return {};
    int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    stbtt_fontinfo info;
    if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) return {};
    return data;
}

}  // namespace

FontLibrary& FontLibrary::Get() {
    auto& library = instance();
    if (!library) library.reset(new FontLibrary());
    return *library;
}

void FontLibrary::SetFontDirectory(const std::filesystem::path& directory) { fontDirectory() = directory; }
std::filesystem::path FontLibrary::FontDirectory() { return fontDirectory(); }
FontLibrary& FontLibrary::GetWithPixels() {
    // Baked anew from the same fonts and sizes: the same glyphs in the same places.
    if (instance() && !instance()->alpha_) Reset();
    return Get();
}

void FontLibrary::Reset() { instance().reset(); }
bool FontLibrary::Built() { return instance() != nullptr; }

const std::vector<float>& FontLibrary::BakedSizes() {
    static const std::vector<float> sizes{12, 16, 22, 30, 42, 60, 84};
    return sizes;
}

FontLibrary::FontLibrary() : atlasTextureId_(kDefaultFontAtlasTextureId) { build(); }
FontLibrary::~FontLibrary() = default;

void FontLibrary::build() {
    atlas_ = std::make_unique<ImFontAtlas>();
    atlas_->TexDesiredWidth = 2048;
    rgba_.clear();

    auto addFace = [&](const char* file, std::vector<ImFont*>& into) {
        // The atlas takes a copy of the file for every size it adds.
        std::vector<unsigned char> bytes = readFontFile(fontDirectory() / file);
        if (bytes.empty()) return false;
        for (float size : BakedSizes()) {
            ImFontConfig config;
            config.FontDataOwnedByAtlas = false;
            config.OversampleH = size < 20.0f ? 2 : 1;  // big glyphs gain nothing from oversampling
            config.OversampleV = 1;
            config.PixelSnapH = true;
            into.push_back(atlas_->AddFontFromMemoryTTF(bytes.data(), static_cast<int>(bytes.size()), size, &config,
                                                        kGlyphRanges));
        }
        return true;
    };

    fallback_ = !addFace("DejaVuSans.ttf", regular_);
    if (fallback_) {
        Log::Warning("ui: no usable DejaVuSans.ttf in " + fontDirectory().string() +
                     "; text uses the built-in bitmap font");
        regular_.clear();
        ImFontConfig config;
        config.SizePixels = 13.0f;
        regular_.push_back(atlas_->AddFontDefault(&config));
    }
    if (fallback_ || !addFace("DejaVuSans-Bold.ttf", bold_)) bold_ = regular_;

    if (!atlas_->Build()) Log::Error("ui: the font atlas could not be built");
    // Baked, the glyphs need the font files no more: drop the atlas's copies (a megabyte a size).
    for (ImFontConfig& config : atlas_->ConfigData)
        if (config.FontDataOwnedByAtlas && config.FontData) {
            ImGui::MemFree(config.FontData);
            config.FontData = nullptr;
            config.FontDataSize = 0;
        }
    atlas_->GetTexDataAsAlpha8(&alpha_, &width_, &height_);
    atlas_->SetTexID(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(atlasTextureId_)));
    ++generation_;

    shared_ = std::make_unique<ImDrawListSharedData>();
    shared_->TexUvWhitePixel = atlas_->TexUvWhitePixel;
    shared_->TexUvLines = atlas_->TexUvLines;
    shared_->Font = regular_.front();
    shared_->FontSize = regular_.front()->FontSize;
    shared_->CurveTessellationTol = 1.25f;
    shared_->SetCircleTessellationMaxError(0.30f);
    shared_->ClipRectFullscreen = ImVec4(-16384.0f, -16384.0f, 16384.0f, 16384.0f);
    shared_->InitialFlags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedLinesUseTex |
                            ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AllowVtxOffset;
}

FontLibrary::Choice FontLibrary::Select(FontFace face, float pixelSize) const {
    const auto& fonts = face == FontFace::Bold ? bold_ : regular_;
    const ImFont* chosen = fonts.back();
    for (const ImFont* f : fonts)
        if (f->FontSize >= pixelSize) {
            chosen = f;
            break;
        }
    float size = pixelSize > 0.0f ? pixelSize : 0.0f;
    return Choice{chosen, size / chosen->FontSize};
}

FontAtlasImage FontLibrary::atlasImage() const {
    // White with the glyphs' coverage as alpha, as ImGui's own RGBA conversion makes it; made
    // only for those who ask (the renderer uploads the alpha channel alone).
    if (rgba_.empty() && alpha_) {
        const size_t count = static_cast<size_t>(width_) * height_;
        rgba_.resize(count * 4);
        for (size_t i = 0; i < count; ++i) {
            rgba_[4 * i] = rgba_[4 * i + 1] = rgba_[4 * i + 2] = 255;
            rgba_[4 * i + 3] = alpha_[i];
        }
    }
    return FontAtlasImage{width_, height_, rgba_.empty() ? nullptr : rgba_.data(), alpha_};
}

void FontLibrary::ReleaseAtlasPixels() {
    atlas_->ClearTexData();
    alpha_ = nullptr;
    std::vector<unsigned char>().swap(rgba_);
}

void FontLibrary::setAtlasTextureId(uint64_t id) {
    atlasTextureId_ = id;
    atlas_->SetTexID(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(id)));
}

}  // namespace talon::ui

/*
 * Draws strings in the scene as flat quads, one per character, textured from a single glyph atlas
 * that all text shares. The atlas is baked from a font file the first time it is needed. Collect()
 * asks mesh() for the geometry, which is laid out again only when a setting differs from the one
 * it was built with. Enabled components stand in a scene list.
 */
#include "engine/render/TextMesh.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/Primitives.h"
#include "engine/render/SceneList.h"

namespace talon {
namespace {

// The baked range is 32 to 255, and a glyph's index is its code minus 32.
constexpr int kFirstChar = 32;
constexpr int kCharCount = 224;  // printable ASCII and Latin-1
// Layout runs in pixels of this size and is scaled to world units at the end, so the font size
// changes the geometry and never the atlas.
constexpr float kBakePixels = 48.0f;
constexpr int kAtlasW = 1024, kAtlasH = 512;

// Returns a reference so that SetFontPath() can overwrite it. The environment is read once, on the
// first call, and an empty variable counts as unset.
std::string& fontPath() {
    static std::string path = [] {
        const char* env = std::getenv("KESTREL_FONT");
        return std::string(env && *env ? env : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    }();
    return path;
}

// `ok` turns true only at the end of the constructor. Until then `material` is null, so check `ok`
// before using it.
struct FontAtlas {
    bool ok = false;
    stbtt_bakedchar glyphs[kCharCount]{};
    std::shared_ptr<Material> material;

    FontAtlas() {
        std::ifstream file(fontPath(), std::ios::binary);
        // The extra parentheses round the first iterator are needed: without them the line would
        // declare a function. A file that cannot be opened simply leaves the vector empty.
        std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<unsigned char> coverage(static_cast<size_t>(kAtlasW) * kAtlasH);
        if (ttf.empty() || stbtt_BakeFontBitmap(ttf.data(), 0, kBakePixels, coverage.data(), kAtlasW, kAtlasH, kFirstChar,
                                                kCharCount, glyphs) == 0) {
            Log::Warning("3D text: no usable font at " + fontPath());
            return;
        }
        auto texture = std::make_shared<Texture>(Image(), "font-3d");
        texture->SetCoverage(kAtlasW, kAtlasH, std::move(coverage));
        texture->wrapMode = TextureWrap::Clamp;
        material = std::make_shared<Material>("Text", ShaderKind::Unlit);
        material->blend = BlendMode::Transparent;
        material->mainTexture = texture;
        material->twoSided = false;
        ok = true;
    }
};

// Built on first use and kept for the whole run, a failed one included, so a missing font is
// reported once and not tried again.
FontAtlas& atlas() {
    static FontAtlas font;
    return font;
}

// UTF-8 to code points; bad bytes and anything past Latin-1 become '?'.
std::vector<int> decode(const std::string& s) {
    std::vector<int> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int cp = '?', len = 1;
        // Two-byte sequences are the only longer ones decoded: C3 A9 gives (3 << 6) | 0x29 = 233.
        // Three and four byte ones lie past Latin-1, so only their length matters and each becomes
        // a single '?'.
        if (c < 0x80) cp = c;
        else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F), len = 2;
        else if ((c & 0xF0) == 0xE0) len = 3;
        else if ((c & 0xF8) == 0xF0) len = 4;
        out.push_back(cp < kFirstChar + kCharCount ? cp : '?');
        // May step past the end when the last sequence is cut short; the loop condition then
        // stops.
        i += static_cast<size_t>(len);
    }
    return out;
}

}  // namespace

// Has an effect only before the atlas is first used, since the font file is read just once.
void TextMesh::SetFontPath(const std::string& path) { fontPath() = path; }

TextMesh::~TextMesh() { SceneList<TextMesh>::Remove(this); }
void TextMesh::OnEnable() { SceneList<TextMesh>::Add(this); }
void TextMesh::OnDisable() { SceneList<TextMesh>::Remove(this); }

// The settings are public fields with no setters to flag a change, so each one is compared with
// its built copy. A new setting that affects the layout needs a copy here and in rebuild().
const Mesh& TextMesh::mesh() {
    if (!mesh_ || builtText_ != text || builtSize_ != fontSize || builtCharacterSize_ != characterSize ||
        builtSpacing_ != lineSpacing || builtAnchor_ != anchor || builtAlignment_ != alignment || !(builtColor_ == color))
        rebuild();
    return *mesh_;
}

void TextMesh::rebuild() {
    // The copies are taken before the font check, so without a font the mesh stays empty and is
    // not rebuilt on every call.
    builtText_ = text;
    builtSize_ = fontSize;
    builtCharacterSize_ = characterSize;
    builtSpacing_ = lineSpacing;
    builtAnchor_ = anchor;
    builtAlignment_ = alignment;
    builtColor_ = color;
    if (!mesh_) mesh_ = std::make_shared<Mesh>("text");
    Mesh& m = *mesh_;
    m.Clear();
    FontAtlas& font = atlas();
    if (!font.ok) return;
    const float lineHeight = characterSize * (fontSize > 0 ? fontSize : 13) * 0.1f;
    const float scale = lineHeight / kBakePixels;
    // Lay out lines in font pixels (y down), then align, anchor and scale.
    struct Line {
        size_t firstVertex;
        float width;
    };
    std::vector<Line> lines{{0, 0}};
    float x = 0, y = 0;
    for (int cp : decode(text)) {
        // Must come before the glyph look-up: a newline is code 10, below the first baked
        // character. The finished line's width is wherever the pen stopped.
        if (cp == '\n') {
            lines.back().width = x;
            lines.push_back({m.vertices.size(), 0});
            x = 0;
            y += kBakePixels * lineSpacing;
            continue;
        }
        stbtt_aligned_quad q;
        float baseline = y + kBakePixels * 0.8f;
        // Moves `x` on by the glyph's advance. The baseline sits 0.8 of the bake size below the
        // line's top, which is what `y` tracks.
        stbtt_GetBakedQuad(font.glyphs, kAtlasW, kAtlasH, cp - kFirstChar, &x, &baseline, &q, 1);
        uint32_t base = static_cast<uint32_t>(m.vertices.size());
        m.vertices.insert(m.vertices.end(), {{q.x0, q.y1, 0}, {q.x1, q.y1, 0}, {q.x1, q.y0, 0}, {q.x0, q.y0, 0}});
        m.uv.insert(m.uv.end(), {{q.s0, q.t1}, {q.s1, q.t1}, {q.s1, q.t0}, {q.s0, q.t0}});
        m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    lines.back().width = x;
    const float blockWidth = std::max_element(lines.begin(), lines.end(), [](auto& a, auto& b) { return a.width < b.width; })->width;
    // The last line adds its full height whatever the spacing: two lines at spacing 1 make 96
    // pixels, and at spacing 1.5 they make 120.
    const float blockHeight = kBakePixels * (1.0f + lineSpacing * (lines.size() - 1));
    for (size_t l = 0; l < lines.size(); ++l) {
        size_t end = l + 1 < lines.size() ? lines[l + 1].firstVertex : m.vertices.size();
        // Centred lines move by half the space left over and right-aligned ones by all of it: a
        // line of 60 in a block of 100 shifts by 20 or 40.
        float shift = alignment == TextAlignment::Left ? 0 : (blockWidth - lines[l].width) * (alignment == TextAlignment::Center ? 0.5f : 1.0f);
        for (size_t i = lines[l].firstVertex; i < end; ++i) m.vertices[i].x += shift;
    }
    // The anchor's value is read as a 3 by 3 grid, row by row from the top left. Value 4 gives
    // column 1 and row 1, which puts the block's middle at the origin.
    int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    float ax = blockWidth * column * 0.5f, ay = blockHeight * row * 0.5f;
    // Subtracting from `ay` also turns y from down to up, so with a top anchor the text hangs
    // below the origin.
    for (auto& v : m.vertices) v = Vector3((v.x - ax) * scale, (ay - v.y) * scale, 0);
    m.normals.assign(m.vertices.size(), Vector3(0, 0, -1));
    m.colors.assign(m.vertices.size(), color);
    OrientTriangles(m);
    // Bounds come after the final positions, because Collect() culls with them.
    m.RecalculateBounds();
    m.MarkChanged();
}

void TextMesh::Collect(const CameraView& view, DrawList& list) {
    // These cheap tests come first so that empty text or a hidden layer never triggers a rebuild.
    // The bounds test has to wait for the mesh.
    if (text.empty() || !view.SeesLayer(gameObject()->layer())) return;
    const Mesh& m = mesh();
    if (m.triangles.empty() || !atlas().ok) return;
    Matrix4 model = transform()->localToWorldMatrix();
    Bounds world = m.bounds().Transformed(model);
    if (!view.Sees(gameObject()->layer(), world)) return;
    InstanceData instance;
    instance.model = model;
    list.Add(m, *atlas().material, instance, glm::length(world.center() - view.position));
}

// Registers the same seven settings that mesh() compares; the built copies follow from them and
// are left out.
TALON_REGISTER(TextMesh, TypeBuilder<TextMesh>("TextMesh")
                             .field("text", &TextMesh::text)
                             .field("fontSize", &TextMesh::fontSize)
                             .field("characterSize", &TextMesh::characterSize)
                             .field("lineSpacing", &TextMesh::lineSpacing)
                             .field("anchor", &TextMesh::anchor)
                             .field("alignment", &TextMesh::alignment)
                             .field("color", &TextMesh::color));

}  // namespace talon

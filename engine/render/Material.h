// Materials: how a surface is shaded (shader kind, colour, texture with offset and scale,
// blending). Renderers share one material until the game asks for its own instance.
#pragma once

#include <memory>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace talon {

enum class ShaderKind {
    Lit,        // directional light + ambient, fog
    Unlit,      // colour and texture only (3D text, signs, sky pictures)
    Water,      // moving waves, see-through
    Sky,        // drawn behind everything, no fog
    Billboard,  // camera-facing sprites expanded on the GPU (far trees)
    Grass,      // upright sprites swaying in the wind
    Particle,   // camera-facing particles coloured per vertex
    Flare,      // screen-space glows
    Terrain,    // lit ground: vertex colours, with the texture's four detail patterns blended
                // by the kind of ground in the vertex alpha (0 sand, 1/3 grass, 2/3 dirt, 1 rock)
};

enum class BlendMode { Opaque, Cutout, Transparent, Additive };

class Material {
public:
    Material() = default;
    explicit Material(std::string name, ShaderKind shader = ShaderKind::Lit) : name(std::move(name)), shader(shader) {}

    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    BlendMode blend = BlendMode::Opaque;
    Color color = Color::white;
    std::shared_ptr<Texture> mainTexture;
    Vector2 mainTextureOffset{0.0f};
    Vector2 mainTextureScale{1.0f};
    bool useVertexColors = true;
    bool twoSided = false;
    bool receiveFog = true;
    float alphaCutoff = 0.5f;
    // A glossy highlight on lit surfaces (paint, glass): the sun's reflection, `specular`
    // strong (0: matte, the default) and as tight as `shininess`, with a touch of the sky at
    // grazing angles.
    float specular = 0.0f;
    float shininess = 32.0f;
    // Lit surfaces that bend in the wind (trees): a vertex y above its model's base swings
    // by up to windSway * y * y (model units), each instance in its own phase. 0: still.
    float windSway = 0.0f;
    // Honours the per-instance visibility of cross-fades (a screen-door pattern). Off for
    // ordinary surfaces: a shader that may discard loses early depth rejection.
    bool ditherFade = false;
    // Draw order: below 2500 opaque, above it see-through (sorted back to front).
    int renderQueue = -1;  // -1: from the blend mode

    int queue() const;
    bool transparent() const { return queue() >= 2500; }

    // Unity-style named properties: "_Color"/"_TintColor" is the colour, "_MainTex" the texture.
    void SetColor(const std::string& property, const Color& c);
    Color GetColor(const std::string& property) const;
    void SetTextureOffset(const std::string& property, const Vector2& offset);
    Vector2 GetTextureOffset(const std::string& property) const;
    void SetTextureScale(const std::string& property, const Vector2& scale);

    // A private copy (the renderer's instance material).
    std::shared_ptr<Material> Clone() const;
    // True for copies made by Clone (they are written to data inline, not by name).
    bool isInstance() const { return instance_; }

    Json ToJson() const;
    // Reads the fields present in `json` over the current values.
    void ApplyJson(const Json& json);

    static std::shared_ptr<Material> Default();

private:
    bool instance_ = false;
};

ShaderKind ShaderKindFromName(const std::string& name, ShaderKind fallback = ShaderKind::Lit);
const char* ShaderKindName(ShaderKind kind);
BlendMode BlendModeFromName(const std::string& name, BlendMode fallback = BlendMode::Opaque);
const char* BlendModeName(BlendMode mode);

// Registers the Material loader: assets/resources/<name>.json holding the fields of ToJson.
void RegisterMaterialLoader();

// Material fields in data: a resource name ("mat/Road") or an inline object.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static Json Write(const std::shared_ptr<Material>& m);
    static void Read(const Json& json, std::shared_ptr<Material>& m, LoadContext*);
};
// Texture fields in data: a resource name ("img/fleche", "proc/grass").
template <>
struct FieldCodec<std::shared_ptr<Texture>> {
    static Json Write(const std::shared_ptr<Texture>& t);
    static void Read(const Json& json, std::shared_ptr<Texture>& t, LoadContext*);
};

}  // namespace talon

/*
 * Turns materials into JSON and back, and works out their place in the drawing order. Static
 * initialisation registers the loaders; a load by name then reads the JSON resource and passes it
 * to ApplyJson, which lays the fields present over a new material's defaults. The field codecs at
 * the end choose between a resource name and an inline object. Enum names go through the two
 * tables below in both directions, so what ToJson writes, ApplyJson can read.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace talon {
namespace {

// These strings are stored in data, so renaming one makes existing files fall back to another
// kind. The array size must match the rows: a spare row would hold a null name, which the string
// comparison in ShaderKindFromName must not meet.
const std::array<std::pair<ShaderKind, const char*>, 9> kShaderNames = {{
    {ShaderKind::Lit, "lit"},
    {ShaderKind::Unlit, "unlit"},
    {ShaderKind::Water, "water"},
    {ShaderKind::Sky, "sky"},
    {ShaderKind::Billboard, "billboard"},
    {ShaderKind::Grass, "grass"},
    {ShaderKind::Particle, "particle"},
    {ShaderKind::Flare, "flare"},
    {ShaderKind::Terrain, "terrain"},
}};

const std::array<std::pair<BlendMode, const char*>, 4> kBlendNames = {{
    {BlendMode::Opaque, "opaque"},
    {BlendMode::Cutout, "cutout"},
    {BlendMode::Transparent, "transparent"},
    {BlendMode::Additive, "additive"},
}};

// An empty property name counts as a match here and for the main texture; names outside the list
// make the setters do nothing.
bool isColorProperty(const std::string& p) { return p.empty() || p == "_Color" || p == "_TintColor" || p == "color"; }
bool isMainTexture(const std::string& p) { return p.empty() || p == "_MainTex" || p == "mainTexture"; }

// Any program that links materials can load them (and their textures) by name.
const bool loadersRegistered = [] {
    // This runs while the program's static objects are being built, so registration cannot rely on
    // anything main() sets up.
    RegisterTextureLoader();
    RegisterMaterialLoader();
    return true;
}();

}  // namespace

// Matching is exact and case-sensitive, first against the table, then the aliases. Aliases are
// read but not written back: "Diffuse" becomes Lit and is saved as "lit".
ShaderKind ShaderKindFromName(const std::string& name, ShaderKind fallback) {
    for (auto& [kind, n] : kShaderNames)
        if (name == n) return kind;
    // Names authored against the usual shader library map to their nearest kind.
    if (name == "Diffuse" || name == "Standard" || name == "VertexLit") return ShaderKind::Lit;
    if (name == "Unlit/Texture" || name == "Unlit/Color") return ShaderKind::Unlit;
    return fallback;
}

const char* ShaderKindName(ShaderKind kind) {
    for (auto& [k, n] : kShaderNames)
        if (k == kind) return n;
    return "lit";
}

BlendMode BlendModeFromName(const std::string& name, BlendMode fallback) {
    for (auto& [mode, n] : kBlendNames)
        if (name == n) return mode;
    return fallback;
}

const char* BlendModeName(BlendMode mode) {
    for (auto& [m, n] : kBlendNames)
        if (m == mode) return n;
    return "opaque";
}

// An explicit renderQueue wins, 0 included; a negative one means the queue is derived. Derived
// solid queues run opaque 2000, ground 2400, cut-out 2450, sky 2490, all below the 2500 where
// DrawList starts sorting far to near. The shader tests come before the blend switch, so a sky
// gets 2490 whatever its blend mode, while a cut-out terrain passes the second test and gets 2450.
int Material::queue() const {
    if (renderQueue >= 0) return renderQueue;
    // The sky goes after the solid world: drawn behind it by depth, it then shades only the
    // pixels nothing covers.
    if (shader == ShaderKind::Sky) return 2490;
    // The ground goes after the other solid surfaces: the roads, tracks, rocks and vehicles on
    // it then hide its pixels before they are shaded (it is most of the picture).
    if (shader == ShaderKind::Terrain && blend == BlendMode::Opaque) return 2400;
    switch (blend) {
        case BlendMode::Opaque: return 2000;
        case BlendMode::Cutout: return 2450;
        case BlendMode::Transparent:
        case BlendMode::Additive: return 3000;
    }
    // Reached just for a value outside the enum; it gives such a material the opaque queue.
    return 2000;
}

void Material::SetColor(const std::string& property, const Color& c) {
    if (isColorProperty(property)) color = c;
}

Color Material::GetColor(const std::string& property) const { return isColorProperty(property) ? color : Color::black; }

void Material::SetTextureOffset(const std::string& property, const Vector2& offset) {
    if (isMainTexture(property)) mainTextureOffset = offset;
}

Vector2 Material::GetTextureOffset(const std::string& property) const {
    return isMainTexture(property) ? mainTextureOffset : Vector2(0.0f);
}

void Material::SetTextureScale(const std::string& property, const Vector2& scale) {
    if (isMainTexture(property)) mainTextureScale = scale;
}

// A memberwise copy: colour, offsets and the other values become private, but mainTexture still
// points to the same Texture, so changing that texture's contents shows in both.
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->instance_ = true;
    // The suffix is added once, so a clone of a clone keeps the same name instead of growing it.
    if (copy->name.find(" (Instance)") == std::string::npos) copy->name += " (Instance)";
    return copy;
}

Json Material::ToJson() const {
    Json j = Json::object();
    j["shader"] = ShaderKindName(shader);
    j["blend"] = BlendModeName(blend);
    j["color"] = FieldCodec<Color>::Write(color);
    j["texture"] = mainTexture ? Json(mainTexture->name()) : Json(nullptr);
    j["offset"] = FieldCodec<Vector2>::Write(mainTextureOffset);
    j["scale"] = FieldCodec<Vector2>::Write(mainTextureScale);
    j["vertexColors"] = useVertexColors;
    j["twoSided"] = twoSided;
    j["fog"] = receiveFog;
    j["cutoff"] = alphaCutoff;
    // The raw field is written, not queue(), so -1 stays -1 and a reloaded material still derives
    // its queue from shader and blend.
    j["renderQueue"] = renderQueue;
    j["specular"] = specular;
    j["shininess"] = shininess;
    return j;
}

// Anything but an object leaves the material untouched. Fields that are absent keep their current
// values, which is what lets an inline material override just part of its base.
void Material::ApplyJson(const Json& j) {
    if (!j.is_object()) return;
    // The current value is passed as the fallback, so an unknown shader or blend name changes
    // nothing.
    if (j.contains("shader") && j["shader"].is_string()) shader = ShaderKindFromName(j["shader"].get<std::string>(), shader);
    if (j.contains("blend") && j["blend"].is_string()) blend = BlendModeFromName(j["blend"].get<std::string>(), blend);
    if (j.contains("color")) FieldCodec<Color>::Read(j["color"], color, nullptr);
    if (j.contains("texture")) FieldCodec<std::shared_ptr<Texture>>::Read(j["texture"], mainTexture, nullptr);
    if (j.contains("offset")) FieldCodec<Vector2>::Read(j["offset"], mainTextureOffset, nullptr);
    if (j.contains("scale")) FieldCodec<Vector2>::Read(j["scale"], mainTextureScale, nullptr);
    if (j.contains("vertexColors")) FieldCodec<bool>::Read(j["vertexColors"], useVertexColors, nullptr);
    if (j.contains("twoSided")) FieldCodec<bool>::Read(j["twoSided"], twoSided, nullptr);
    if (j.contains("fog")) FieldCodec<bool>::Read(j["fog"], receiveFog, nullptr);
    if (j.contains("cutoff")) FieldCodec<float>::Read(j["cutoff"], alphaCutoff, nullptr);
    if (j.contains("renderQueue")) FieldCodec<int>::Read(j["renderQueue"], renderQueue, nullptr);
    if (j.contains("specular")) FieldCodec<float>::Read(j["specular"], specular, nullptr);
    if (j.contains("shininess")) FieldCodec<float>::Read(j["shininess"], shininess, nullptr);
    // The limits apply after every read of an object, even one without these fields, so values set
    // earlier from code are clamped too: a shininess of 0 becomes 1, a specular of 5 becomes 4.
    specular = std::clamp(specular, 0.0f, 4.0f);
    shininess = std::clamp(shininess, 1.0f, 512.0f);
}

// Built on the first call and shared by all callers, so a change made through the returned pointer
// reaches every user of it; Clone it first to alter it for one.
std::shared_ptr<Material> Material::Default() {
    static std::shared_ptr<Material> material = std::make_shared<Material>("Default");
    return material;
}

void RegisterMaterialLoader() {
    Resources::RegisterLoader<Material>([](const std::string& name) -> std::shared_ptr<Material> {
        auto json = Resources::LoadJson(name);
        if (!json) return nullptr;
        auto material = std::make_shared<Material>(name);
        // Applying the fields also loads the texture they name, through the texture codec.
        material->ApplyJson(*json);
        return material;
    });
}

Json FieldCodec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& m) {
    if (!m) return nullptr;
    // A name suffices for a shared resource. An instance may differ from the resource it came
    // from, and a nameless material cannot be looked up, so both are written out in full.
    if (!m->isInstance() && !m->name.empty()) return m->name;
    return m->ToJson();
}

void FieldCodec<std::shared_ptr<Material>>::Read(const Json& json, std::shared_ptr<Material>& m, LoadContext*) {
    if (json.is_null()) {
        m.reset();
    } else if (json.is_string()) {
        auto loaded = Resources::Load<Material>(json.get<std::string>());
        // A failed load keeps the material already held rather than clearing it.
        if (loaded) m = loaded;
    } else if (json.is_object()) {
        // An inline material: a base by name ("base": "mat/Road") with fields over it.
        std::shared_ptr<Material> base;
        if (json.contains("base") && json["base"].is_string()) base = Resources::Load<Material>(json["base"].get<std::string>());
        // The base is cloned because the loaded material may be shared with others, and the fields
        // below must not leak into it. The result replaces m; the old material's values are not
        // merged in. It is later written inline either way: a clone is an instance, and one made
        // without a base has no name.
        auto made = base ? base->Clone() : std::make_shared<Material>();
        made->ApplyJson(json);
        m = made;
    }
}

// Just the name is stored, so a texture comes back only if its name can be loaded again.
Json FieldCodec<std::shared_ptr<Texture>>::Write(const std::shared_ptr<Texture>& t) {
    return t ? Json(t->name()) : Json(nullptr);
}

// JSON that is neither null nor a string leaves the texture as it was.
void FieldCodec<std::shared_ptr<Texture>>::Read(const Json& json, std::shared_ptr<Texture>& t, LoadContext*) {
    if (json.is_null()) t.reset();
    else if (json.is_string()) t = Resources::Load<Texture>(json.get<std::string>());
}

}  // namespace talon

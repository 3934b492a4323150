/*
 * Keeps a skin's styles and fills them from JSON. Each style is owned by `styles_`, while lookups
 * go through a map of lower-case names that points into it. `FromJson` starts from the built-in
 * styles, builds a style's base before the style itself, copies the base over it and then lets
 * `ReadStyle` lay the style's own fields on top. A reader that finds no key leaves the value as it
 * was, and that is what makes inheritance work. The loader registered at the end makes skins
 * available by resource name.
 */
#include "engine/ui/GUISkin.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace talon {
namespace {

// Folds one byte at a time. The cast to `unsigned char` is needed because `std::tolower` is
// undefined for negative `char` values.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A missing key leaves `value` untouched, so whatever the base style or the built-in look put
// there survives.
template <class T>
void readField(const Json& data, const char* key, T& value) {
    if (auto it = data.find(key); it != data.end()) FieldCodec<T>::Read(*it, value, nullptr);
}

void readState(const Json& data, GUIStyleState& state) {
    if (!data.is_object()) return;
    readField(data, "textColor", state.textColor);
    readField(data, "background", state.background);
    readField(data, "backgroundColor", state.backgroundColor);
    readField(data, "borderColor", state.borderColor);
    readField(data, "borderWidth", state.borderWidth);
}

// Used only to warn about misspelt fields, and compared with case. A field newly read in
// `ReadStyle` must be listed here too, or files that use it get a warning. "base" is listed
// although `FromJson` handles it.
const std::set<std::string>& knownKeys() {
    static const std::set<std::string> keys{
        "base",     "normal",     "hover",         "active",     "border",     "margin",     "padding",
        "overflow", "fontStyle",  "fontSize",      "alignment",  "wordWrap",   "clipping",   "contentOffset",
        "fixedWidth", "fixedHeight", "rounding",   "outline",    "shadow",     "symbol"};
    return keys;
}

// Needs the `builtIn_` pointers to be set already. "label" is not touched and keeps the `GUIStyle`
// defaults.
void applyBuiltInLooks(GUISkin& skin) {
    GUIStyle& box = skin.box();
    box.normal.backgroundColor = Color(0.0f, 0.0f, 0.0f, 0.55f);
    box.hover = box.active = box.normal;
    box.rounding = 0.08f;
    box.padding = RectOffset{4, 4, 4, 4};
    box.alignment = TextAnchor::UpperCenter;

    GUIStyle& button = skin.button();
    button.normal.backgroundColor = Color(0.13f, 0.15f, 0.19f, 0.88f);
    button.normal.borderColor = Color(1.0f, 1.0f, 1.0f, 0.55f);
    button.normal.borderWidth = 0.04f;
    // Hover and active are copied only once normal is complete, then change just the plate colour;
    // copied earlier they would miss the rim.
    button.hover = button.normal;
    button.hover.backgroundColor = Color(0.2f, 0.23f, 0.29f, 0.92f);
    button.active = button.normal;
    button.active.backgroundColor = Color(0.25f, 0.45f, 0.75f, 0.95f);
    button.rounding = 0.15f;
    button.padding = RectOffset{6, 6, 4, 4};
    button.alignment = TextAnchor::MiddleCenter;
}

}  // namespace

// The indices must match `label()`, `button()` and `box()`. The pointers stay valid as styles are
// added, because the vector holds `unique_ptr`s and growing it doesn't move the styles themselves.
GUISkin::GUISkin() {
    builtIn_[0] = &AddStyle("label");
    builtIn_[1] = &AddStyle("button");
    builtIn_[2] = &AddStyle("box");
    applyBuiltInLooks(*this);
}

GUIStyle* GUISkin::FindStyle(std::string_view styleName) {
    auto it = byName_.find(lower(styleName));
    return it == byName_.end() ? nullptr : it->second;
}

GUIStyle& GUISkin::GetStyle(std::string_view styleName) {
    if (GUIStyle* style = FindStyle(styleName)) return *style;
    std::string key = lower(styleName);
    auto& standIn = standIns_[key];
    if (!standIn) {
        Log::Warning("ui: the skin \"" + name + "\" has no style \"" + std::string(styleName) + "\"");
        standIn = std::make_unique<GUIStyle>(label());
        standIn->name = std::string(styleName);
    }
    return *standIn;
}

// An existing style keeps its contents and its first spelling. A file that describes "Button"
// therefore changes the built-in button and keeps its look for the fields the file leaves out.
GUIStyle& GUISkin::AddStyle(const std::string& styleName) {
    if (GUIStyle* existing = FindStyle(styleName)) return *existing;
    styles_.push_back(std::make_unique<GUIStyle>(styleName));
    byName_[lower(styleName)] = styles_.back().get();
    return *styles_.back();
}

std::vector<const GUIStyle*> GUISkin::styles() const {
    std::vector<const GUIStyle*> out;
    for (const auto& s : styles_) out.push_back(s.get());
    return out;
}

// Overlays the given fields and resets nothing, so the caller must copy any base beforehand.
// Unknown keys are only reported, and keys starting with an underscore pass without a warning.
void ReadStyle(const Json& data, GUIStyle& style, const std::string& source) {
    if (!data.is_object()) {
        Log::Warning(source + ": the style \"" + style.name + "\" is not an object");
        return;
    }
    for (auto& [key, value] : data.items())
        if (!key.empty() && key[0] != '_' && !knownKeys().count(key))
            Log::Warning(source + ": the style \"" + style.name + "\" has no field \"" + key + "\"");

    // What "normal" says holds in every state unless "hover" or "active" says otherwise.
    if (auto it = data.find("normal"); it != data.end())
        for (GUIStyleState* state : {&style.normal, &style.hover, &style.active}) readState(*it, *state);
    // Must follow "normal", which has just overwritten the same fields in all three states. With
    // an inherited blue hover text, a "normal" giving red turns hover red as well, and only a
    // `textColor` in "hover" makes it differ again.
    if (auto it = data.find("hover"); it != data.end()) readState(*it, style.hover);
    if (auto it = data.find("active"); it != data.end()) readState(*it, style.active);

    readField(data, "border", style.border);
    readField(data, "margin", style.margin);
    readField(data, "padding", style.padding);
    readField(data, "overflow", style.overflow);
    readField(data, "fontStyle", style.fontStyle);
    readField(data, "fontSize", style.fontSize);
    readField(data, "alignment", style.alignment);
    readField(data, "wordWrap", style.wordWrap);
    // Any string other than "Clip" means Overflow; a value that isn't a string keeps the inherited
    // setting.
    if (auto it = data.find("clipping"); it != data.end() && it->is_string())
        style.clipping = EqualsIgnoreCase(it->get<std::string>(), "Clip") ? TextClipping::Clip : TextClipping::Overflow;
    readField(data, "contentOffset", style.contentOffset);
    readField(data, "fixedWidth", style.fixedWidth);
    readField(data, "fixedHeight", style.fixedHeight);
    readField(data, "rounding", style.rounding);
    readField(data, "symbol", style.symbol);
    if (auto it = data.find("outline"); it != data.end() && it->is_object()) {
        readField(*it, "color", style.outlineColor);
        readField(*it, "width", style.outlineWidth);
    }
    if (auto it = data.find("shadow"); it != data.end() && it->is_object()) {
        readField(*it, "color", style.shadowColor);
        readField(*it, "offset", style.shadowOffset);
    }
}

// Never returns null: without a usable "styles" object the caller gets a skin with just the
// built-in styles.
std::shared_ptr<GUISkin> GUISkin::FromJson(const Json& data, const std::string& source) {
    auto skin = std::make_shared<GUISkin>();
    skin->name = source;
    const Json* styles = data.is_object() && data.contains("styles") ? &data["styles"] : nullptr;
    if (!styles || !styles->is_object()) {
        Log::Warning(source + ": a skin needs a \"styles\" object");
        return skin;
    }

    // Styles may name a base style given anywhere in the file (or a built-in one).
    std::set<std::string> done, inProgress;
    // Depth first: a style's base is finished before it is copied. `done` lets a base shared by
    // several styles be built once, and `inProgress` ends loops. If A is based on B and B on A,
    // building A builds B, which comes back to A, warns, and copies A as it stands so far.
    std::function<void(const std::string&)> build = [&](const std::string& styleName) {
        std::string key = lower(styleName);
        if (done.count(key)) return;
        if (inProgress.count(key)) {
            Log::Warning(source + ": the style \"" + styleName + "\" is its own base");
            return;
        }
        inProgress.insert(key);
        // The constant `operator[]` requires the key to exist, so `build` must be given the exact
        // spelling from the file. That is why the base search below passes `candidate` and not
        // `baseName`.
        const Json& styleData = (*styles)[styleName];
        // Added before its base is resolved, so a loop that returns here finds the style. The
        // reference survives the recursion even if more styles are added.
        GUIStyle& style = skin->AddStyle(styleName);
        if (auto base = styleData.is_object() ? styleData.find("base") : styleData.end();
            styleData.is_object() && base != styleData.end() && base->is_string()) {
            std::string baseName = base->get<std::string>();
            for (auto& [candidate, unused] : styles->items())
                if (lower(candidate) == lower(baseName)) build(candidate);
            if (GUIStyle* baseStyle = skin->FindStyle(baseName); baseStyle && baseStyle != &style) {
                // The copy replaces the whole style, its name and any built-in look included, so
                // the name has to be put back.
                std::string keep = style.name;
                style = *baseStyle;
                style.name = keep;
            } else if (!baseStyle) {
                Log::Warning(source + ": the style \"" + styleName + "\" names an unknown base \"" + baseName + "\"");
            }
        }
        // Runs after the base copy, which would otherwise wipe out the style's own fields.
        ReadStyle(styleData, style, source);
        inProgress.erase(key);
        done.insert(key);
    };
    for (auto& [styleName, unused] : styles->items()) build(styleName);
    return skin;
}

// One instance for the whole program, created on first use. A change to it is seen by everyone who
// uses the default.
std::shared_ptr<GUISkin> GUISkin::Default() {
    static std::shared_ptr<GUISkin> skin = [] {
        auto s = std::make_shared<GUISkin>();
        s->name = "default";
        return s;
    }();
    return skin;
}

namespace {
// Skins load by resource name: Resources::Load<GUISkin>("MainGui").
const bool kSkinLoaderRegistered = [] {
    // Registered during static initialisation; the constant exists only to run this. Missing JSON
    // gives null, whereas JSON of the wrong shape still gives a skin with the built-in styles.
    Resources::RegisterLoader<GUISkin>([](const std::string& resourceName) -> std::shared_ptr<GUISkin> {
        auto data = Resources::LoadJson(resourceName);
        if (!data) return nullptr;
        return GUISkin::FromJson(*data, resourceName);
    });
    return true;
}();
}  // namespace

}  // namespace talon

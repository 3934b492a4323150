// A skin: the named styles of the immediate GUI, looked up without regard to case, shared by
// everyone who loads it and changed in place. Skins are resources (Resources::Load<GUISkin>)
// read from JSON: {"styles": {"Name": {"base": "label", "fontSize": 19, ...}}}.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/ui/GUIStyle.h"

namespace talon {

class GUISkin {
public:
    // A skin with the three built-in styles "label", "button" and "box".
    GUISkin();
    GUISkin(const GUISkin&) = delete;
    GUISkin& operator=(const GUISkin&) = delete;

    std::string name;

    GUIStyle& label() { return *builtIn_[0]; }
    GUIStyle& button() { return *builtIn_[1]; }
    GUIStyle& box() { return *builtIn_[2]; }

    // The style of that name. An unknown name is logged once and answers a stand-in (a copy
    // of "label") that may be changed freely without touching any real style.
    GUIStyle& GetStyle(std::string_view styleName);
    GUIStyle* FindStyle(std::string_view styleName);
    // Adds a style, or returns the existing one of that name.
    GUIStyle& AddStyle(const std::string& styleName);
    // Every style, in the order they were added.
    std::vector<const GUIStyle*> styles() const;

    // Builds a skin from its JSON description; problems are logged with `source`.
    static std::shared_ptr<GUISkin> FromJson(const Json& data, const std::string& source);
    // The built-in skin controls use when the game has not chosen one.
    static std::shared_ptr<GUISkin> Default();

private:
    std::vector<std::unique_ptr<GUIStyle>> styles_;
    std::unordered_map<std::string, GUIStyle*> byName_;  // lower-case name
    GUIStyle* builtIn_[3] = {nullptr, nullptr, nullptr};
    std::unordered_map<std::string, std::unique_ptr<GUIStyle>> standIns_;
};

// Reads one style's JSON fields onto `style` (the fields a skin file may give).
void ReadStyle(const Json& data, GUIStyle& style, const std::string& source);

}  // namespace talon

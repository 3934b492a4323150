// Names for the 32 object layers, so that data can name a layer ("Water") instead of a
// number. The engine knows its own few; a game names the rest once at start.
#pragma once

#include <initializer_list>
#include <string>

namespace talon {

class LayerMask {
public:
    // The layer with that name, or -1 when no layer has it.
    static int NameToLayer(const std::string& name);
    // The layer's name, or "" for an unnamed layer or a number outside 0..31.
    static std::string LayerToName(int layer);
    // Names a layer; an empty name clears it. Ignored outside 0..31.
    static void SetLayerName(int layer, const std::string& name);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string> names);
    // Back to the engine's own names only (tests).
    static void ResetNames();
};

}  // namespace talon

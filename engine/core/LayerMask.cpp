/*
 * Keeps one table of 32 layer names and turns names into layer numbers and bit masks by searching
 * it. Lookups and changes share that table through a single accessor, which fills in the engine's
 * own names on first use.
 */
#include "engine/core/LayerMask.h"

#include <array>

namespace talon {

namespace {

// A function-local table: games name their layers from static initialisers, which may run
// before this file's own statics would.
std::array<std::string, 32> EngineNames() {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}

std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = EngineNames();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed slots hold empty strings, so without this an empty name would match the first of
    // them, slot 3 at the start.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < 32; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return "";
    return Names()[layer];
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer > 31) return;
    Names()[layer] = name;
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    int mask = 0;
    // "Water" and "UI" give 1 << 4 | 1 << 5, which is 48.
    for (const std::string& n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1 << layer;
    return mask;
}

void LayerMask::ResetNames() {
    Names() = EngineNames();
}

}  // namespace talon

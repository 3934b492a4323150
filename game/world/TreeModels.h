// The island's plants as the terrain draws them: a low-poly model of each species for near
// the camera and a picture of that same model for far away (painted from the model, so the
// two match when one fades into the other).
#pragma once

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/TerrainData.h"
#include "engine/render/Texture.h"
#include "game/world/Island.h"

class TreeModels {
public:
    // One prototype per TreeKind, in the enum's order (pine, broadleaf, birch, bush), made
    // afresh (the pictures take a few milliseconds).
    static std::vector<talon::TreePrototype> Prototypes();
    static int PrototypeIndex(TreeKind kind) { return static_cast<int>(kind); }
    // A tint for one plant, so that no two neighbours look cut from one sheet: a little
    // lighter or darker, greener or yellower, by where it stands.
    static talon::Color TintAt(const talon::Vector3& position);
    // The model seen from the side (looking along +z) with the sun from the upper left, on
    // a transparent background: `width` and `height` metres map onto the picture.
    // Grass blades for the tufts near the camera, with a few flowers among them, in their
    // own colours (the terrain's grass tint is to stay near white).
    static talon::Image GrassPicture();
    static talon::Image SidePicture(const talon::Mesh& mesh, float width, float height, int pixelsWide, int pixelsHigh);
};

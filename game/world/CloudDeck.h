// One layer of the sky's clouds as a single mesh (one draw): `count` quads on a sphere of
// `radius` round the sky's centre, each facing the centre (where the sky camera always
// stands), each one of the eight clouds of the texture atlas ("proc/clouds": 2 x 4 cells),
// sized and placed from `seed`, drawn low ones first so nearer, higher clouds cover them.
// Clouds near the horizon take on its colour and thin out, as far-off clouds do. The deck
// drifts about the vertical on top of the sky's own spin, so layers at different depths
// slide past each other.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace talon {
class Mesh;
}

class CloudDeck : public talon::Component {
public:
    int count = 8;
    int seed = 1;
    float radius = 400.0f;
    float minElevation = 4.0f;  // degrees above the horizon, of a cloud's centre
    float maxElevation = 20.0f;
    float minWidth = 90.0f;  // world units at `radius`
    float maxWidth = 180.0f;
    float aspect = 0.5f;  // height / width, as the atlas cells
    talon::Color tint = talon::Color::white;
    talon::Color horizonColor{0.82f, 0.9f, 0.95f, 1.0f};
    float drift = 0.0f;  // degrees a second about the vertical

    // The mesh built at creation (for tests).
    std::shared_ptr<talon::Mesh> mesh() const { return mesh_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void build();
    std::shared_ptr<talon::Mesh> mesh_;
};

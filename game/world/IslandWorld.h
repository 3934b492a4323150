// Puts the generated island into the scene: the ground as a physics heightfield and a drawn
// terrain with its trees and grass, the water (surfaces to see, trigger volumes that sink the
// truck), roads, bridges, buildings, fences, rocks and the border. One object in the driving
// scene carries it; everything it makes hangs below that object.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/world/Island.h"

class IslandWorld : public talon::Component {
public:
    // Physics layers of the scenery (Overview conventions): the camera, the ground shadow
    // and lost cargo test the ground layer; water on layer 4 also ends AI cars.
    static constexpr int kGroundLayer = 9;
    static constexpr int kWaterLayer = 4;

    bool buildRender = true;   // terrain, meshes, water surfaces
    bool buildPhysics = true;  // heightfield, scenery colliders, water volumes, border walls
    float tileSize = 500.0f;   // scenery is merged into square tiles of this side
    int chunkCells = 64;       // terrain render chunk, cells a side

    // A new object `name` carrying the given island (tests, tools, benches): built once,
    // without first building the shared island at creation.
    static IslandWorld* Create(const std::string& name, std::shared_ptr<const Island> island, bool render = true,
                               bool physics = true);

    // Builds from the shared island of assets/world (at creation, unless built already).
    void BuildShared();
    // Builds from a given island (tests, tools); replaces what was built before.
    void Build(std::shared_ptr<const Island> island);
    const std::shared_ptr<const Island>& island() const { return island_; }

    talon::GameObject* terrainObject() const { return terrain_.get(); }
    // What the border component shows past 1250: the see-through walls (their colliders
    // stand apart and stay solid).
    talon::GameObject* borderObject() const { return border_.get(); }

protected:
    void Awake() override;

private:
    void BuildTerrain(talon::GameObject* root);
    void BuildWater(talon::GameObject* root);
    void BuildScenery(talon::GameObject* root);
    void BuildBorder(talon::GameObject* root);
    void BuildDecorations(talon::GameObject* root);

    std::shared_ptr<const Island> island_;
    talon::Ref<talon::GameObject> built_;
    talon::Ref<talon::GameObject> terrain_;
    talon::Ref<talon::GameObject> border_;
};

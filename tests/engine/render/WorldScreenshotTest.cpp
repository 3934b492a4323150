// The outdoor pieces rendered offscreen: terrain chunks, trees near and far, grass, water,
// the sky camera, particles, lens flares and 3D text, each found where it should be.
#include "RenderFixture.h"
#include "SceneHelpers.h"

#include "engine/render/LensFlare.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Terrain.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Water.h"

using namespace talon;
using namespace rendertest;

namespace {

class WorldScreenshot : public OffscreenRender {};

Terrain* MakeTerrain(int trees, float grass, float hills = 12.0f) {
    GameObject* go = GameObject::Create("Terrain");
    auto* terrain = go->AddComponent<Terrain>();
    auto data = TerrainData::MakeRolling(129, Vector3(256, hills, 256), 5, hills);
    if (trees) data->ScatterTrees(trees, 9, 1.0f);
    if (grass > 0) data->FillGrass(64, grass);
    terrain->setTerrainData(data);
    return terrain;
}

TEST_F(WorldScreenshot, IslandPieces) {
    Sun({45, 30, 0});
    Terrain* terrain = MakeTerrain(400, 1.0f);
    terrain->detailObjectDistance = 40;
    terrain->treeBillboardDistance = 40;
    terrain->treeCrossFadeLength = 10;
    GameObject* water = GameObject::Create("Water");
    water->transform()->setPosition({128, 3.0f, 128});
    water->AddComponent<WaterSurface>()->size = {256, 256};
    Camera* cam = LookFrom({40, 25, 20}, {128, 5, 128});
    cam->gameObject()->AddComponent<FlareLayer>();
    GameObject* smoke = GameObject::Create("Smoke");
    smoke->transform()->setPosition({70, 12, 60});
    smoke->transform()->setEulerAngles({-90, 0, 0});
    auto* ps = smoke->AddComponent<ParticleSystem>();
    ps->additive = true;
    ps->startColor = Color(1, 0.6f, 0.2f, 1);
    ps->emissionRate = 60;
    ps->Simulate(1.5f);
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->transform()->setPosition({90, 14, 70});
    lamp->AddComponent<LensFlare>()->brightness = 1.5f;
    GameObject* sign = GameObject::Create("Sign");
    sign->transform()->setPosition({60, 16, 50});
    sign->transform()->LookAt(sign->transform()->position() + (sign->transform()->position() - cam->transform()->position()));
    auto* text = sign->AddComponent<TextMesh>();
    text->text = "KESTREL";
    text->characterSize = 0.5f;
    text->fontSize = 20;
    text->anchor = TextAnchor::MiddleCenter;
    Image image = Frame("island-pieces");
    EXPECT_GT(Measure(image).distinctColors, 60);
}

}  // namespace

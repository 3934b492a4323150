// mission_views OUTDIR [--size WxH]
// Renders the creatures of the animal and rescue missions offscreen so people can look at
// them: each model from three sides and in each of its clips on the farm's ground, then
// moments of the missions themselves on the island (animals crossing the forest roads, the
// wolves at the farm, a bird taking off, the hiker waving in the rain and climbing into the
// truck), played by their own components with the game in play.
#include <cstdio>
#include <filesystem>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "game/core/Config.h"
#include "game/core/InitMissions.h"
#include "game/core/Utils.h"
#include "game/mission_types/rescue/ManBrain.h"
#include "game/world/IslandGenerator.h"
#include "game/world/IslandWorld.h"
#include "game/world/RealSky.h"
#include "game/world/fixWeather.h"
#include "engine/core/SourceTree.h"

using namespace talon;

namespace {

// main fills these four before it takes any picture, and the helpers below use them without a null
// check. The pointers own nothing: gIsland points into the island held by the IslandWorld
// component, so it is good only as long as that island lives.
RenderSystem* gSystem = nullptr;
std::filesystem::path gOut;
GameObject* gEye = nullptr;
const Island* gIsland = nullptr;

// Takes the height from the island, so callers give only x and z; lift is added on top of the
// terrain height.
Vector3 Ground(float x, float z, float lift = 0.0f) { return {x, gIsland->HeightAt(x, z) + lift, z}; }

// Advances the game in fixed steps of 1/60 s, whatever time the rendering takes. The count rounds
// up: 0.02 s runs two frames (t = 0 and 0.0167), exactly 1/60 s runs one, and zero runs none.
void Frames(float seconds) {
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) Engine::Get().Frame(1.0f / 60.0f);
}

// Runs one more frame before reading the pixels, so that a camera just moved by Look is in the
// picture. The shot is therefore 1/60 s later than the time the caller has waited. Returns false
// when the render target can't be read back.
bool Shoot(const std::string& name) {
    Engine::Get().Frame(1.0f / 60.0f);
    Image image;
    if (!gSystem->ReadPixels(image)) return false;
    const std::string file = (gOut / (name + ".png")).string();
    SavePng(image, file);
    std::printf("%s\n", file.c_str());
    return true;
}

// Position comes first because the direction to the target depends on where the eye stands. The
// new view shows up in the next frame that is run.
void Look(const Vector3& eye, const Vector3& at) {
    gEye->transform()->setPosition(eye);
    gEye->transform()->LookAt(at);
}

// The holder stays inactive while the sky is built under it, so RealSky already has the camera in
// its list when the sky is switched on. Returns null if the prefab can't be made.
GameObject* MakeSky(Camera* camera) {
    GameObject* holder = GameObject::Create("Sky holder");
    holder->SetActive(false);
    GameObject* sky = Resources::Instantiate("world/SkyBox", holder->transform());
    if (sky) sky->setName("SkyBox");
    if (sky)
        if (auto* realSky = sky->GetComponent<RealSky>()) realSky->cameras.emplace_back(camera);
    holder->SetActive(true);
    return sky;
}

// Each model from three sides, then in each clip from the front-left.
bool Creatures() {
    // Each name serves twice: as the asset under "creatures/" and as the start of the picture's
    // file name.
    const char* names[] = {"Wolf", "Sheep", "Boar", "Deer", "Bird", "Hiker"};
    const Vector3 at = Ground(880, -330);
    for (const char* name : names) {
        GameObject* model = Resources::Instantiate(std::string("creatures/") + name, at, Euler(0, 0, 0));
        if (!model) return false;
        // The eye offsets and the aim height all scale with this one number. At 3.6 the aim is
        // about 0.8 above the ground; at 1.6, for the bird, about 0.35, with the eye
        // proportionally closer.
        const float size = std::string(name) == "Bird" ? 1.6f : 3.6f;
        const Vector3 centre = at + Vector3(0, size * 0.22f, 0);
        // Offsets from the centre, given for a model with no rotation: the first is reused for the
        // clips below, the second looks along the x axis, the third comes from the opposite side
        // on both axes.
        const Vector3 sides[] = {{size * 0.8f, size * 0.35f, size * 0.9f}, {size * 1.2f, size * 0.2f, 0}, {-size * 0.5f, size * 0.45f, -size * 1.1f}};
        for (int i = 0; i < 3; ++i) {
            Look(centre + sides[i], centre);
            Frames(0.3f);
            if (!Shoot(std::string(name) + "-side" + std::to_string(i))) return false;
        }
        auto* anim = model->GetComponent<Animation>();
        // A model without an Animation gives an empty list and so no clip pictures. Because one
        // branch is a temporary, the loop walks a copy of the clips that lives until the loop
        // ends.
        for (const AnimationClip& clip : anim ? anim->clips : std::vector<AnimationClip>{}) {
            anim->Play(clip.name);
            Look(centre + sides[0], centre);
            // Stops a little over a third of the way in, to catch the movement rather than its
            // first pose: a clip of 2 s is shot at about 0.74 s.
            Frames(clip.length * 0.37f);
            if (!Shoot(std::string(name) + "-" + clip.name)) return false;
        }
        // The next model stands on the same spot, so this one is destroyed and a few frames are
        // run before the next is made.
        Destroy(model);
        Frames(0.05f);
    }
    return true;
}

// Puts the game into play with this mission as the current one before the prefab is made, so its
// components find that state from the start. The number is an id, which MissionGetPosFromId turns
// into an index of AllMissions, so setAllMissions has to run first. The result may be null, which
// the callers test.
GameObject* StartMission(int number) {
    Config::currentMISSION = Config::AllMissions[Utils::MissionGetPosFromId(number)];
    Config::Step = Config::stepInGame;
    Config::MissionStep = Config::mstepInGame;
    return Resources::Instantiate("mission/M" + std::to_string(number) + "-prefab");
}

// The first call makes the truck and names it "Player"; later calls find it by that name and only
// move it, so one truck can serve several missions. Height in either argument is ignored: the
// ground gives the position's y, and the yaw uses x and z alone.
GameObject* PlaceTruck(const Vector3& at, const Vector3& facing) {
    GameObject* truck = GameObject::Find("Player");
    if (!truck) {
        truck = Resources::Instantiate("car/Car1", at, Quaternion(1, 0, 0, 0));
        if (truck) truck->setName("Player");
    }
    if (!truck) return nullptr;
    // Yaw is measured from +z towards +x: (0, 0, 1) gives 0 degrees, (1, 0, 0) gives 90, and the
    // (-0.15, 0, 1) used at the farm about -8.5.
    const float yaw = glm::degrees(std::atan2(facing.x, facing.z));
    // Clears the motion left from the last scene, which would otherwise carry on from the new
    // place.
    if (auto* body = truck->GetComponent<Rigidbody>()) {
        body->setVelocity(Vector3(0.0f));
        body->setAngularVelocity(Vector3(0.0f));
    }
    truck->transform()->SetPositionAndRotation(Ground(at.x, at.z, 0.7f), Euler(0, yaw, 0));
    return truck;
}

// Gives a level unit direction. A vector that points almost straight up or down has no level part
// to normalize, so it becomes +z instead of a division by nearly zero.
Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    return glm::length(v) > 1e-4f ? glm::normalize(v) : Vector3(0, 0, 1);
}

// Leaves the in-game step before the frames run, so they pass with the mission over. The truck
// isn't part of the mission object and stays for the next PlaceTruck.
void EndMission(GameObject* mission) {
    Destroy(mission);
    Config::Step = Config::stepInGameButNotReady;
    Frames(0.05f);
}

// An animal of a forest run stepping onto the road in front of the stopped truck.
bool Crossing(int number, const std::string& animal, float seconds) {
    // A missing mission or animal both end up as a null beast, so one test covers them.
    GameObject* mission = StartMission(number);
    Transform* beast = mission ? mission->transform()->Find("Animals/" + animal) : nullptr;
    if (!beast) return false;
    const Vector3 f = Flat(beast->forward());
    // The animal's heading turned by a right angle, taken as the line of the road: a beast facing
    // (0, 0, 1) gives a road along (1, 0, 0).
    const Vector3 road(f.z, 0, -f.x);
    // The meeting point lies 11 ahead of the animal. The truck stands 24 short of it and the eye 9
    // further back, 33 from the crossing and 4 above the ground at the truck.
    const Vector3 crossing = beast->position() + f * 11.0f;
    const Vector3 truckAt = crossing - road * 24.0f;
    PlaceTruck(truckAt, road);
    Look(Ground(truckAt.x, truckAt.z, 4.0f) - road * 9.0f, crossing + Vector3(0, 1, 0));
    Frames(seconds);
    // The view is set again after the run, so the picture has this framing even if something moved
    // the main camera meanwhile.
    Look(Ground(truckAt.x, truckAt.z, 4.0f) - road * 9.0f, crossing + Vector3(0, 1, 0));
    const bool ok = Shoot("M" + std::to_string(number) + "-crossing");
    EndMission(mission);
    return ok;
}

// The hiker waving in the rain as the truck comes, then climbing up the back of it.
bool Hiker(int number) {
    GameObject* mission = StartMission(number);
    Transform* hiker = mission ? mission->transform()->Find("Hiker") : nullptr;
    auto* brain = hiker ? hiker->gameObject()->GetComponent<ManBrain>() : nullptr;
    if (!brain) return false;
    const Vector3 at = hiker->position();
    const Vector3 toward = Flat(hiker->forward());
    // The truck starts 20 in front of her, turned to face her.
    PlaceTruck(at + toward * 20.0f, -toward);
    const Vector3 side(toward.z, 0, -toward.x);
    // Waits one frame at a time for the waving to begin, for at most 400 frames or about 6.7 s.
    // When the time runs out the picture is taken anyway, of whatever she is doing.
    for (int i = 0; i < 400 && brain->stepAnim != ManBrain::kWaving; ++i) Frames(1.0f / 60.0f);
    Frames(0.6f);
    Look(at + toward * 5.0f + side * 2.0f + Vector3(0, 0.9f, 0), at + Vector3(0, 1.6f, 0));
    bool ok = Shoot("M" + std::to_string(number) + "-hiker-waving");
    PlaceTruck(at + toward * 8.0f, -toward);  // into her zone
    // The same wait for the climb, with up to 1200 frames (20 s) because she first has to get to
    // the truck.
    for (int i = 0; i < 1200 && brain->stepAnim != ManBrain::kClimbing; ++i) Frames(1.0f / 60.0f);
    Frames(0.45f);
    // Her position is read afresh since she has moved; the direction is still the one she faced at
    // the start, which is also the truck's line.
    const Vector3 her = hiker->position();
    Look(her + toward * -1.0f + side * 5.5f + Vector3(0, 1.6f, 0), her + toward * 1.5f + Vector3(0, 0.4f, 0));
    ok = ok && Shoot("M" + std::to_string(number) + "-hiker-climbing");
    EndMission(mission);
    return ok;
}

// The wolves waiting at the farm, one of them growling at the truck; then a bird rising
// from the field as the truck rolls up to it.
bool Farm() {
    GameObject* mission = StartMission(8);
    // Both animals are looked up before anything is placed, so a changed prefab stops the run here
    // and not halfway through the pictures.
    Transform* wolf = mission ? mission->transform()->Find("Mission/Wolf2") : nullptr;
    Transform* bird = mission ? mission->transform()->Find("Birds/Bird1") : nullptr;
    if (!wolf || !bird) return false;
    const Vector3 at = wolf->position();
    PlaceTruck(at + Vector3(4.0f, 0, -22.0f), Vector3(-0.15f, 0, 1));
    Frames(1.0f);
    Look(Ground(at.x + 8.0f, at.z - 26.0f, 5.5f), at + Vector3(-12.0f, 0, 6.0f));
    bool ok = Shoot("M8-wolves");
    // Taken before the truck comes near, because both truck positions are measured from where the
    // bird sat.
    const Vector3 b = bird->position();
    PlaceTruck(b + Vector3(0, 0, -12.0f), Vector3(0, 0, 1));
    Frames(0.3f);
    // The approach is made in two jumps, 12 and then 6 away, with frames between them so that the
    // bird's component sees the truck at both distances.
    PlaceTruck(b + Vector3(0.0f, 0, -6.0f), Vector3(0, 0, 1));
    Frames(0.75f);
    // The bird has moved by now, so the camera aims at its present place and not at b.
    const Vector3 up = bird->position();
    Look(up + Vector3(5.0f, 0.2f, 4.0f), up + Vector3(0, 0.2f, 0));
    ok = ok && Shoot("M8-bird-takeoff");
    EndMission(mission);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: mission_views OUTDIR [--size WxH] [--only creatures|missions]\n");
        return 2;
    }
    gOut = argv[1];
    int width = 960, height = 540;
    std::string only;
    // Options are read in pairs, so a last option without a value is ignored and an unknown one is
    // skipped with its value. "--size 1280" changes just the width, since sscanf stops there and
    // height keeps its 540.
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--size") std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        if (std::string(argv[i]) == "--only") only = argv[i + 1];
    }
    std::filesystem::create_directories(gOut);
    // The GL backend below needs a current context, so this comes first.
    if (!OffscreenContext::Shared()) return 1;
    Resources::SetAssetsRoot(talon::SourceAssetsDir());
    auto backend = CreateGlBackend();
    if (!backend) return 1;
    gSystem = RenderSystem::Install(std::move(backend));
    gSystem->SetTargetSize(width, height);
    // Fills the mission table that StartMission indexes.
    InitMissions::setAllMissions();

    GameObject* sun = GameObject::Create("Directional light");
    sun->transform()->setEulerAngles({50, 40, 0});
    sun->AddComponent<Light>();
    auto* world = GameObject::Create("Island")->AddComponent<IslandWorld>();
    if (!world->island()) return 1;
    gIsland = world->island().get();
    gEye = GameObject::Create("Main Camera");
    gEye->setTag("MainCamera");
    auto* camera = gEye->AddComponent<Camera>();
    camera->farClipPlane = 1500.0f;
    camera->fieldOfView = 50.0f;
    GameObject* sky = MakeSky(camera);
    Frames(0.1f);
    // Any other value of --only matches neither test, so both halves are rendered.
    if (only != "missions" && !Creatures()) return 1;
    if (only == "creatures") return 0;
    (void)sky;
    // The first scene that fails ends the run with exit code 1, and the later ones are not tried.
    if (!Crossing(7, "Animal2", 2.2f) || !Crossing(19, "Animal1", 2.0f)) return 1;
    if (!Hiker(12) || !Hiker(17) || !Farm()) return 1;
    Engine::Get().Reset();
    return 0;
}

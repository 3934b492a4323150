#include "game/vehicle/MapGui.h"

#include <algorithm>
#include <future>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/GUI.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"
#include "game/vehicle/PartLinks.h"
#include "game/world/IslandGenerator.h"
#include "game/world/MapPicture.h"

namespace {
constexpr int kGuiDepth = 2;
// The layout's map button on a phone (0.7 of a 198-unit pad), for scenes without a layout.
constexpr float kPhoneButtonSide = 0.7f * 198.0f;

talon::Json FieldOf(const talon::Component* c, const char* name) {
    if (!c || !c->isAlive() || !c->type()) return nullptr;
    const talon::FieldInfo* f = c->type()->field(name);
    return f ? f->get(*c) : talon::Json(nullptr);
}

int IntFieldOf(const talon::Component* c, const char* name, int fallback) {
    talon::Json j = FieldOf(c, name);
    return j.is_number() ? j.get<int>() : fallback;
}

// The island's map picture: every driving scene shows the same island, so maps share it while
// one shows it. It is drawn on a worker thread from the moment a map starts
// (StartIslandMapPicture), so that the first frame, which shows it, does not wait the whole
// time for it. Its pixels live on the GPU only.
struct MapPictureCache {
    std::shared_ptr<const Island> island;
    int size = 0;
    std::future<MapPicture> drawing;
    std::weak_ptr<talon::Texture> texture;
};

MapPictureCache& PictureCache() {
    static MapPictureCache cache;  // at exit, waits for a picture still being drawn
    return cache;
}

void StartIslandMapPicture(int size) {
    MapPictureCache& cache = PictureCache();
    std::shared_ptr<const Island> island = IslandGenerator::Shared();
    if (!island || (cache.island == island && cache.size == size && (!cache.texture.expired() || cache.drawing.valid())))
        return;
    if (cache.drawing.valid()) cache.drawing.wait();  // it reads the island it was given
    cache.island = island;
    cache.size = size;
    cache.texture.reset();
    cache.drawing = std::async(std::launch::async, [island, size] {
        return RenderMapWindow(*island, size, 0.0f, 0.0f, MapGui::worldSpan / 2.0f);
    });
}

std::shared_ptr<talon::Texture> IslandMapTexture(int size) {
    StartIslandMapPicture(size);
    MapPictureCache& cache = PictureCache();
    if (auto shown = cache.texture.lock()) return shown;
    if (!cache.drawing.valid()) return nullptr;
    MapPicture picture = cache.drawing.get();
    talon::Image image(picture.width, picture.height);
    image.pixels = std::move(picture.rgba);  // both store the north (top) row first
    auto texture = std::make_shared<talon::Texture>(std::move(image), "txtMap");
    // The minimap's window reaches past the picture near the coast: show the edge, not
    // the far side of the island.
    texture->wrapMode = talon::TextureWrap::Clamp;
    texture->readable = false;
    cache.texture = texture;
    return texture;
}
}  // namespace

void MapGui::Start() {
    if (!started) StartMe();
}

void MapGui::StartMe() {
    started = true;
    isActive = true;
    findCompanions();
    float buttonSide = kPhoneButtonSide * Config::WidthRatio;
    if (talon::Json r = FieldOf(myButton.get(), "myRect"); !r.is_null()) {
        talon::Rect rect;
        talon::FieldCodec<talon::Rect>::Read(r, rect, nullptr);
        buttonSide = rect.width;
    }
    const float SW = static_cast<float>(talon::Screen::width), SH = static_cast<float>(talon::Screen::height);
    wMiniMap = buttonSide;
    wWholeMap = std::min(SH, 3.3f * wMiniMap);
    Step = stepMini;
    ZoomMiniMapDIV2 = ZoomMiniMap / 2.0f;
    currentW = wMiniMap;
    wMiniPlayer = 0.1f * wMiniMap;
    wWholePlayer = wWholeLevel = 0.05f * wWholeMap;
    wStar = 0.6f * wWholeLevel;
    ratioMap2D3D = wWholeMap / worldSpan;
    rectMap = talon::Rect(SW - wMiniMap, 0.0f, wMiniMap, wMiniMap);
    const talon::Vector2 middle = rectMap.center();
    rectMiniPlayer = talon::Rect(middle.x - wMiniPlayer / 2.0f, middle.y - wMiniPlayer / 2.0f, wMiniPlayer, wMiniPlayer);
    centerPlayer = rectMiniPlayer.center();
    rectMiniMap = talon::Rect(0.0f, 0.0f, ZoomMiniMap, ZoomMiniMap);
    // Somebody will see the map: its picture is drawn meanwhile (never in a headless run).
    if (!txtMap.valid() && talon::RenderSystem::Get() && !talon::RenderSystem::NobodyLooks())
        StartIslandMapPicture(mapPictureSize);
}

void MapGui::findCompanions() {
    playerPosition = talon::GameObject::Find("Player");
    manageMission = PartLinks::Find("Missions", "ManageMission");
    myButton = gameObject()->GetComponent("GuiButtonRect");
    sound = GetComponent<talon::AudioSource>();
    allLevelPositions.clear();
    for (talon::Component* pad : PartLinks::FindAllBelow("Missions", "StartMission")) allLevelPositions.emplace_back(pad);
}

// ---- transitions -----------------------------------------------------------------------

void MapGui::wholemapShow() {
    if (!isActive) return;
    beginTransition(stepGrowing);
    if (garageButton) garageButton->SetActive(false);
}

void MapGui::wholemapHide() {
    if (!isActive) return;
    beginTransition(stepShrinking);
    if (garageButton) garageButton->SetActive(true);
}

void MapGui::beginTransition(int step) {
    Step = step;
    timeStep = 0.0f;
    wFrom = currentW;
    if (talon::AudioSource* s = sound.get()) s->Play();
}

void MapGui::Update() {
    if (Step != stepGrowing && Step != stepShrinking) return;
    const bool growing = Step == stepGrowing;
    const float goal = growing ? wWholeMap : wMiniMap;
    timeStep += talon::Time::deltaTime * Speed;
    if (timeStep >= 1.0f) {
        currentW = goal;
        Step = growing ? stepWhole : stepMini;
    } else {
        currentW = talon::Lerp(wFrom, goal, timeStep);
    }
    placeMap();
}

void MapGui::placeMap() {
    rectMap = talon::Rect(static_cast<float>(talon::Screen::width) - currentW, 0.0f, currentW, currentW);
}

// ---- projection ------------------------------------------------------------------------

float MapGui::ProjectionMap(float v) const { return ratioMap2D3D * v + wWholeMap / 2.0f; }

talon::Vector2 MapGui::WorldToMap(const talon::Vector3& world) const {
    return {rectMap.x + world.x * ratioMap2D3D + wWholeMap / 2.0f, rectMap.y + wWholeMap / 2.0f - world.z * ratioMap2D3D};
}

talon::Vector2 MapGui::WorldToPicture(const talon::Vector3& world) const {
    if (wWholeMap <= 0.0f) return {0.5f, 0.5f};
    return {ProjectionMap(world.x) / wWholeMap, ProjectionMap(world.z) / wWholeMap};
}

MapGui::Marker MapGui::MarkerAt(const talon::Vector3& padPosition, int padId) const {
    const float side = wWholeLevel;
    talon::Vector2 at = WorldToMap(padPosition);
    // Pads 19 and 20 stand so close that their markers would cover each other.
    if (padId == 19 || padId == 20) at.x -= 0.3f * side;
    Marker m;
    m.level = talon::Rect(at.x - side / 2.0f, at.y - side / 2.0f, side, side);
    m.number = talon::Rect(m.level.x, m.level.y + 0.1f * side, side, wStar);
    const float centre = m.level.x + side / 2.0f, top = m.level.y + 0.6f * side;
    const float offsets[3] = {-1.5f, 0.5f, -0.5f};
    for (int k = 0; k < 3; ++k) m.stars[k] = talon::Rect(centre + offsets[k] * wStar, top, wStar, wStar);
    return m;
}

int MapGui::StarsOfPad(int padId) const {
    talon::Json stars = FieldOf(manageMission.get(), "tabStar");
    if (!stars.is_array()) return 0;
    // The catalogue lookup answers position 0 for an unknown Id: that would be mission 1's.
    const size_t at = static_cast<size_t>(Utils::MissionGetPosFromId(padId));
    if (at >= Config::AllMissions.size() || Config::AllMissions[at].Id != padId) return 0;
    return at < stars.size() && stars[at].is_number() ? stars[at].get<int>() : 0;
}

// ---- drawing ---------------------------------------------------------------------------

talon::Vector3 MapGui::truckPosition() const {
    return playerPosition ? playerPosition->transform()->position() : talon::Vector3(0.0f);
}

float MapGui::truckYaw() const { return playerPosition ? playerPosition->transform()->eulerAngles().y : 0.0f; }

const talon::TextureRef& MapGui::mapPicture() {
    if (!txtMap.valid() && !islandMapTried && talon::Event::current().type == talon::EventType::Repaint) {
        islandMapTried = true;
        islandMap = IslandMapTexture(mapPictureSize);
        if (islandMap) txtMap = talon::MakeTextureRef(*islandMap);
    }
    return txtMap;
}

void MapGui::OnGUI() {
    if (!isActive || !started) return;
    // The map only draws (no controls): with nobody looking there is nothing to do, and the
    // map picture is never made.
    if (!talon::GUI::IsDrawing()) return;
    if (Config::guiskin) talon::GUI::skin = Config::guiskin;
    talon::GUI::depth = kGuiDepth;
    if (!initFont) {
        initFont = true;
        talon::GUI::currentSkin().GetStyle("GameLabelMission").fontSize = talon::RoundToInt(10.0f * Config::WidthRatio);
    }
    if (!playerPosition) playerPosition = talon::GameObject::Find("Player");
    if (Step == stepMini || Step == stepShrinking) drawMiniMap();
    else drawWholeMap();
}

void MapGui::drawMiniMap() {
    const talon::Vector2 uv = WorldToPicture(truckPosition());
    rectMiniMap = talon::Rect(uv.x - ZoomMiniMapDIV2, uv.y - ZoomMiniMapDIV2, ZoomMiniMap, ZoomMiniMap);
    talon::GUI::DrawTextureWithTexCoords(rectMap, mapPicture(), rectMiniMap);
    talon::GUI::DrawTexture(rectMap, txtFrame);
    const talon::Matrix4 saved = talon::GUI::matrix;
    talon::GUIUtility::RotateAroundPivot(truckYaw(), centerPlayer);
    talon::GUI::DrawTexture(rectMiniPlayer, txtPlayer);
    talon::GUI::matrix = saved;
}

void MapGui::drawWholeMap() {
    talon::GUI::DrawTexture(rectMap, mapPicture());
    talon::GUI::DrawTexture(rectMap, txtFrame);
    if (Step != stepWhole) return;
    drawMarkers();
    const talon::Vector2 at = WorldToMap(truckPosition());
    const talon::Rect arrow(at.x - wWholePlayer / 2.0f, at.y - wWholePlayer / 2.0f, wWholePlayer, wWholePlayer);
    const talon::Matrix4 saved = talon::GUI::matrix;
    talon::GUIUtility::RotateAroundPivot(truckYaw(), arrow.center());
    talon::GUI::DrawTexture(arrow, txtPlayer);
    talon::GUI::matrix = saved;
}

void MapGui::drawMarkers() {
    talon::GUIStyle& numberStyle = talon::GUI::currentSkin().GetStyle("GameLabelMission");
    for (const talon::Ref<talon::Component>& padRef : allLevelPositions) {
        talon::Component* pad = padRef.get();
        if (!pad) continue;
        const int id = IntFieldOf(pad, "ID", 1);
        const Marker m = MarkerAt(pad->transform()->position(), id);
        talon::GUI::DrawTexture(m.level, txtLevel);
        talon::GUI::Label(m.number, std::to_string(IntFieldOf(pad, "nbMission", 0)), numberStyle);
        const int stars = StarsOfPad(id);
        for (int k = 0; k < 3; ++k)
            talon::GUI::DrawTexture(m.stars[k], stars >= Marker::litFrom[k] ? txtStarOn : txtStarOff);
    }
}

TALON_REGISTER(MapGui, talon::TypeBuilder<MapGui>("MapGui")
                           .field("txtMap", &MapGui::txtMap)
                           .field("txtPlayer", &MapGui::txtPlayer)
                           .field("txtLevel", &MapGui::txtLevel)
                           .field("txtStarOn", &MapGui::txtStarOn)
                           .field("txtStarOff", &MapGui::txtStarOff)
                           .field("txtFrame", &MapGui::txtFrame)
                           .field("Speed", &MapGui::Speed)
                           .field("ZoomMiniMap", &MapGui::ZoomMiniMap)
                           .field("ZoomMiniMapDIV2", &MapGui::ZoomMiniMapDIV2)
                           .field("rectMap", &MapGui::rectMap)
                           .field("rectMiniPlayer", &MapGui::rectMiniPlayer)
                           .field("rectMiniMap", &MapGui::rectMiniMap)
                           .field("wMiniMap", &MapGui::wMiniMap)
                           .field("wWholeMap", &MapGui::wWholeMap)
                           .field("wFrom", &MapGui::wFrom)
                           .field("currentW", &MapGui::currentW)
                           .field("wMiniPlayer", &MapGui::wMiniPlayer)
                           .field("wWholePlayer", &MapGui::wWholePlayer)
                           .field("wWholeLevel", &MapGui::wWholeLevel)
                           .field("wStar", &MapGui::wStar)
                           .field("centerPlayer", &MapGui::centerPlayer)
                           .field("Step", &MapGui::Step)
                           .field("timeStep", &MapGui::timeStep)
                           .field("ratioMap2D3D", &MapGui::ratioMap2D3D)
                           .field("playerPosition", &MapGui::playerPosition)
                           .field("isActive", &MapGui::isActive)
                           .field("garageButton", &MapGui::garageButton)
                           .field("initFont", &MapGui::initFont)
                           .field("mapPictureSize", &MapGui::mapPictureSize)
                           .method("StartMe", &MapGui::StartMe)
                           .method("wholemapShow", &MapGui::wholemapShow)
                           .method("wholemapHide", &MapGui::wholemapHide));

// The map on "MapButton": a minimap of the island in the top-right corner with the truck's
// arrow, which grows on request into the whole-island map with every mission pad, its
// number and its earned stars. The map picture covers world x and z from -1500 to +1500.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiTypes.h"

namespace talon {
class AudioSource;
class Texture;
}  // namespace talon

class MapGui : public talon::Component {
public:
    static constexpr int stepMini = 0;
    static constexpr int stepGrowing = 1;
    static constexpr int stepShrinking = 2;
    static constexpr int stepWhole = 3;
    static constexpr float worldSpan = 3000.0f;  // the picture's side in world units

    talon::TextureRef txtMap, txtPlayer, txtLevel, txtStarOn, txtStarOff;
    talon::TextureRef txtFrame;  // border over the map; optional
    float Speed = 10.0f;         // transitions last 1 / Speed seconds
    float ZoomMiniMap = 0.3f;    // part of the picture the minimap shows
    float ZoomMiniMapDIV2 = 0.15f;
    talon::Rect rectMap;         // where the map is drawn now
    talon::Rect rectMiniPlayer;
    talon::Rect rectMiniMap;     // picture coordinates, origin bottom-left
    float wMiniMap = 0.0f, wWholeMap = 0.0f, wFrom = 0.0f, currentW = 0.0f;
    float wMiniPlayer = 0.0f, wWholePlayer = 0.0f, wWholeLevel = 0.0f, wStar = 0.0f;
    talon::Vector2 centerPlayer{0.0f, 0.0f};
    int Step = stepMini;
    float timeStep = 0.0f;
    float ratioMap2D3D = 0.0f;  // whole-map pixels per world unit
    talon::Ref<talon::GameObject> playerPosition;
    std::vector<talon::Ref<talon::Component>> allLevelPositions;  // the mission pads
    talon::Ref<talon::Component> manageMission;                   // its tabStar
    talon::Ref<talon::Component> myButton;                        // GuiButtonRect beside it
    bool isActive = true;
    talon::Ref<talon::GameObject> garageButton;
    bool initFont = false;
    // Without a map picture in the scene data, one is drawn from the island, this many
    // pixels a side.
    int mapPictureSize = 1024;

    void StartMe();
    void wholemapShow();
    void wholemapHide();
    float ProjectionMap(float v) const;

    // A world point on the map as drawn now (GUI pixels); the height is ignored.
    talon::Vector2 WorldToMap(const talon::Vector3& world) const;
    // A world point in picture coordinates (0 .. 1, origin bottom-left).
    talon::Vector2 WorldToPicture(const talon::Vector3& world) const;

    // Where one pad's marker, number and three stars go on the whole map; star k is lit
    // when the mission has at least litFrom[k] stars.
    struct Marker {
        talon::Rect level;
        talon::Rect number;
        talon::Rect stars[3];
        static constexpr int litFrom[3] = {1, 3, 2};
    };
    Marker MarkerAt(const talon::Vector3& padPosition, int padId) const;
    // The stored stars of the mission of a pad with this ID (0 when unknown).
    int StarsOfPad(int padId) const;

protected:
    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    void findCompanions();
    void beginTransition(int step);
    void placeMap();
    void drawMiniMap();
    void drawWholeMap();
    void drawMarkers();
    float truckYaw() const;
    talon::Vector3 truckPosition() const;
    const talon::TextureRef& mapPicture();

    bool started = false;
    talon::Ref<talon::AudioSource> sound;
    std::shared_ptr<talon::Texture> islandMap;  // the picture drawn from the island
    bool islandMapTried = false;
};

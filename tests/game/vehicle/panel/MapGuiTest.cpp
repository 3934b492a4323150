// The map: sizes from the layout's map button, the world-to-map projection (the world
// origin at the map's centre), the grow and shrink transitions, the minimap window and the
// rotating arrow, and the mission markers with their stars on the whole map.
#include <cmath>
#include <ostream>

#include "engine/math/Rotation.h"
#include "game/core/InitMissions.h"
#include "game/vehicle/MapGui.h"
#include "tests/game/vehicle/panel/PanelTestSupport.h"

namespace {

using panel_test::DrawnWith;
using panel_test::FakeGuiButtonRect;
using panel_test::FakeStartMission;
using talon::Vector3;

// Plays the map in steps of a hundredth of a second, so that its tenth of a second of growing or
// shrinking spans about ten frames and can be stopped half way. StartMe takes the sizes from the
// map button, then wholemapShow and wholemapHide start the transitions and the frames carry them
// through. Tests of the drawing call InstallUi first, and then find what a frame drew by its
// texture.
constexpr float kMapStep = 0.01f;

class MapGuiTest : public panel_test::PanelWorld {
protected:
    void SetUp() override {
        PanelWorld::SetUp();
        InitMissions::setAllMissions();
        buttonObject = talon::GameObject::Create("MapButton");
        button = buttonObject->AddComponent<FakeGuiButtonRect>();
        // The top right corner of an 800 by 480 screen with y counted from the bottom: 800 - 138.6
        // and 480 - 138.6. The map's own rectMap counts y from the top, so the same corner has y 0
        // there.
        button->myRect = talon::Rect(661.4f, 341.4f, 138.6f, 138.6f);
        garage = talon::GameObject::Create("GarageButton");
    }
    // The id and the mission number are given separately because they need not agree: one picks
    // the marker, the other the mission whose stars it shows.
    FakeStartMission* Pad(int id, int number, Vector3 at) {
        talon::GameObject* go = talon::GameObject::Create("Pad" + std::to_string(id), missionsObject->transform());
        go->transform()->setPosition(at);
        auto* pad = go->AddComponent<FakeStartMission>();
        pad->ID = id;
        pad->nbMission = number;
        return pad;
    }
    // Pads must be placed before this call, as the map has its list of them by the time StartMe
    // returns. It shares the button's object, and the button must have its rect by then.
    MapGui* MakeMap(bool withPictures = false) {
        map = buttonObject->AddComponent<MapGui>();
        map->garageButton = garage;
        if (withPictures) {
            map->txtMap = Picture("map");
            map->txtPlayer = Picture("arrow");
            map->txtLevel = Picture("level");
            map->txtStarOn = Picture("star-on");
            map->txtStarOff = Picture("star-off");
        }
        map->StartMe();  // as the layout does once it has placed the button
        return map;
    }
    void Run(float seconds) { RunSeconds(seconds, kMapStep); }
    void OpenWholeMap() {
        map->wholemapShow();
        // Twice the time that growing takes, so rounding in the steps cannot leave the map just
        // short of its full size.
        Run(0.2f);
        ASSERT_EQ(map->Step, MapGui::stepWhole);
    }

    talon::GameObject* buttonObject = nullptr;
    FakeGuiButtonRect* button = nullptr;
    talon::GameObject* garage = nullptr;
    MapGui* map = nullptr;
};

TEST_F(MapGuiTest, SizesComeFromTheMapButtonOnAPhoneScreen) {
    MakeMap();
    EXPECT_FLOAT_EQ(map->wMiniMap, 138.6f);
    // The whole map is 3.3 times the button: 3.3 * 138.6 = 457.38 px for 3000 world units. World 0
    // therefore falls on half of it, 228.69.
    EXPECT_NEAR(map->wWholeMap, 457.38f, 1e-3f);
    EXPECT_NEAR(map->ratioMap2D3D, 457.38f / 3000.0f, 1e-6f);
    EXPECT_NEAR(map->ProjectionMap(0.0f), 457.38f / 2.0f, 1e-3f);
    EXPECT_EQ(map->rectMap, talon::Rect(800.0f - 138.6f, 0.0f, 138.6f, 138.6f));
    EXPECT_NEAR(map->rectMiniPlayer.width, 13.86f, 1e-4f);
    EXPECT_NEAR(map->centerPlayer.x, 800.0f - 69.3f, 1e-3f);
    EXPECT_NEAR(map->centerPlayer.y, 69.3f, 1e-3f);
    EXPECT_NEAR(map->wWholeLevel, 0.05f * 457.38f, 1e-4f);
    EXPECT_NEAR(map->wStar, 0.6f * 0.05f * 457.38f, 1e-4f);
    // Half the width of the minimap's window as a part of the picture: 0.3 of the map, or 900
    // world units, is seen at a time.
    EXPECT_FLOAT_EQ(map->ZoomMiniMapDIV2, 0.15f);
    EXPECT_EQ(map->Step, MapGui::stepMini);
}

TEST_F(MapGuiTest, AWideScreenCapsTheWholeMapAtTheScreenHeight) {
    talon::Screen::width = 1920;
    talon::Screen::height = 1080;
    Config::WidthRatio = Config::HeightRatio = 2.4f;
    talon::Destroy(button);  // no layout button: the phone layout's size, scaled
    // Lets the button go before StartMe looks for it.
    Frame();
    MakeMap();
    // 138.6 * 2.4 = 332.64. Times 3.3 that would be 1097.7 px, more than the screen's height, so
    // the whole map stops at 1080.
    EXPECT_NEAR(map->wMiniMap, 332.64f, 1e-3f);
    EXPECT_FLOAT_EQ(map->wWholeMap, 1080.0f);
    EXPECT_EQ(map->rectMap.x, 1920.0f - map->wMiniMap);
}

struct ProjectionCase {
    const char* name;
    float x, z;
    float mapX, mapY;  // parts of the whole map from its top-left corner
    float u, v;        // picture coordinates, origin bottom-left
};
// GoogleTest prints a parameter with this operator, so a failure names the case.
std::ostream& operator<<(std::ostream& os, const ProjectionCase& c) { return os << c.name; }

class MapProjection : public MapGuiTest, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(MapProjection, TheWorldOriginIsTheMapsCentreXRightAndZUp) {
    MakeMap();
    // WorldToMap works on the current rectMap, so the map has to be fully grown before parts of
    // its width are compared.
    OpenWholeMap();
    const ProjectionCase& c = GetParam();
    const talon::Rect r = map->rectMap;
    ASSERT_NEAR(r.width, 457.38f, 1e-3f);
    const talon::Vector2 p = map->WorldToMap({c.x, 37.0f, c.z});  // the height plays no part
    EXPECT_NEAR(p.x, r.x + c.mapX * r.width, 1e-3f);
    EXPECT_NEAR(p.y, r.y + c.mapY * r.height, 1e-3f);
    const talon::Vector2 uv = map->WorldToPicture({c.x, -5.0f, c.z});
    EXPECT_NEAR(uv.x, c.u, 1e-5f);
    EXPECT_NEAR(uv.y, c.v, 1e-5f);
}

// Map y runs down and picture v runs up, so in each case mapY and v add up to 1. For South, z =
// -750 gives v = 0.5 - 750 / 3000 = 0.25 and mapY = 0.75.
INSTANTIATE_TEST_SUITE_P(Points, MapProjection,
                         ::testing::Values(ProjectionCase{"Origin", 0, 0, 0.5f, 0.5f, 0.5f, 0.5f},
                                           ProjectionCase{"SouthWestCorner", -1500, -1500, 0, 1, 0, 0},
                                           ProjectionCase{"NorthEastCorner", 1500, 1500, 1, 0, 1, 1},
                                           ProjectionCase{"East", 750, 0, 0.75f, 0.5f, 0.75f, 0.5f},
                                           ProjectionCase{"South", 0, -750, 0.5f, 0.75f, 0.5f, 0.25f},
                                           ProjectionCase{"DefaultStart", -587, -1334.98f, 0.5f - 587.0f / 3000.0f,
                                                          0.5f + 1334.98f / 3000.0f, 0.5f - 587.0f / 3000.0f,
                                                          0.5f - 1334.98f / 3000.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapGuiTest, GrowsFromTheTopRightCornerInATenthOfASecondAndShrinksBack) {
    MakeMap();
    map->wholemapShow();
    EXPECT_EQ(map->Step, MapGui::stepGrowing);
    EXPECT_FALSE(garage->activeSelf()) << "the garage button hides behind the whole map";
    Run(0.05f);
    // Half the time gives half the way, about 298 px. The right edge stays at 800 and the top at
    // 0, so the map spreads to the left and down.
    EXPECT_NEAR(map->currentW, (138.6f + 457.38f) / 2.0f, 1.0f);
    EXPECT_NEAR(map->rectMap.x, 800.0f - map->currentW, 1e-3f);
    EXPECT_FLOAT_EQ(map->rectMap.y, 0.0f);
    Run(0.06f);
    EXPECT_EQ(map->Step, MapGui::stepWhole);
    EXPECT_NEAR(map->currentW, 457.38f, 1e-3f);

    map->wholemapHide();
    EXPECT_EQ(map->Step, MapGui::stepShrinking);
    // The garage button is back as soon as shrinking starts, not when it ends.
    EXPECT_TRUE(garage->activeSelf());
    Run(0.11f);
    EXPECT_EQ(map->Step, MapGui::stepMini);
    // The end size is set exactly, so repeated opening and closing does not let the minimap drift.
    EXPECT_FLOAT_EQ(map->currentW, 138.6f);
    EXPECT_EQ(map->rectMap, talon::Rect(800.0f - 138.6f, 0.0f, 138.6f, 138.6f));
}

TEST_F(MapGuiTest, OpeningWhileShrinkingGrowsFromTheCurrentSize) {
    MakeMap();
    OpenWholeMap();
    map->wholemapHide();
    Run(0.05f);
    const float midway = map->currentW;
    ASSERT_GT(midway, 140.0f);
    ASSERT_LT(midway, 450.0f);
    map->wholemapShow();
    // Growing starts from the size on the screen. Starting from the minimap's size would make the
    // map jump smaller first.
    EXPECT_FLOAT_EQ(map->wFrom, midway);
    Frame(kMapStep);
    EXPECT_GT(map->currentW, midway);
    // One step is a tenth of the growing time and covers about a tenth of the remaining way. The
    // limit of a fifth leaves room for rounding but not for a jump.
    EXPECT_LT(map->currentW, midway + (457.38f - midway) * 0.2f);
    Run(0.1f);
    EXPECT_EQ(map->Step, MapGui::stepWhole);
}

TEST_F(MapGuiTest, AnInactiveMapIgnoresRequestsAndDrawsNothing) {
    InstallUi();
    MakeMap(true);
    map->isActive = false;
    // The request is dropped and not kept for later: the step does not change and the garage
    // button is not hidden.
    map->wholemapShow();
    EXPECT_EQ(map->Step, MapGui::stepMini);
    EXPECT_TRUE(garage->activeSelf());
    Frame();
    EXPECT_EQ(DrawnWith(map->txtMap).quads(), 0);
    EXPECT_EQ(DrawnWith(map->txtPlayer).quads(), 0);
}

TEST_F(MapGuiTest, TheMinimapShowsAWindowCentredOnTheTruckAndTurnsTheArrowWithIt) {
    InstallUi();
    MakeMap(true);
    player->transform()->setPosition({300.0f, 12.0f, -600.0f});
    player->transform()->setRotation(talon::Euler(0.0f, 90.0f, 0.0f));
    Frame();
    // The truck is at 0.5 + 300 / 3000 = 0.6 across and 0.5 - 600 / 3000 = 0.3 up the picture. The
    // window starts half its width, 0.15, before that.
    EXPECT_NEAR(map->rectMiniMap.x, 0.6f - 0.15f, 1e-5f);
    EXPECT_NEAR(map->rectMiniMap.y, 0.3f - 0.15f, 1e-5f);
    const panel_test::Drawn picture = DrawnWith(map->txtMap);
    ASSERT_EQ(picture.quads(), 1);
    EXPECT_NEAR(picture.bounds().x, map->rectMap.x, 1e-3f);
    EXPECT_NEAR(picture.bounds().width, 138.6f, 1e-3f);
    // The picture's bottom-left (0.45, 0.15) is the drawn quad's bottom-left corner.
    const ImVec2 southWest = picture.PositionOfUv(0.45f, 1.0f - 0.15f);
    EXPECT_NEAR(southWest.x, map->rectMap.x, 1e-3f);
    EXPECT_NEAR(southWest.y, map->rectMap.yMax(), 1e-3f);

    // Heading east: the arrow's top edge turns to face the right of the screen.
    const panel_test::Drawn arrow = DrawnWith(map->txtPlayer);
    ASSERT_EQ(arrow.quads(), 1);
    const talon::Rect a = map->rectMiniPlayer;
    // Follows one corner of the texture: after a quarter turn clockwise the picture's top left
    // corner lies at the top right.
    const ImVec2 topLeft = arrow.PositionOfUv(0.0f, 0.0f);
    EXPECT_NEAR(topLeft.x, a.xMax(), 1e-2f);
    EXPECT_NEAR(topLeft.y, a.yMin(), 1e-2f);
    EXPECT_EQ(DrawnWith(map->txtLevel).quads(), 0) << "no markers on the minimap";
}

TEST_F(MapGuiTest, MarkersSitOnThePadsWithTheCloseTwoPulledApart) {
    Pad(7, 7, {0.0f, 0.0f, 0.0f});
    MakeMap();
    OpenWholeMap();
    const float side = map->wWholeLevel, star = map->wStar;
    const talon::Vector2 centre = map->rectMap.center();
    struct Row {
        int id;
        float shift;
    };
    // Shifts are in marker sides. Pads 19 and 20 move left by 0.3 * 22.87, about 6.9 px, and the
    // number and stars move with them. The others stay on their spot.
    for (Row row : {Row{7, 0.0f}, Row{19, -0.3f}, Row{20, -0.3f}, Row{18, 0.0f}}) {
        const MapGui::Marker m = map->MarkerAt({0.0f, 0.0f, 0.0f}, row.id);
        const float cx = centre.x + row.shift * side;
        EXPECT_NEAR(m.level.center().x, cx, 1e-3f) << row.id;
        EXPECT_NEAR(m.level.center().y, centre.y, 1e-3f) << row.id;
        EXPECT_NEAR(m.level.width, side, 1e-4f);
        EXPECT_EQ(m.number, talon::Rect(m.level.x, m.level.y + 0.1f * side, side, star));
        const float starTop = m.level.y + 0.6f * side;
        // The order is left, right, middle, so the last star is the one in the middle. Each is one
        // star wide, and they touch without a gap.
        const float lefts[3] = {cx - 1.5f * star, cx + 0.5f * star, cx - 0.5f * star};
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(m.stars[k].x, lefts[k], 1e-3f) << row.id << " star " << k;
            EXPECT_NEAR(m.stars[k].y, starTop, 1e-3f);
        }
    }
}

TEST_F(MapGuiTest, TheWholeMapLightsEachPadsEarnedStars) {
    InstallUi();
    // Indexed by mission number less one, with 25 entries. Pad 99 below carries mission 26, whose
    // index 25 is past the end, and so it counts as having no stars.
    missions->tabStar = std::vector<int>(25, 0);
    missions->tabStar[1] = 2;  // mission 2
    missions->tabStar[2] = 3;  // mission 3
    missions->tabStar[0] = 1;  // mission 1, which an unknown pad must not borrow
    Pad(2, 2, {-500.0f, 0.0f, 400.0f});
    Pad(3, 3, {800.0f, 0.0f, -200.0f});
    Pad(4, 4, {0.0f, 0.0f, 900.0f});
    Pad(99, 26, {10.0f, 0.0f, 10.0f});
    MakeMap(true);
    EXPECT_EQ(map->allLevelPositions.size(), 4u);
    EXPECT_EQ(map->StarsOfPad(2), 2);
    EXPECT_EQ(map->StarsOfPad(99), 0);

    map->wholemapShow();
    // One step in, the map is still growing.
    Frame(kMapStep);
    EXPECT_EQ(DrawnWith(map->txtLevel).quads(), 0) << "markers wait until the map has grown";
    Run(0.2f);
    EXPECT_EQ(DrawnWith(map->txtLevel).quads(), 4);
    EXPECT_EQ(DrawnWith(map->txtStarOn).quads(), 2 + 3);
    // Four pads with three stars each make 12 quads. Those not lit are drawn dark, pad by pad in
    // the order 2, 3, 4, 99.
    EXPECT_EQ(DrawnWith(map->txtStarOff).quads(), 1 + 0 + 3 + 3);
    EXPECT_EQ(DrawnWith(map->txtMap).bounds(), map->rectMap);

    // The truck's arrow on the whole map, centred on its projected position.
    player->transform()->setPosition({-750.0f, 0.0f, 750.0f});
    // The arrow is drawn from the truck's position in a frame, so a new one has to run before the
    // drawing is read.
    Frame(kMapStep);
    const talon::Vector2 at = map->WorldToMap({-750.0f, 0.0f, 750.0f});
    const talon::Rect arrow = DrawnWith(map->txtPlayer).bounds();
    EXPECT_NEAR(arrow.center().x, at.x, 1e-2f);
    EXPECT_NEAR(arrow.center().y, at.y, 1e-2f);
    // The bounds equal the arrow's own width because the truck has not been turned. A slanted
    // arrow would have wider bounds.
    EXPECT_NEAR(arrow.width, map->wWholePlayer, 1e-2f);
}

}  // namespace

// The driving screen layout: where each control lands on an 800 x 480 phone for right- and
// left-handed players, the sizes of each device class, the controls' tint and pictures, and
// the pause button.
#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/core/Registry.h"
#include "engine/ui/GUI.h"
#include "engine/ui/UiSystem.h"
#include "game/vehicle/GuiButtonRect.h"
#include "game/vehicle/GuiPadHorizontale.h"
#include "game/vehicle/GuiPadVertical.h"
#include "game/vehicle/GuiSteerWheel.h"
#include "game/vehicle/ManageGUI.h"
#include "tests/game/vehicle/controls/ControlsFixture.h"

using namespace controls_test;
using talon::Rect;

namespace {

// Compares the four numbers separately, so a failure shows which side is off, and `what` tells
// which control it was. The 0.01 pixel of slack covers float rounding.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

struct Placement {
    const char* object;
    Rect right;  // screen pixels, origin bottom-left
    // The mirror image of `right`: x becomes 800 - x - width, and the rest is unchanged. For the
    // throttle, 800 - 40 - 92.4 = 667.6. The camera area is centred, so both its rectangles are
    // the same.
    Rect left;   // the same for a left-handed player
};

// P = 198, the slider thickness 1.4 P / 3 = 92.4.
const Placement kPhonePlacements[] = {
    {"LeftPad", {40, 32, 92.4f, 253.44f}, {667.6f, 32, 92.4f, 253.44f}},
    {"RightPad", {490.8f, 40, 277.2f, 92.4f}, {32, 40, 277.2f, 92.4f}},
    {"SteerPad", {550.2f, 32, 217.8f, 217.8f}, {32, 32, 217.8f, 217.8f}},
    {"BreakButton", {164.4f, 32, 96, 96}, {539.6f, 32, 96, 96}},
    {"CenterPad", {265.8f, 168, 268.4f, 240}, {265.8f, 168, 268.4f, 240}},
};

// The parameter is the player's hand: true for left-handed.
class Layout : public ControlsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Layout, PhoneScreenPlacesPicturesAndZonesTogether) {
    // Set before the screen is built, because the controls are placed during the build.
    Config::leftHand = GetParam();
    BuildDrivingScreen();
    for (const Placement& p : kPhonePlacements) {
        const Rect& expected = GetParam() ? p.left : p.right;
        // The lines below dereference the picture, so a missing one has to end the test here.
        ASSERT_NE(PictureOf(p.object), nullptr) << p.object;
        ExpectRect(PictureOf(p.object)->GetScreenRect(), expected, std::string(p.object) + " picture");
        // The zone must match the picture exactly, or touches would be taken where the player sees
        // no control.
        ExpectRect(On<TouchControl>(p.object)->touchZone, expected, std::string(p.object) + " zone");
        EXPECT_TRUE(On<TouchControl>(p.object)->isActive) << p.object << " was started";
    }
    auto* map = On<GuiButtonRect>("MapButton");
    // The same for both hands: the map button does not change sides. Its side is 0.7 P = 138.6,
    // and 800 - 138.6 = 661.4 puts it against the right edge.
    ExpectRect(map->myRect, {661.4f, 341.4f, 138.6f, 138.6f}, "map button");
    ExpectRect(map->touchZone, map->myRect, "map zone");
    auto* layout = On<ManageGUI>("GuiControl");
    ExpectRect(layout->rectPause, {0, 0, 60, 60}, "pause button");
    // Next to the pause button: 60 pixels of button and a gap of 12 give x = 72.
    ExpectRect(layout->rectCam, {72, 0, 60, 60}, "camera button");
}

INSTANTIATE_TEST_SUITE_P(Hands, Layout, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "LeftHanded" : "RightHanded"; });

TEST_F(ControlsTest, SliderKnobsAndTheWheelTakeTheirGeometryFromThePlacedPictures) {
    BuildDrivingScreen();
    auto* throttle = On<GuiPadVertical>("LeftPad");
    // Knob 0.8 x 92.4 = 73.92 square, centred on the track at rest, travelling the track.
    ExpectRect(throttle->MobilePadRect, {49.24f, 121.76f, 73.92f, 73.92f}, "throttle knob");
    // These limits are for the knob's lower edge, not its centre. At the top the knob's own height
    // comes off the track: 32 + 253.44 - 73.92 = 211.52.
    EXPECT_NEAR(throttle->mobilePadYbot, 32.0f, 0.01f);
    EXPECT_NEAR(throttle->mobilePadYtop, 32.0f + 253.44f - 73.92f, 0.01f);
    talon::GameObject* knob = talon::GameObject::Find("LeftPad")->transform()->Find("MobilePad")->gameObject();
    // The knob is a child object with its own picture, which has to sit where the control believes
    // the knob is.
    ExpectRect(knob->GetComponent<talon::ScreenTexture>()->GetScreenRect(), throttle->MobilePadRect, "knob picture");

    auto* steer = On<GuiPadHorizontale>("RightPad");
    // The slider's centre less half a knob on each axis: 629.4 - 36.96 = 592.44 and 86.2 - 36.96 =
    // 49.24.
    ExpectRect(steer->MobilePadRect, {592.44f, 49.24f, 73.92f, 73.92f}, "steering knob");

    auto* wheel = On<GuiSteerWheel>("SteerPad");
    // GUI space: the same square measured from the top.
    ExpectRect(wheel->wheelPosition, {550.2f, 480.0f - 32.0f - 217.8f, 217.8f, 217.8f}, "wheel drawn at");
    EXPECT_NEAR(wheel->wheelCenter.x, 659.1f, 0.01f);
    // The centre is in GUI space too, with y counted downwards: 480 - 32 - 108.9 = 339.1, against
    // 140.9 from the bottom.
    EXPECT_NEAR(wheel->wheelCenter.y, 480.0f - 32.0f - 108.9f, 0.01f);
    EXPECT_EQ(wheel->wheelTexture.name, "controls/wheel");
    // With the picture left on, an unturned wheel would show beneath the turning one.
    EXPECT_FALSE(PictureOf("SteerPad")->enabled()) << "the wheel draws itself, turned";
}

TEST_F(ControlsTest, ControlPicturesAreTintedTranslucentAndTheLightBarStartsLit) {
    BuildDrivingScreen();
    const talon::Color tint = ManageGUI::ScreenTint(ManageGUI::CONTROL_TINT);
    // White leaves the picture's colours as they are; only the alpha of 200 out of 255 has an
    // effect.
    EXPECT_EQ(tint, talon::Color(1.0f, 1.0f, 1.0f, 200.0f / 255.0f));
    for (const char* name : {"LeftPad", "RightPad", "SteerPad", "BreakButton"}) EXPECT_EQ(PictureOf(name)->color, tint) << name;
    EXPECT_EQ(PictureOf("CenterPad")->color, talon::Color::white) << "the camera area is not tinted";

    auto* layout = On<ManageGUI>("GuiControl");
    EXPECT_EQ(PictureOf("BreakButton")->texture.name, "img/break1") << "before the light bar's own start";
    // The number in the picture's name runs against the argument: true shows break0 and false
    // shows break1.
    layout->RefreshBreakTexture(true);
    EXPECT_EQ(PictureOf("BreakButton")->texture.name, "img/break0");
    layout->RefreshBreakTexture(false);
    EXPECT_EQ(PictureOf("BreakButton")->texture.name, "img/break1");
}

// One row per device class. `sizes` has no field names, so its order must stay that of the two
// arrays in the test below.
struct DeviceCase {
    const char* name;
    float widthRatio, heightRatio, dpi;
    bool tablet, smallTablet, smallPhone;
    // size_Pad, size_OneBTX, size_CameraX, size_FireX, size_FireY, pad_8, padY_8, pad_16,
    // pad_20, pad_32, pad_40
    float sizes[11];
};

// The first row has ratios of 1 and so shows the phone's base sizes. The second is that row times
// 2.4, for example 198 x 2.4 = 475.2. In the tablet row the cap shows in pad_8, 8 x 1.561 =
// 12.488, while padY_8 follows the screen, 8 x 3.2 = 25.6.
const DeviceCase kDevices[] = {
    {"Phone800x480", 1, 1, 160, false, false, false, {198, 80, 60, 150, 70, 8, 8, 16, 20, 32, 40}},
    {"Phone1920x1080", 2.4f, 2.4f, 400, false, false, false,
     {475.2f, 192, 144, 360, 168, 19.2f, 19.2f, 38.4f, 48, 76.8f, 96}},
    // 2560 x 1600 at 160 dpi: capped at 1.6 / 164 inch per unit; padY_8 is never capped.
    {"Tablet", 3.2f, 3.2f, 160, true, false, false,
     {234.146f, 110.829f, 78.049f, 202.927f, 95.220f, 12.488f, 25.6f, 24.976f, 31.220f, 49.951f, 62.439f}},
    // 1280 x 800 at 300 dpi.
    {"SmallTablet", 1.6f, 1.6f, 300, false, true, false,
     {301.176f, 125.490f, 94.118f, 235.294f, 109.804f, 12.549f, 12.549f, 25.098f, 31.373f, 50.196f, 62.745f}},
    // 640 x 360: its own sizes, padY_8 as on any phone.
    {"SmallPhone", 0.8f, 0.8f, 200, false, false, true, {163.2f, 64, 48, 132, 61.6f, 6.4f, 6.4f, 12, 14.4f, 16, 30.4f}},
};

class DeviceSizes : public ControlsTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceSizes, FollowTheDeviceClass) {
    const DeviceCase& d = GetParam();
    // The device is described through Config alone, so the sizes can be computed without a screen
    // or a scene.
    Config::WidthRatio = d.widthRatio;
    Config::HeightRatio = d.heightRatio;
    Config::screenDPI = d.dpi;
    Config::Tablette = d.tablet;
    Config::MiniTablette = d.smallTablet;
    Config::Mini = d.smallPhone;
    // A bare layout object that was never put in a scene: ComputeSizes needs only the settings
    // above.
    ManageGUI layout;
    layout.ComputeSizes();
    // Same order as `sizes` and `names`; a field moved in one of the three must be moved in all of
    // them.
    const float got[11] = {layout.size_Pad, layout.size_OneBTX, layout.size_CameraX, layout.size_FireX,
                           layout.size_FireY, layout.pad_8,      layout.padY_8,        layout.pad_16,
                           layout.pad_20,   layout.pad_32,       layout.pad_40};
    const char* names[11] = {"size_Pad", "size_OneBTX", "size_CameraX", "size_FireX", "size_FireY", "pad_8",
                             "padY_8",   "pad_16",      "pad_20",       "pad_32",     "pad_40"};
    // The table is rounded to three decimals, which the 0.005 of slack allows for.
    for (int i = 0; i < 11; ++i) EXPECT_NEAR(got[i], d.sizes[i], 0.005f) << names[i];
}

// The row's name becomes part of the test's name, so GoogleTest needs it to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Classes, DeviceSizes, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, TabletSliderStopsGrowingWithTheScreen) {
    // The screen size and the Config ratios are separate settings, so both are changed, and before
    // the build.
    talon::Screen::width = 2560;
    talon::Screen::height = 1600;
    Config::WidthRatio = Config::HeightRatio = 3.2f;
    Config::screenDPI = 160;
    Config::Tablette = true;
    BuildDrivingScreen();
    // The capped P is about 234.1 pixels, which makes the slider about 109.3 thick. Growing with
    // the screen, it would be 92.4 x 3.2 = 295.7.
    const float P = 150.0f * 160.0f * 1.6f / 164.0f;
    EXPECT_NEAR(PictureOf("LeftPad")->GetScreenRect().width, 1.4f * P / 3.0f, 0.01f);
    // The button is placed from the real screen width, so it stays at the edge although its size
    // is capped.
    EXPECT_NEAR(On<GuiButtonRect>("MapButton")->myRect.x, 2560.0f - 0.7f * P, 0.01f) << "still in the corner";
}

TEST_F(ControlsTest, MissingControlsAreSkipped) {
    // Only the throttle and the layout: the slider, the wheel, the light bar, the camera area and
    // the map button are all absent.
    talon::Json scene = {{"objects", {{{"name", "LeftPad"}, {"components", {{{"type", "ScreenTexture"}}, {{"type", "GuiPadVertical"}}}}},
                                      {{"prefab", "controls/GuiControl"}}}}};
    talon::Engine::Get().scene().AwakenAll(talon::SceneLoader::BuildScene(scene, "partial screen"));
    // A frame is played as well, so the missing controls must do no harm after the build either.
    Frame();
    // Shows that the layout still started the control it did find, instead of giving up at the
    // first gap.
    EXPECT_TRUE(On<GuiPadVertical>("LeftPad")->isActive);
}

// The quad drawn with this texture id in the last UI frame: its four corners, top-left first.
std::vector<talon::Vector2> QuadOf(uint64_t textureId, ImU32* colour) {
    // Needs an installed UiSystem and a finished frame. With no draw data the loop is skipped.
    const ImDrawData* data = talon::ui::UiSystem::Find()->drawData();
    for (int l = 0; data && l < data->CmdListsCount; ++l) {
        const ImDrawList* list = data->CmdLists[l];
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            // A quad is two triangles, six indices, so a shorter command cannot hold one.
            if (reinterpret_cast<uintptr_t>(cmd.TextureId) != textureId || cmd.ElemCount < 6) continue;
            std::vector<talon::Vector2> corners;
            for (unsigned k = 0; k < 4; ++k) {
                // The quad's first index gives its first corner, and the other three follow it in
                // the vertex buffer.
                const ImDrawVert& v = list->VtxBuffer[list->IdxBuffer[cmd.IdxOffset] + k];
                corners.push_back({v.pos.x, v.pos.y});
                *colour = v.col;
            }
            return corners;
        }
    }
    // Empty when nothing was drawn with this texture; `colour` then keeps the caller's value.
    return {};
}

TEST_F(ControlsTest, WheelIsDrawnTurnedAboutItsCentreAndTranslucent) {
    // Installed before the frame is played, because QuadOf reads what this system drew.
    talon::ui::UiSystem::Install();
    BuildDrivingScreen();
    auto* wheel = On<GuiSteerWheel>("SteerPad");
    // A made-up texture id that marks the wheel's quad, so QuadOf can pick it out of everything
    // else drawn.
    wheel->wheelTexture = talon::TextureRef{4242, 256, 256, "test wheel"};
    wheel->wheelAngle = 90.0f;
    wheel->status = Config::touchMove;  // held: no return this frame
    Frame();
    ImU32 colour = 0;
    std::vector<talon::Vector2> quad = QuadOf(4242, &colour);
    // The corners are indexed below, so an empty result must stop the test here.
    ASSERT_EQ(quad.size(), 4u);
    // A quarter turn clockwise: the picture's top-left corner is at the square's top right.
    const Rect r = wheel->wheelPosition;
    // GUI space runs downwards, so r.y is the top edge. Each corner moves on one place clockwise:
    // top left to top right, top right to bottom right, and so on.
    const talon::Vector2 expected[4] = {{r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}, {r.x, r.y}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(quad[k].x, expected[k].x, 0.05f) << "corner " << k;
        EXPECT_NEAR(quad[k].y, expected[k].y, 0.05f) << "corner " << k;
    }
    // The wheel has its own alpha of 220, not the 200 used to tint the control pictures.
    EXPECT_EQ((colour >> IM_COL32_A_SHIFT) & 0xFF, 220u);
}

// ---- pause button -----------------------------------------------------------------------

TEST(PauseButton, IsShownOnlyWhileStartingDrivingPausedOrWaiting) {
    // Goes through all the values from 0 to 10, so the steps that must hide the button are checked
    // along with the four that show it.
    for (int step = 0; step <= 10; ++step) {
        const bool shown = step == 0 || step == 1 || step == 3 || step == 5;
        EXPECT_EQ(ManageGUI::PauseButtonShown(step), shown) << "step " << step;
    }
}

// Stands in for the pause dialog: counts the requests.
class PauseProbe : public talon::Component {
public:
    int asked = 0;
    void askForPause() { ++asked; }
};
// Registering the method under its name makes it reachable by that name for code that cannot see
// this class.
TALON_REGISTER(PauseProbe, talon::TypeBuilder<PauseProbe>("ControlsTestPauseProbe").method("askForPause", &PauseProbe::askForPause));

TEST_F(ControlsTest, PauseButtonAsksTheDialogWhenTappedInADrivingStep) {
    auto& ui = talon::ui::UiSystem::Install();
    BuildDrivingScreen();
    auto* probe = talon::GameObject::Create("PauseBox")->AddComponent<PauseProbe>();
    // Points the layout at the probe in place of a real dialog, once the build is over.
    On<ManageGUI>("GuiControl")->pauseMenu = probe;
    // Press and release are fed in separate frames, so the UI sees the button go down and then
    // come up, as with a real finger.
    auto tap = [&] {
        // The middle of the 60 x 60 pause rectangle.
        const talon::Vector2 inButton(30.0f, 30.0f);  // top-left corner, GUI space
        ui.Feed(talon::ui::PointerEvent::FromTopLeft(0, inButton, talon::ui::PointerPhase::Began));
        Frame();
        ui.Feed(talon::ui::PointerEvent::FromTopLeft(0, inButton, talon::ui::PointerPhase::Ended));
        Frame();
    };
    Config::Step = Config::stepInGame;
    tap();
    EXPECT_EQ(probe->asked, 1);
    // Checked after frames have been played in a driving step.
    EXPECT_TRUE(On<ManageGUI>("GuiControl")->initGui);
    Config::Step = Config::stepWinMission;
    tap();
    // The count is a running total, so it must still be 1 after the second tap; 2 would mean the
    // hidden button had reacted.
    EXPECT_EQ(probe->asked, 1) << "no pause button over the win dialog";
}

}  // namespace

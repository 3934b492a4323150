// The five dialog screens rendered offscreen at 800 x 480 over a plain sky: the briefing, the
// win dialog after its stars came in, the lost dialog with its reason, the pause dialog and
// the refuel screen. Each is written as a PNG under the build folder for people to look at
// and checked by simple image statistics on the parts that must show.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/app/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/ScreenClass.h"
#include "game/core/StoredKeys.h"
#include "game/missions/Toast.h"
#include "tests/game/dialogs/DialogsFixture.h"
#include "tests/support/TestPaths.h"

namespace {

using talon::Color32;
using talon::Rect;

// Serves as the clear colour and as the colour ExpectPanel searches for. As bytes it is about
// (107, 158, 209), which fails Bright, Light, Gold, Grey and GoGreen, so uncovered background adds
// nothing to those shares.
const talon::Color kSky{0.42f, 0.62f, 0.82f, 1.0f};

struct ScreenSize {
    int width, height;
};

// Each test sets up game state, opens a screen through its own call, steps the engine with
// RunSeconds, takes one picture with Shot, and then measures parts of it with RectOf and Share.
// The whole world is rebuilt for each test and screen size, so a test may change Config and
// PlayerPrefs freely.
class DialogScreens : public ::testing::TestWithParam<ScreenSize> {
protected:
    void SetUp() override {
        dialogs_test::ResetWorld();
        // Skipping here leaves SetUp at once and the test body does not run, but TearDown still
        // does.
        if (!talon::OffscreenContext::Shared()) GTEST_SKIP() << "no offscreen GL context on this machine";
        auto backend = talon::CreateGlBackend();
        ASSERT_NE(backend, nullptr);
        system_ = talon::RenderSystem::Install(std::move(backend));
        talon::Screen::width = GetParam().width;
        talon::Screen::height = GetParam().height;
        // The last argument is the same for both sizes, so the class differs only through width
        // and height. Config::WidthRatio, used in the limits below, must match this screen.
        ApplyScreenClass(ClassifyScreen(GetParam().width, GetParam().height, 160.0f));
        system_->SetTargetSize(GetParam().width, GetParam().height);
        talon::ConnectUiToRenderer(*system_);
        talon::ui::UiSystem::Install();
        InitMissions::setAllMissions();
        Config::guiskin = talon::Resources::Load<talon::GUISkin>("MainGui");
        talon::GameObject* camera = talon::GameObject::Create("Main Camera");
        auto* cam = camera->AddComponent<talon::Camera>();
        cam->clearFlags = talon::ClearFlags::SolidColor;
        cam->backgroundColor = kSky;
        write = camera->AddComponent<Write>();
        canvas = talon::Resources::Instantiate("dialogs/Canvas");
        ASSERT_NE(canvas, nullptr);
        canvas->SetActive(false);
        // An assertion that fails inside Box returns from Box only, so the next lookups still run.
        // GoogleTest then leaves out the test body, because SetUp recorded a fatal failure.
        Box<LoadingMissionGui>("LoadingMissionBox", loading);
        Box<WinGui>("WinBox", win);
        Box<LostGui>("LostBox", lost);
        Box<PauseGui>("PauseBox", pause);
    }
    // Also runs after a skipped or failed SetUp, when the members may still be null, so it reads
    // none of them.
    void TearDown() override {
        dialogs_test::ResetWorld();  // drops the render system while the context is current
        talon::Resources::ClearCache();
    }

    template <class T>
    void Box(const char* name, T*& out) {
        // Find's result is used straight away, so the name must exist under the canvas; the check
        // afterwards is for the component.
        out = canvas->transform()->Find(name)->gameObject()->GetComponent<T>();
        ASSERT_NE(out, nullptr) << name;
    }
    // Steps the engine in fixed 60ths of a second, so the number of frames does not depend on the
    // machine's speed. The added 0.5 rounds to the nearest frame: 1.9 seconds gives 114.5, cut to
    // 114, where a product just under a whole number would otherwise lose a frame.
    void RunSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) talon::Engine::Get().Frame(1.0f / 60.0f);
    }
    // Runs one more frame before reading the pixels, so a picture is always a frame later than the
    // RunSeconds before it. The screen size goes into the file name, as in briefing_800x480.png,
    // which keeps the two runs from overwriting each other. The checks are EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    talon::Image Shot(const std::string& name) {
        talon::Engine::Get().Frame(1.0f / 60.0f);
        talon::Image image;
        EXPECT_TRUE(system_->ReadPixels(image));
        const auto dir = std::filesystem::path(kestrel_test::BinaryDir()) / "screenshots" / "dialogs";
        std::filesystem::create_directories(dir);
        const std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
        EXPECT_TRUE(talon::SavePng(image, (dir / (name + "_" + size + ".png")).string()));
        return image;
    }
    // Takes a path below the canvas and gives the screen rectangle of the first UI element on that
    // object. A missing path records a failure and yields a default Rect, so the test goes on to
    // its other checks.
    Rect RectOf(const std::string& path) const {
        talon::Transform* t = canvas->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        if (!t) return Rect();
        const auto elements = t->gameObject()->GetComponents<talon::ui::Element>();
        return elements.empty() ? Rect() : elements.front()->ScreenRect();
    }
    // Gives the fraction of pixels in the rectangle that pass the test, after clipping it to the
    // image. Edges are cut to whole pixels and the far edge is left out: x from 10.7 to 20.2
    // covers columns 10 to 19.
    static float Share(const talon::Image& image, const Rect& r, const std::function<bool(Color32)>& test) {
        int hits = 0, total = 0;
        for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(image.height, static_cast<int>(r.yMax())); ++y)
            for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(image.width, static_cast<int>(r.xMax())); ++x) {
                hits += test(image.at(x, y)) ? 1 : 0;
                ++total;
            }
        // An area without pixels gives 0 instead of dividing by zero. Such a result fails a lower
        // limit but passes an upper one.
        return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
    }
    // Each channel must be within the tolerance by itself, limits included. For the sky at 30, red
    // may run from about 77 to 137.
    static bool Near(Color32 c, const talon::Color& want, int tolerance = 40) {
        const Color32 w = want.ToBytes();
        return std::abs(c.r - w.r) <= tolerance && std::abs(c.g - w.g) <= tolerance && std::abs(c.b - w.b) <= tolerance;
    }
    static bool Bright(Color32 c) { return c.r > 215 && c.g > 215 && c.b > 215; }
    // Small anti-aliased text on a dark plate rarely reaches its full colour.
    static bool Light(Color32 c) { return c.r > 160 && c.g > 160 && c.b > 160; }
    // The low blue limit keeps white text out. The range is wide enough to take in orange as well.
    static bool Gold(Color32 c) { return c.r > 200 && c.g > 130 && c.b < 110; }
    // Compares red with blue only and does not look at green. The lower limit on red leaves out
    // near-black, the upper one bright or lit parts.
    static bool Grey(Color32 c) { return std::abs(c.r - c.b) < 50 && c.r < 150 && c.r > 30; }
    // Green has to lead both other channels by more than 50: (60, 160, 70) passes, while (120,
    // 160, 60) does not, since 160 is below 170.
    static bool GoGreen(Color32 c) { return c.g > 130 && c.g > c.r + 50 && c.g > c.b + 50; }

    // The plate of a panel reads: on the screen, not the sky, mostly dark, with bright text on it.
    void ExpectPanel(const talon::Image& image, const Rect& panel) {
        // The least width follows the screen: at a ratio of 1.6 the panel must be wider than 480
        // pixels.
        EXPECT_GT(panel.width, 300.0f * Config::WidthRatio);
        EXPECT_GE(panel.x, 0.0f);
        EXPECT_GE(panel.y, 0.0f);
        EXPECT_LE(panel.xMax(), static_cast<float>(image.width));
        EXPECT_LE(panel.yMax(), static_cast<float>(image.height));
        // The small allowance leaves room for edges and corners. On a panel of 600 by 300 pixels,
        // fewer than 3600 may look like sky and more than 900 must be light.
        EXPECT_LT(Share(image, panel, [](Color32 c) { return Near(c, kSky, 30); }), 0.02f) << "the sky shows through";
        EXPECT_GT(Share(image, panel, Light), 0.005f) << "no text";
    }

    // Not owned here; Install took over the backend and ResetWorld drops the system.
    talon::RenderSystem* system_ = nullptr;
    Write* write = nullptr;
    talon::GameObject* canvas = nullptr;
    LoadingMissionGui* loading = nullptr;
    WinGui* win = nullptr;
    LostGui* lost = nullptr;
    PauseGui* pause = nullptr;
};

void PlayMission(int id) {
    // Mission ids start at 1 and the list at 0, so mission 13 is entry 12. An id of 0 wraps to a
    // huge index, which at() rejects by throwing.
    Config::currentMISSION = Config::AllMissions.at(static_cast<size_t>(id - 1));
    Config::nbMission = id;
}

TEST_P(DialogScreens, Briefing) {
    PlayMission(13);
    talon::PlayerPrefs::SetInt(StoredKeys::Mission(13), 2);
    loading->showLoadingMission(true, LoadingMissionGui::typeBriefing);
    RunSeconds(4.0f);
    const talon::Image image = Shot("briefing");
    const std::string b = "LoadingMissionBox/UILoadingMission/";
    // The prefix ends in a slash for joining child names; dropping it gives the path of the panel
    // itself.
    ExpectPanel(image, RectOf(b.substr(0, b.size() - 1)));
    EXPECT_GT(Share(image, RectOf(b + "Band"), [](Color32 c) { return c.r > 200 && c.g > 90 && c.g < 170 && c.b < 60; }),
              0.5f)
        << "the orange title band";
    EXPECT_GT(Share(image, RectOf(b + "Go"), GoGreen), 0.5f) << "Go is up after the wait";
    EXPECT_GT(Share(image, RectOf(b + "Band/Star1"), Gold), 0.15f) << "two stars earned before";
    EXPECT_GT(Share(image, RectOf(b + "Band/Star2"), Gold), 0.15f);
    EXPECT_LT(Share(image, RectOf(b + "Band/Star3"), Gold), 0.02f);
    EXPECT_GT(Share(image, RectOf(b + "Goals"), Light), 0.008f) << "goal lines";
}

TEST_P(DialogScreens, WinAfterTheStars) {
    PlayMission(4);
    Config::winNbStar = 2;
    Config::winScore = "54.2";
    win->showWin(true);
    RunSeconds(3.0f);
    // Fatal on purpose: star shares measured during the animation would say nothing about the
    // finished dialog.
    ASSERT_EQ(win->StepDraw, 0) << "the stars have finished coming in";
    const talon::Image image = Shot("win");
    ExpectPanel(image, RectOf("WinBox/Panel"));
    EXPECT_GT(Share(image, RectOf("WinBox/Panel/Star1"), Gold), 0.15f);
    EXPECT_GT(Share(image, RectOf("WinBox/Panel/Star2"), Gold), 0.15f);
    EXPECT_GT(Share(image, RectOf("WinBox/Panel/Goals"), Light), 0.008f) << "goal lines";
    // Screen y grows downwards, so a bottom edge smaller than another top edge means the first
    // part lies wholly above the second.
    EXPECT_LT(RectOf("WinBox/Panel/Goals").yMax(), RectOf("WinBox/Panel/Retry").y) << "the goals clear the buttons";
    // Allows an overlap of just under 4 pixels: a star ending at 200 passes with the score
    // starting at 197, but not at 196.
    EXPECT_LT(RectOf("WinBox/Panel/Star2").yMax(), RectOf("WinBox/Panel/Score").y + 4) << "the score clears the stars";
    EXPECT_LT(Share(image, RectOf("WinBox/Panel/Star3"), Gold), 0.02f) << "the third star is unlit";
    // The check for missing gold would also pass if no star were drawn, so the grey shape has to
    // be found too.
    EXPECT_GT(Share(image, RectOf("WinBox/Panel/Star3"), Grey), 0.2f);
    EXPECT_GT(Share(image, RectOf("WinBox/Panel/Continue"), GoGreen), 0.5f);
    EXPECT_GT(Share(image, write->labelRectMission, Bright), 0.03f) << "the HUD title over the top right";
    EXPECT_LT(write->labelRectMission.yMax(), RectOf("WinBox/Panel").y) << "the title clears the panel";
}

TEST_P(DialogScreens, LostWithAReason) {
    PlayMission(13);
    Config::MissionStep = Config::mstepInGame;
    write->hasFailedExplication = true;
    write->failedExplication = "You touched a cone";
    lost->showLost(true);
    RunSeconds(0.2f);
    const talon::Image image = Shot("lost");
    ExpectPanel(image, RectOf("LostBox/Panel"));
    EXPECT_GT(Share(image, RectOf("LostBox/Panel/Band"), [](Color32 c) { return c.r > 140 && c.g < 60 && c.b < 60; }),
              0.5f)
        << "the red band";
    // The reason is the HUD title's second line: red text at the top right, above the panel.
    const Rect title = write->labelRectMission;
    EXPECT_GT(title.height, 60.0f * Config::WidthRatio) << "two lines";
    EXPECT_LT(title.yMax(), RectOf("LostBox/Panel").y) << "the title clears the panel";
    EXPECT_GT(Share(image, title, [](Color32 c) { return c.r > 170 && c.g < 60 && c.b < 60; }), 0.03f);
}

TEST_P(DialogScreens, Pause) {
    PlayMission(7);
    Config::MissionStep = Config::mstepInGame;
    Config::Step = Config::stepInGame;
    Config::PadMode = 1;
    pause->askForPause();
    RunSeconds(0.2f);
    const talon::Image image = Shot("pause");
    ExpectPanel(image, RectOf("PauseBox/Panel"));
    const auto orange = [](Color32 c) { return c.r > 200 && c.g > 80 && c.g < 190 && c.b < 80; };
    EXPECT_GT(Share(image, RectOf("PauseBox/Panel/Controls/CtrlButton"), orange), 0.3f) << "buttons scheme selected";
    EXPECT_LT(Share(image, RectOf("PauseBox/Panel/Controls/CtrlWheel"), orange), 0.05f);
    EXPECT_GT(Share(image, RectOf("PauseBox/Panel/Resume"), GoGreen), 0.5f);
    // Read from the object's own active flag, not from the picture, so it says nothing about its
    // parents.
    EXPECT_TRUE(canvas->transform()->Find("PauseBox/Panel/InMission")->gameObject()->activeSelf());
    EXPECT_GT(Share(image, RectOf("PauseBox/Panel/Quality/Slider"), Bright), 0.02f) << "the slider's handle";
    EXPECT_GT(Share(image, write->labelRectPause, Bright), 0.03f) << "\"Pause : Mission 7\" at the top right";
    EXPECT_LT(write->labelRectPause.yMax(), RectOf("PauseBox/Panel").y) << "the title clears the panel";
}

TEST_P(DialogScreens, RefuelHalfway) {
    Config::DistanceKM = 23.46f;
    Config::MaxSpeed = 41.0f;
    talon::PlayerPrefs::SetInt(StoredKeys::FindStars, 3);
    loading->showLoadingMission(true, LoadingMissionGui::typeRefuel);
    // Stops partway through the filling, unlike the briefing's 4 seconds. With the extra frame in
    // Shot, 115 frames have run, and the fill must then end between the two strips measured below.
    RunSeconds(1.9f);
    const talon::Image image = Shot("refuel");
    ExpectPanel(image, RectOf("LoadingMissionBox/UIRefuel"));
    const Rect bar = RectOf("LoadingMissionBox/UIRefuel/Progress/Fill");
    // The inset keeps the strips off the bar's border. For a bar 200 wide at x 100 and a ratio of
    // 1, the left strip covers 104 to 184 and the right one 220 to 290; the gap between them
    // absorbs small timing differences.
    const float inset = 4.0f * Config::WidthRatio;
    const Rect left(bar.x + inset, bar.y + inset, bar.width * 0.4f, bar.height - 2 * inset);
    const Rect right(bar.x + bar.width * 0.6f, bar.y + inset, bar.width * 0.35f, bar.height - 2 * inset);
    EXPECT_GT(Share(image, left, GoGreen), 0.8f) << "filled to the half";
    EXPECT_LT(Share(image, right, GoGreen), 0.05f);
    EXPECT_GT(Share(image, RectOf("LoadingMissionBox/UIRefuel/Totals"), Light), 0.02f) << "the totals";
    EXPECT_GT(Share(image, RectOf("LoadingMissionBox/UIRefuel/Busy"), Grey), 0.4f) << "Go is not up yet";
}

TEST_P(DialogScreens, GarageSuggestionAndToast) {
    talon::GameObject* message = talon::Resources::Instantiate("dialogs/GarageMessage");
    talon::GameObject* toastLine = talon::Resources::Instantiate("dialogs/Toast");
    ASSERT_TRUE(message && toastLine);
    message->SetActive(true);
    Config::myToast->showToast("New paint saved !");
    RunSeconds(0.1f);
    const talon::Image image = Shot("garage_message_toast");
    // These two objects are made outside the canvas, so RectOf cannot find them. This helper takes
    // the root and reads its Image; the message is a Text, which is why its rectangle is fetched
    // in full below.
    auto rectIn = [](talon::GameObject* root, const char* path) {
        return root->transform()->Find(path)->gameObject()->GetComponent<talon::ui::Image>()->ScreenRect();
    };
    ExpectPanel(image, rectIn(message, "Panel"));
    EXPECT_GT(Share(image, rectIn(message, "Panel/Ok"), GoGreen), 0.5f);
    EXPECT_LT(message->transform()->Find("Panel/Message")->gameObject()->GetComponent<talon::ui::Text>()->ScreenRect().yMax(),
              rectIn(message, "Panel/Ok").y)
        << "the message clears the buttons";
    const Rect toast = rectIn(toastLine, "Plate");
    EXPECT_GT(Share(image, toast, Light), 0.02f) << "the toast's text";
    EXPECT_LT(rectIn(message, "Panel").yMax(), toast.y) << "the toast sits under the panel";
}

TEST_P(DialogScreens, HudOfARaceGoingTheWrongWay) {
    PlayMission(6);
    Config::MissionStep = Config::mstepInGame;
    Config::Step = Config::stepInGame;
    Config::showGUI = true;
    Config::currentScore2 = 2.0f;
    talon::GameObject* player = talon::GameObject::Create("Player");
    write->radarFrom = player->transform();
    talon::GameObject::Create("Beacon")->transform()->setPosition({60.0f, 0.0f, -100.0f});
    write->ecrireTopLeft("Checkpoint 3 / 8", 0, true);
    RunSeconds(2.3f);
    // Fatal, because the band checks at the end mean nothing unless the warning is showing in this
    // frame.
    ASSERT_TRUE(write->labelLimit);
    const talon::Image image = Shot("hud_race_wrong_way");
    const auto arrowColours = [](Color32 c) { return c.r > 220 && c.g > 110 && c.b < 90; };
    EXPECT_GT(Share(image, write->radarRectTopLeft, arrowColours), 0.08f) << "the arrow left of the top line";
    // Lets the arrow's box overlap the label by up to a fifth of its width. An arrow 40 wide
    // ending at 58 passes with a label starting at 51, since 58 is below 59.
    EXPECT_LT(write->radarRectTopLeft.xMax(), write->labelRectTopLeft.x + 0.2f * write->radarRectTopLeft.width);
    EXPECT_GT(Share(image, write->labelRectTopLeft, Bright), 0.05f);
    EXPECT_GT(Share(image, write->labelRectLeft, Light), 0.03f) << "\"Position : 2nd\"";
    const float h = static_cast<float>(image.height), w = static_cast<float>(image.width);
    // The band's place is worked out here rather than read from the HUD: at 480 high it starts at
    // row 72, at 720 at row 108, over the full width. It has to follow the HUD's layout if that
    // moves.
    const Rect band(0.0f, 0.15f * h, w, 50.0f * Config::WidthRatio);
    // Compares red with the other channels instead of a fixed level, so darker and lighter reds
    // both count. Yellow such as (255, 220, 40) fails, and is counted by the next check.
    EXPECT_GT(Share(image, band, [](Color32 c) { return c.r > c.g + 60 && c.r > c.b + 30; }), 0.5f)
        << "the red warning band";
    EXPECT_GT(Share(image, band, [](Color32 c) { return c.r > 220 && c.g > 170 && c.b < 100; }), 0.02f) << "its yellow text";
}

// The reference screen, and a 16:9 one on which the canvas is only 450 units high.
INSTANTIATE_TEST_SUITE_P(Screens, DialogScreens, ::testing::Values(ScreenSize{800, 480}, ScreenSize{1280, 720}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, hence the plain x, as in 800x480.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace

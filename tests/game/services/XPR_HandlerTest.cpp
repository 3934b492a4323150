// Banner views on a screen picture and on a retained image: they show their slot's advert
// once its picture is ready, report the impression once, keep the advert until switched off
// or forced, and a tap (a real mouse click through SDL) reports the click and opens the link.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/app/Options.h"
#include "engine/app/Systems.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputTranslator.h"
#include "engine/platform/LinkOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenTexture.h"
#include "game/services/XPR_Handler.h"
#include "game/services/XPR_HandlerCanvas.h"
#include "tests/game/services/XprWorld.h"

using xpr_test::Advert;

namespace {

// Fixture for the banner views: a headless engine with an 800 by 480 screen and a feed of three
// adverts in one slot. ScreenView() makes a configured view, Click() sends real SDL events through
// the input system, and Events() counts what the views reported to analytics. The feed is served
// during set-up, but nothing is downloaded until a test launches the manager.
class XprViewTest : public xpr_test::XprWorld {
protected:
    void SetUp() override {
        XprWorld::SetUp();
        talon::Screen::width = 800;
        talon::Screen::height = 480;
        talon::AppOptions headless;
        headless.headless = true;
        talon::InstallEngineSystems(headless, nullptr);
        // Both sizes equal the screen size set above, so mouse positions need no scaling on their
        // way to the banners.
        talon::InputSystem::Install().sdl().SetWindowSize(800, 480, 800, 480);
        // The record of opened links is shared between tests, so it is emptied before and after
        // each one.
        talon::LinkOpener::ClearOpened();
        ServeFeed(Advert("1a", "com.brindle.truck", "truck.png") + "," + Advert("1b", "com.brindle.boat", "boat.png") + "," +
                  Advert("1c", "com.brindle.plane", "plane.png"));
        for (const char* name : {"truck.png", "boat.png", "plane.png"}) ServePicture(name, {200, 60, 60, 255});
    }
    void TearDown() override {
        talon::LinkOpener::ClearOpened();
        XprWorld::TearDown();
    }

    // A screen picture with a view, switched on at once; bottom-left pixels.
    XPR_Handler* ScreenView(const char* name, int offset, talon::Rect inset) {
        talon::GameObject* go = talon::GameObject::Create(name);
        // Inactive until the slot and offset are set, because the view picks its advert when it is
        // switched on.
        go->SetActive(false);
        go->AddComponent<talon::ScreenTexture>()->pixelInset = inset;
        auto* view = go->AddComponent<XPR_Handler>();
        view->adTypeId = 1;
        view->adOffset = offset;
        go->SetActive(true);
        return view;
    }
    // Sends a press and a release at one place, which together make a tap. SDL counts y from the
    // top and the banners from the bottom, so a y of 140 is sent as 480 - 140 = 340.
    static void Click(talon::Vector2 bottomLeft) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(bottomLeft.x);
            e.button.y = static_cast<int>(480 - bottomLeft.y);
            talon::InputSystem::Install().HandleEvent(e);
        }
    }
    // The feed and all three pictures in, on a loaded machine too: the views' rotation needs
    // every advert ready, and these tests are not about slow servers.
    bool LaunchAndLoadEveryPicture() {
        // Launch() comes first because the limits belong to the manager it creates; they are
        // raised before the frames run that do the downloading.
        Launch();
        manager->pictureLimits.stallSeconds = 20;
        manager->pictureLimits.timeoutSeconds = 60;
        manager->feedLimits.stallSeconds = 20;
        manager->feedLimits.timeoutSeconds = 60;
        // Waits until offsets 0, 1 and 2 of slot 1 are ready together, then lets the remaining
        // work settle. A false result means the time ran out, so tests assert on it.
        const bool ready = RunUntil([] {
            for (int offset = 0; offset < 3; ++offset)
                if (!XPR_Manager::IsAdReady(0, 1, offset)) return false;
            return true;
        }, 60.0);
        return ready && RunToSettled();
    }
    int Events(const std::string& category) const {
        int n = 0;
        // Adds 1 for each hit that has both the cross-promotion tracker and the category; the
        // comparison result itself is the number added.
        for (const auto& hit : analytics->hits()) n += hit.tracker == "xpr" && hit.category == category;
        return n;
    }
};

}  // namespace

TEST_F(XprViewTest, AViewOnBeforeThePicturesShowsItsAdvertOnceReadyAndATapOpensIt) {
    Launch();
    // The two banners cover x from 0 to 175 and from 600 to 775, both up to y = 280. The click at
    // (80, 140) falls in the first, and the one at (400, 400) lies in neither.
    XPR_Handler* main = ScreenView("XPRi6", 0, talon::Rect(0, 0, 175, 280));
    XPR_Handler* second = ScreenView("Second", 1, talon::Rect(600, 0, 175, 280));
    EXPECT_FALSE(main->isTextureAssigned);
    ASSERT_TRUE(RunToSettled());
    ASSERT_TRUE(main->isTextureAssigned);
    ASSERT_TRUE(second->isTextureAssigned);
    EXPECT_NE(main->activePackageName, second->activePackageName) << "two offsets, two games";
    EXPECT_TRUE(main->GetComponent<talon::ScreenTexture>()->texture.valid());
    // One impression per view, although the views were open for many frames while the pictures
    // loaded.
    EXPECT_EQ(Events("XPR Views"), 2);

    Click({80, 140});
    Frame();
    EXPECT_EQ(Events("XPR Clicks"), 1);
    ASSERT_EQ(talon::LinkOpener::Opened().size(), 1u);
    EXPECT_EQ(talon::LinkOpener::Opened()[0], main->activeUrl);
    EXPECT_EQ(main->activeUrl, "https://store.example/details?id=" + main->activePackageName + "&hl=en");
    Click({400, 400});  // beside the banners: nothing
    Frame();
    EXPECT_EQ(Events("XPR Clicks"), 1);
}

TEST_F(XprViewTest, TheAdvertChangesOnReopeningAfterARefreshOrWhenForced) {
    ASSERT_TRUE(LaunchAndLoadEveryPicture());
    XPR_Handler* view = ScreenView("XPRi6", 0, talon::Rect(0, 0, 175, 280));
    ASSERT_TRUE(view->isTextureAssigned);
    const std::string first = view->activePackageName;
    // Without the force flag a refresh moves the rotation on but leaves an open view alone; the
    // change shows when the view is next switched on.
    XPR_Manager::RefreshBanners(0, 1);
    Frames(10);
    EXPECT_EQ(view->activePackageName, first) << "an open view keeps its advert";
    view->gameObject()->SetActive(false);
    view->gameObject()->SetActive(true);
    EXPECT_NE(view->activePackageName, first) << "reopened after the refresh: the next advert";
    const std::string second = view->activePackageName;
    XPR_Manager::RefreshBanners(0, 1, true);
    EXPECT_NE(view->activePackageName, second) << "a forced refresh changes it at once";
    // Three adverts were shown: the first, the one after reopening, and the forced one. The
    // unforced refresh adds no impression, since the view kept its advert.
    EXPECT_EQ(Events("XPR Views"), 3);
}

TEST_F(XprViewTest, TheCanvasViewStaysInvisibleUntilItsAdvertIsReady) {
    talon::GameObject* canvas = talon::GameObject::Create("Canvas");
    canvas->AddComponent<talon::ui::Canvas>();
    talon::GameObject* go = talon::GameObject::Create("Banner", canvas->transform());
    go->SetActive(false);
    auto* image = go->AddComponent<talon::ui::Image>();
    auto* view = go->AddComponent<XPR_HandlerCanvas>();
    view->adTypeId = 1;
    // The view is switched on before a manager has been launched, so it has to wait without an
    // advert and pick one up later by itself.
    go->SetActive(true);
    // Zero alpha hides the image, which would otherwise be drawn with no picture in it.
    EXPECT_EQ(image->color.a, 0.0f);
    // The test adds an Image and the view but no Button, so the view must have added the button
    // itself.
    EXPECT_NE(go->GetComponent<talon::ui::Button>(), nullptr);
    view->OnTapped();  // nothing shown yet: a tap does nothing
    EXPECT_TRUE(talon::LinkOpener::Opened().empty());
    ASSERT_TRUE(LaunchAndLoadEveryPicture());  // wide limits: a loaded machine can stall a picture past 2 s
    EXPECT_TRUE(view->isTextureAssigned);
    EXPECT_EQ(image->color.a, 1.0f);
    EXPECT_TRUE(image->sprite.valid());
    // Goes through the button and not through OnTapped(), which also proves that the two are
    // connected.
    go->GetComponent<talon::ui::Button>()->Press();
    EXPECT_EQ(talon::LinkOpener::Opened().size(), 1u);
    // The tap made before the advert was ready must not be counted, so one click is expected and
    // not two.
    EXPECT_EQ(Events("XPR Clicks"), 1);
}

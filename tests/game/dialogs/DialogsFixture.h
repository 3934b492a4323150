// The dialog tests' small driving scene: the HUD text on "Main Camera", the dialog layer
// "Canvas" from its resource (hidden, as the driving scene starts it), the ad and analytics
// stand-ins, the mission catalogue and the game's skin on an 800 x 480 screen.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Config.h"
#include "game/core/InitMissions.h"
#include "game/missions/GarageAnalytics.h"
#include "game/missions/LoadingMissionGui.h"
#include "game/missions/LostGui.h"
#include "game/missions/ManageDialog.h"
#include "game/missions/PauseGui.h"
#include "game/missions/WinGui.h"
#include "game/missions/Write.h"
#include "game/services/AdmobController.h"
#include "game/services/GoogleAnalytics.h"
#include "engine/core/SourceTree.h"

namespace dialogs_test {

// Puts the engine, the stored preferences and the game's static state back to a known start, and
// builds on that the scene the dialog tests share. SetUp resets first, since the reset also clears
// Config, then fills the catalogue, loads the skin, creates the recorders and looks up the panels
// once in the instantiated canvas. Tests move time on through Frame and RunSeconds and read what
// was recorded through CallsOf and Events. TearDown repeats the reset because the statics outlive
// the fixture object.
inline void ResetWorld() {
    talon::Engine::Get().Reset();
    talon::Resources::SetAssetsRoot(talon::SourceAssetsDir());
    talon::Resources::ClearCache();  // the HUD resizes the shared skin's fonts
    talon::PlayerPrefs::DeleteAll();
    Config::ResetToDefaults();
    GarageAnalytics::ResetToDefaults();
    talon::AudioListener::ResetGlobals();
    talon::Time::timeScale = 1.0f;
    talon::Screen::width = 800;
    talon::Screen::height = 480;
    GoogleAnalytics::Instance.reset();
    DesktopAdPlugin::FailLoads = 0;
}

class DialogWorld : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorld();
        talon::ui::UiSystem::Install();
        InitMissions::setAllMissions();
        Config::guiskin = talon::Resources::Load<talon::GUISkin>("MainGui");
        ads = talon::GameObject::Create("Admob")->AddComponent<AdmobController>();
        ads->loadInterstitial();  // as start-up asks; the desktop plug-in has it a frame later
        analytics = talon::GameObject::Create("GoogleAnalytics")->AddComponent<GoogleAnalytics>();
        write = talon::GameObject::Create("Main Camera")->AddComponent<Write>();
        canvas = talon::Resources::Instantiate("dialogs/Canvas");
        // A fatal failure in SetUp returns at once and googletest then skips the test body, so a
        // null canvas is not used below.
        ASSERT_NE(canvas, nullptr);
        canvas->SetActive(false);
        layer = canvas->GetComponent<ManageDialog>();
        loading = Box("LoadingMissionBox")->GetComponent<LoadingMissionGui>();
        win = Box("WinBox")->GetComponent<WinGui>();
        lost = Box("LostBox")->GetComponent<LostGui>();
        pause = Box("PauseBox")->GetComponent<PauseGui>();
        ASSERT_TRUE(layer && loading && win && lost && pause);
        // The frame lets the interstitial request finish; the records are emptied after it, so a
        // test counts just what it causes itself.
        Frame();
        analytics->ClearHits();
        ads->ClearCalls();
    }
    void TearDown() override {
        ResetWorld();
        talon::Resources::ClearCache();
    }

    talon::GameObject* Box(const std::string& name) const {
        talon::Transform* t = canvas->transform()->Find(name);
        return t ? t->gameObject() : nullptr;
    }
    talon::GameObject* Object(const std::string& path) const {
        talon::Transform* t = canvas->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    void Frame(float dt = 1.0f / 60.0f) { talon::Engine::Get().Frame(dt); }
    // Turns the time into whole frames up front instead of summing dt, so float drift cannot add
    // or drop one: 3.9 s gives 234 frames at 1/60, 0.2 s gives 12.
    void RunSeconds(float seconds, float dt = 1.0f / 60.0f) {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) Frame(dt);
    }
    // Ids count from 1 and the catalogue from 0, so id 13 takes entry 12. An id outside the
    // catalogue makes at() throw.
    void PlayMission(int id) {
        Config::currentMISSION = Config::AllMissions.at(static_cast<size_t>(id - 1));
        Config::nbMission = id;
    }
    int CallsOf(const std::string& name) const {
        int n = 0;
        for (const std::string& call : ads->calls()) n += call == name ? 1 : 0;
        return n;
    }
    // Returns copies in recorded order, so a result held by a test does not grow with later hits.
    std::vector<GoogleAnalytics::Hit> Events() const {
        std::vector<GoogleAnalytics::Hit> events;
        for (const auto& hit : analytics->hits())
            if (hit.kind == "event") events.push_back(hit);
        return events;
    }

    // Pointers into the scene, not owned here; SetUp fills them.
    AdmobController* ads = nullptr;
    GoogleAnalytics* analytics = nullptr;
    Write* write = nullptr;
    talon::GameObject* canvas = nullptr;
    ManageDialog* layer = nullptr;
    LoadingMissionGui* loading = nullptr;
    WinGui* win = nullptr;
    LostGui* lost = nullptr;
    PauseGui* pause = nullptr;
};

}  // namespace dialogs_test

/*
 * Runs the main menu scene, showing one panel at a time. SelectUi hides the panels, shows the
 * named one and records the name in StepDraw, which the back key and the focus handler then read
 * to decide where to go. Loading the driving scene goes through StepLoading: onClickLoading starts
 * a held background load and sets it to 1, Update moves the bar until Go may show and sets it to
 * 2, and onClickPlay lets the scene in. The player's settings live in Config and are mirrored in
 * PlayerPrefs. Start must find the car and the ad controller before panels and ads can use them.
 */
#include "game/menu/Menu46.h"

#include "engine/app/Runner.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScreenTexture.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/Config.h"
#include "game/core/StoredKeys.h"
#include "game/menu/DesktopSettings.h"
#include "game/menu/OptionsMenu.h"
#include "game/missions/GarageAnalytics.h"
#include "game/missions/LoadingMissionGui.h"
#include "game/services/AdmobController.h"
#include "game/services/GoogleAnalytics.h"
#include "game/services/XPR_Manager.h"

using talon::PlayerPrefs;

namespace {
// These helpers skip a reference that is not set, so a scene lacking a panel or a label still
// runs.
void SetActive(const talon::Ref<talon::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}
void SetText(const talon::Ref<talon::ui::Text>& label, const std::string& text) {
    if (label) label->text = text;
}
void LogEvent(const std::string& category, const std::string& action) {
    if (GoogleAnalytics::Instance) GoogleAnalytics::Instance->LogEvent(category, action, "", 0);
}
// Slot 1 is the main panel's banner, slot 2 the other panels' and the quit dialog's.
void RefreshCrossPromotion(int slot) {
    XPR_Manager::RefreshBanners(0, slot);
}
}  // namespace

// Update steps the phase from 0 to 5 and round again, so the dots grow and shrink: one, two,
// three, two, one. Phase 0 returns the current text, which makes the single dot last three steps,
// those of phases 5, 0 and 1.
std::string Menu46::LoadingLabel(int phase, const std::string& current) {
    switch (phase) {
        case 1:
        case 5: return "LOADING.";
        case 2:
        case 4: return "LOADING..";
        case 3: return "LOADING...";
        default: return current;
    }
}

// ---- life of the scene -------------------------------------------------------------------

void Menu46::Awake() {
    // Cleared here because Start may already call onClickLoading, which sets both again.
    StepLoading = 0;
    showAdmobNow = false;
    SetText(KMtext, LoadingMissionGui::DistanceText(Config::DistanceKM));
    SetText(Speedtext, LoadingMissionGui::MaxSpeedText(Config::MaxSpeed));
    SetText(Startext, LoadingMissionGui::BonusStarsText(PlayerPrefs::GetInt(StoredKeys::FindStars, 0)));
    SetText(StarNbLabel, ": " + std::to_string(Config::STARS));
    // Set without notifying, so that showing the stored choice does not run the click handlers,
    // which would play the click and save the setting again.
    if (optLefthand) optLefthand->SetIsOnWithoutNotify(Config::leftHand);
    if (optSound) optSound->SetIsOnWithoutNotify(Config::muteAll);
}

void Menu46::Start() {
    // Looked up before the first SelectUi, which shows the car with the main panel and hides it
    // with the others.
    myCar = talon::GameObject::Find("Player");
    options_ = GetComponentInChildren<OptionsMenu>(true);
    // The menu's cross-promotion banner: the bottom-left corner, 1 wide by 1.6 high.
    AdSizeI6 = 175.0f * Config::WidthRatio;
    // The height follows from the width: a WidthRatio of 2 gives 350 wide by 560 high.
    if (XPRi6)
        if (auto* view = XPRi6->GetComponent<talon::ScreenTexture>()) view->pixelInset = talon::Rect(0.0f, 0.0f, AdSizeI6, AdSizeI6 * 1.6f);
    if (!Config::muteAll) talon::AudioListener::setPause(false);
    if (talon::GameObject* clic = talon::GameObject::Find("ClicButton")) audioClic = clic->GetComponent<talon::AudioSource>();
    // The flag sits in Config and not in this component, so it outlasts the scene and a later
    // return to the menu skips SendStat.
    if (!Config::StatOnce) {
        Config::StatOnce = true;
        SendStat();
    }
    // Comes before the interstitial check, which may replace this panel with "Ads"; the other
    // order would cover the ad's panel with the menu.
    SelectUi("Menu");
    // Coming from the garage's Play button, the controller is not looked up and no interstitial is
    // tried. It then stays null, which each method that uses it tests for.
    if (!GarageAnalytics::loadInMission) {
        if (talon::GameObject* admob = talon::GameObject::Find("Admob")) {
            admobController = admob->GetComponent<AdmobController>();
            LoadAndDisplayInt(false);
        }
    }
    setRateAndTabStar();
    // The flag is cleared only now because the ad block above tests it too. Left set, it would
    // send the next visit to the menu straight into loading as well.
    if (GarageAnalytics::loadInMission) {
        // The garage's Play button: straight on to the driving scene.
        GarageAnalytics::loadInMission = false;
        onClickLoading();
    }
}

void Menu46::SendStat() {
    if (PlayerPrefs::GetInt(StoredKeys::FirstLaunch, 0) == 0) PlayerPrefs::SetInt(StoredKeys::FirstLaunch, 1);
}

void Menu46::setRateAndTabStar() {
    // A mission with nothing stored counts as 0. Missions with 3, 3 and 1 stars add up to 7, which
    // passes the "more than 6" test in OffersRating; a sum of 6 does not. SelectUi reads showRate
    // when the quit dialog opens.
    int sum = 0;
    for (const OneMission& m : Config::AllMissions) sum += PlayerPrefs::GetInt(StoredKeys::Mission(m.Id), 0);
    showRate = OffersRating(sum, PlayerPrefs::GetInt(StoredKeys::AlreadyRate, 0) != 0);
}

void Menu46::OnEnable() {
    talon::AudioSource* source = music();
    if (!source) return;
    // The volume is set before the early return, so it is right even if the music already plays or
    // is muted. A music volume of 0.5 gives 0.6 * 0.5 = 0.3.
    source->volume = MusicLevel * DesktopSettings::MusicVolume();
    if (source->isPlaying() || Config::muteMusic) return;
    // stopMusic stored this position, so the tune goes on where it was when the player left the
    // menu.
    source->setTime(Config::AudioTime);
    source->Play();
}

void Menu46::OnApplicationPause(bool paused) {
    if (!admobController) return;
    if (paused) {
        admobController->pauseAd();
        return;
    }
    // Coming back, the mute is applied to the listener again before the ad resumes.
    if (Config::muteAll) talon::AudioListener::setPause(true);
    admobController->resumeAd();
}

void Menu46::OnApplicationFocus(bool) {
    // The interstitial opening or closing: the menu comes back at once.
    if (StepDraw != "Ads") return;
    // Without this the timer set by SelectUi("Ads") would still fire, and could pull the player
    // back to the menu from a panel opened in the meantime.
    CancelInvoke("SelectUiMenu");
    SelectUi("Menu");
}

// ---- panels ------------------------------------------------------------------------------

void Menu46::SelectUi(const std::string& name) {
    // Everything goes off first, so each branch below only turns on what it needs. "None" has no
    // panel of its own and relies on this to leave the screen with the background alone.
    for (const auto* panel : {&uiMenu, &uiOption, &uiAbout, &uiPub, &uiLoading, &uiAds, &XPRi6, &myCar}) SetActive(*panel, false);
    auto setBackground = [this](const talon::Sprite& sprite) {
        if (background) background->sprite = sprite;
    };
    if (name == "Menu") {
        SetActive(uiMenu, true);
        SetActive(XPRi6, true);
        SetActive(myCar, true);
        setBackground(background1);
        // With testOne still false, the first showing of the main panel only sets the flag; the
        // banner in slot 1 is refreshed from the second showing on.
        if (testOne) RefreshCrossPromotion(1);
        testOne = true;
    } else if (name == "About" || name == "Option" || name == "Loading") {
        SetActive(name == "About" ? uiAbout : name == "Option" ? uiOption : uiLoading, true);
        setBackground(background2);
        RefreshCrossPromotion(2);
    } else if (name == "Quit") {
        RefreshCrossPromotion(2);
        SetActive(uiPub, true);
        SetActive(uiPubQuit, true);
        SetActive(uiPubXpr, false);
        // Exactly one of the two button groups shows: the one with the rating offer or the plain
        // one.
        SetActive(uiPubQuitYNR, showRate);
        SetActive(uiPubQuitYN, !showRate);
        setBackground(background2);
    } else if (name == "Ads") {
        SetActive(uiAds, true);
        setBackground(background1);
        // The method is named by a string here and in OnApplicationFocus, so a new name has to go
        // into both places and into the registration below.
        Invoke("SelectUiMenu", AdsPanelSeconds);
    } else if (name == "None") {
        setBackground(background1);
    }
    // Update and OnApplicationFocus compare this text, so a renamed panel must be changed there
    // too.
    StepDraw = name;
}

void Menu46::LoadAndDisplayInt(bool force) {
    if (!admobController) return;
    // At least 1, since the remainder by 0 below is undefined.
    const int hz = Config::PubHz > 0 ? Config::PubHz : 1;
    // With hz at 3 and the counter starting at 0, the ad is due at counts 1, 4 and 7. The other
    // visits only make sure that one is being loaded and move the count on. With force the count
    // is not tested, but an ad must still be ready.
    if (!force && Config::nbMissionMenu % hz != 1) {
        if (!admobController->isInterstitielLoaded()) admobController->loadInterstitial();
        ++Config::nbMissionMenu;
        return;
    }
    if (!admobController->isInterstitielLoaded()) {
        admobController->loadInterstitial();  // the counter waits: the next visit tries again
        return;
    }
    ++Config::nbMissionMenu;
    // The panel comes first, so that StepDraw already reads "Ads" when the interstitial takes the
    // focus and OnApplicationFocus runs.
    SelectUi("Ads");
    admobController->showInterstitial();
}

// ---- loading the driving scene -----------------------------------------------------------

void Menu46::onClickLoading() {
    // Besides the button, Start calls this for a player who pressed Play in the garage. All the
    // counters are reset here, so each loading begins with an empty bar and the full waiting time.
    click();
    SelectUi("Loading");
    if (GoogleAnalytics::Instance) GoogleAnalytics::Instance->LogScreen("FreeFlight");
    // The banner is left to the first updateLoading, which shows it once and clears the flag.
    showAdmobNow = true;
    StepLoading = 1;
    countWait2Sec = 0.0f;
    StepLoadingLabel = 0;
    countLoadingLabel = 0.0f;
    stopMusic();
    SetActive(BtGo, false);
    SetActive(BtLoading, true);
    if (loadingProgress) loadingProgress->value = 0.0f;
    loadingLevel = talon::Engine::Get().scenes().LoadSceneAsync("FreeFlight");
    // Holds the loaded scene back until Go is pressed; otherwise it would replace the menu as soon
    // as it was ready.
    if (loadingLevel) loadingLevel->allowSceneActivation = false;
}

void Menu46::onClickPlay() {
    // Allowing activation has to come before the reset, which gives up the handle. The handle is
    // static, so without the reset it would outlive this menu.
    if (loadingLevel) loadingLevel->allowSceneActivation = true;
    loadingLevel.reset();
    hideAdmob();
}

void Menu46::onClickPlayAbort() {
    // The held load is released too before "Menu" is requested, so no waiting load is left behind
    // in the static handle.
    if (loadingLevel) loadingLevel->allowSceneActivation = true;
    loadingLevel.reset();
    hideAdmob();
    talon::Engine::Get().scenes().LoadScene("Menu");
}

void Menu46::Update() {
    // Escape on the key-binding screen only cancels the wait for a key.
    const bool bindingKey = options_ && options_->IsCapturing();
    // From the main panel or the ad's panel, back asks whether to quit. During loading, including
    // the wait at Go, it aborts. From any other panel, the quit dialog among them, it returns to
    // the main panel.
    if (talon::Input::backKeyDown() && !bindingKey) {
        if (StepDraw == "Menu" || StepDraw == "Ads") {
            click();
            SelectUi("Quit");
        } else if (StepLoading != 0) {
            hideAdmob();
            onClickPlayAbort();
        } else {
            click();
            SelectUi("Menu");
        }
    }
    if (StepLoading == 1) updateLoading();
}

void Menu46::updateLoading() {
    if (showAdmobNow) {
        showAdmob();
        showAdmobNow = false;
    }
    const float dt = talon::Time::deltaTime;
    countWait2Sec += dt;
    countLoadingLabel += dt;
    // The counter restarts at 0 and drops the excess, so a step lasts a whole number of frames: at
    // 0.15 s a frame the label changes every second frame.
    if (countLoadingLabel > LabelPeriod) {
        countLoadingLabel = 0.0f;
        if (Loading) Loading->text = LoadingLabel(StepLoadingLabel, Loading->text);
        StepLoadingLabel = StepLoadingLabel >= 5 ? 0 : StepLoadingLabel + 1;
    }
    // A progress of 0.9 counts as fully loaded. The handle can be empty here: a back key in this
    // same Update has just aborted the load while StepLoading is still 1.
    const float loaded = loadingLevel ? loadingLevel->progress / 0.9f : 0.0f;
    // The slowest of the two measures sets the bar. A scene fully loaded after 1.9 s shows 50,
    // because 1.9 / 3.8 is a half.
    if (loadingProgress) loadingProgress->value = 100.0f * std::min({1.0f, loaded, countWait2Sec / GoAfterSeconds});
    if (countWait2Sec > GoAfterSeconds && loadingLevel && loadingLevel->progress > GoAtProgress) {
        // 2 stops updateLoading but is not 0, so the back key still aborts while Go waits. Go may
        // appear before the bar is full: at a progress of 0.81 after 4 s it stands at 90.
        StepLoading = 2;
        SetActive(BtGo, true);
        SetActive(BtLoading, false);
        countWait2Sec = 0.0f;
    }
}

// ---- the other buttons -------------------------------------------------------------------

void Menu46::onClickGarage() {
    stopMusic();
    SelectUi("None");
    LogEvent("OnClick", "Garage(Main Menu)");
    talon::Engine::Get().scenes().LoadScene("Garage");
}

void Menu46::onClickOption() {
    click();
    SelectUi("Option");
}
void Menu46::onClickAbout() {
    click();
    SelectUi("About");
}
void Menu46::onClickPub() {
    click();
    SelectUi("Pub");
}
void Menu46::onClickBack() {
    click();
    SelectUi("Menu");
}
void Menu46::onClickQuitNo() {
    click();
    SelectUi("Menu");
}

void Menu46::onClickQuitYes() { talon::App::Quit(); }

void Menu46::onClickQuitRate() {
    click();
    // Stored and saved before the link opens, since that may take the player out of the game.
    // Pressing the button is enough to count as having rated.
    PlayerPrefs::SetInt(StoredKeys::AlreadyRate, 1);
    PlayerPrefs::Save();
    LogEvent("Rate", "Rate the game");
    talon::LinkOpener::OpenURL(rateURL);
}

void Menu46::onClickOptionSound() {
    // A toggle that is not set reads as off, which unmutes.
    Config::muteAll = optSound && optSound->isOn;
    click();
    PlayerPrefs::SetInt(StoredKeys::MuteAll, Config::muteAll ? 1 : 0);
    PlayerPrefs::Save();
    // Changed last, after the click has been started and the choice saved.
    talon::AudioListener::setPause(Config::muteAll);
}

void Menu46::onClickOptionLefthand() {
    Config::leftHand = optLefthand && optLefthand->isOn;
    click();
    PlayerPrefs::SetInt(StoredKeys::LeftHand, Config::leftHand ? 1 : 0);
    PlayerPrefs::Save();
}

void Menu46::onClickFB() {
    LogEvent("Facebook", "Facebook button");
    talon::LinkOpener::OpenURL(socialURL);
}

void Menu46::moreGames() {
    talon::LinkOpener::OpenURL(developerURL);
    LogEvent("OnClick", "More Games");
}

void Menu46::showAdmob() {
    if (admobController && !admobController->isAdMini()) admobController->showAd();
}

void Menu46::hideAdmob() {
    if (admobController) admobController->hideAd();
}

// ---- helpers -----------------------------------------------------------------------------

talon::AudioSource* Menu46::music() { return GetComponent<talon::AudioSource>(); }

void Menu46::click() {
    if (audioClic) audioClic->Play();
}

void Menu46::stopMusic() {
    talon::AudioSource* source = music();
    if (!source) return;
    // Only a playing source gives a position worth keeping; one that never started would overwrite
    // the stored position with its own.
    if (source->isPlaying()) Config::AudioTime = source->time();
    source->Stop();
}

// The strings are the names by which scene data and buttons reach these members, so they must stay
// as they are when a member is renamed. The car, the click sound, the ad controller and the
// options screen are not listed, because Start looks them up.
TALON_REGISTER(Menu46, talon::TypeBuilder<Menu46>("Menu46")
                           .field("uiMenu", &Menu46::uiMenu)
                           .field("uiOption", &Menu46::uiOption)
                           .field("uiAbout", &Menu46::uiAbout)
                           .field("uiLoading", &Menu46::uiLoading)
                           .field("uiAds", &Menu46::uiAds)
                           .field("uiPub", &Menu46::uiPub)
                           .field("uiPubXpr", &Menu46::uiPubXpr)
                           .field("uiPubQuit", &Menu46::uiPubQuit)
                           .field("uiPubQuitYN", &Menu46::uiPubQuitYN)
                           .field("uiPubQuitYNR", &Menu46::uiPubQuitYNR)
                           .field("background", &Menu46::background)
                           .field("background1", &Menu46::background1)
                           .field("background2", &Menu46::background2)
                           .field("optSound", &Menu46::optSound)
                           .field("optLefthand", &Menu46::optLefthand)
                           .field("Loading", &Menu46::Loading)
                           .field("KMtext", &Menu46::KMtext)
                           .field("Speedtext", &Menu46::Speedtext)
                           .field("Startext", &Menu46::Startext)
                           .field("StarNbLabel", &Menu46::StarNbLabel)
                           .field("BtGo", &Menu46::BtGo)
                           .field("BtLoading", &Menu46::BtLoading)
                           .field("loadingProgress", &Menu46::loadingProgress)
                           .field("AdSizeI6", &Menu46::AdSizeI6)
                           .field("XPRi6", &Menu46::XPRi6)
                           .field("StepDraw", &Menu46::StepDraw)
                           .field("StepLoading", &Menu46::StepLoading)
                           .field("countWait2Sec", &Menu46::countWait2Sec)
                           .field("StepLoadingLabel", &Menu46::StepLoadingLabel)
                           .field("countLoadingLabel", &Menu46::countLoadingLabel)
                           .field("showAdmobNow", &Menu46::showAdmobNow)
                           .field("showRate", &Menu46::showRate)
                           .field("testOne", &Menu46::testOne)
                           .field("rateURL", &Menu46::rateURL)
                           .field("socialURL", &Menu46::socialURL)
                           .field("developerURL", &Menu46::developerURL)
                           .method("onClickLoading", &Menu46::onClickLoading)
                           .method("onClickPlay", &Menu46::onClickPlay)
                           .method("onClickPlayAbort", &Menu46::onClickPlayAbort)
                           .method("onClickGarage", &Menu46::onClickGarage)
                           .method("onClickOption", &Menu46::onClickOption)
                           .method("onClickAbout", &Menu46::onClickAbout)
                           .method("onClickPub", &Menu46::onClickPub)
                           .method("onClickBack", &Menu46::onClickBack)
                           .method("onClickQuitYes", &Menu46::onClickQuitYes)
                           .method("onClickQuitNo", &Menu46::onClickQuitNo)
                           .method("onClickQuitRate", &Menu46::onClickQuitRate)
                           .method("onClickOptionSound", &Menu46::onClickOptionSound)
                           .method("onClickOptionLefthand", &Menu46::onClickOptionLefthand)
                           .method("onClickFB", &Menu46::onClickFB)
                           .method("moreGames", &Menu46::moreGames)
                           .method("SelectUi", &Menu46::SelectUi)
                           .method("SelectUiMenu", &Menu46::SelectUiMenu)
                           .method("LoadAndDisplayInt", &Menu46::LoadAndDisplayInt));

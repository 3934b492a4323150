// The main menu: the panels (main, options, about, loading, the blank panel behind an
// interstitial, the quit dialog), the player's totals, Play with its background load of the
// driving scene and the Go button, the links out, and the menu music.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UiTypes.h"

namespace talon {
class AsyncOperation;
class AudioSource;
}  // namespace talon
namespace talon::ui {
class Image;
class Text;
class Toggle;
class ProgressBar;
}  // namespace talon::ui
class AdmobController;
class OptionsMenu;

class Menu46 : public talon::Component {
public:
    static constexpr float GoAfterSeconds = 3.8f;     // Go never shows before this much loading
    static constexpr float GoAtProgress = 0.8f;       // ... nor before the load got this far
    static constexpr float LabelPeriod = 0.2f;        // seconds per step of the "LOADING..." dots
    static constexpr float AdsPanelSeconds = 1.5f;    // the blank panel behind an interstitial
    static constexpr float MusicLevel = 0.6f;         // the music's volume at full music volume

    talon::Ref<talon::GameObject> uiMenu, uiOption, uiAbout, uiLoading, uiAds;
    talon::Ref<talon::GameObject> uiPub, uiPubXpr, uiPubQuit, uiPubQuitYN, uiPubQuitYNR;
    talon::Ref<talon::ui::Image> background;
    talon::Sprite background1, background2;
    talon::Ref<talon::ui::Toggle> optSound, optLefthand;
    talon::Ref<talon::ui::Text> Loading;
    talon::Ref<talon::ui::Text> KMtext, Speedtext, Startext, StarNbLabel;
    talon::Ref<talon::GameObject> BtGo, BtLoading;
    talon::Ref<talon::ui::ProgressBar> loadingProgress;  // how far the driving scene has come
    float AdSizeI6 = 175.0f;
    talon::Ref<talon::GameObject> XPRi6;
    talon::Ref<talon::AudioSource> audioClic;
    std::string StepDraw = "None";
    // The pending background load of the driving scene: one per program.
    static inline std::shared_ptr<talon::AsyncOperation> loadingLevel;
    int StepLoading = 0;
    float countWait2Sec = 0.0f;
    int StepLoadingLabel = 0;
    float countLoadingLabel = 0.0f;
    talon::Ref<talon::GameObject> myCar;
    talon::Ref<AdmobController> admobController;
    bool showAdmobNow = false;
    bool showRate = false;
    bool testOne = false;
    // The links out (https only).
    std::string rateURL, socialURL, developerURL;

    // Button handlers.
    void onClickLoading();
    void onClickPlay();
    void onClickPlayAbort();
    void onClickGarage();
    void onClickOption();
    void onClickAbout();
    void onClickPub();
    void onClickBack();
    void onClickQuitYes();
    void onClickQuitNo();
    void onClickQuitRate();
    void onClickOptionSound();
    void onClickOptionLefthand();
    void onClickFB();
    void moreGames();

    void SelectUi(const std::string& name);
    void SelectUiMenu() { SelectUi("Menu"); }
    void LoadAndDisplayInt(bool force);
    void setRateAndTabStar();
    static void SendStat();
    void showAdmob();
    void hideAdmob();

    // "LOADING.", "LOADING.." ... for the label phase 1..5; phase 0 keeps the text.
    static std::string LoadingLabel(int phase, const std::string& current);
    // The player earned enough stars to be asked for a rating.
    static bool OffersRating(int missionStars, bool alreadyRated) { return missionStars > 6 && !alreadyRated; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    void click();
    void stopMusic();
    void updateLoading();
    talon::AudioSource* music();
    talon::Ref<OptionsMenu> options_;  // the Options screen, while it waits for a key
};

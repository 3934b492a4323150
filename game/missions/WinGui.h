// The win dialog ("WinBox"): the result with its goal lines, the stars revealed one second
// after the panel opens, the rating save (never lowered, never counted twice) and the
// cross-promotion banner; closing it paces full-screen ads.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/ui/UiTypes.h"

namespace talon {
class AudioSource;
class ScreenTexture;
namespace ui {
class Text;
class Image;
}  // namespace ui
}  // namespace talon
class AdmobController;
class Write;

// Where the win and lost dialogs put their cross-promotion banner: a 250-unit square 6 units
// from the top-left corner, in screen textures' bottom-left pixels.
talon::Rect DialogBannerRect();

class WinGui : public talon::Component {
public:
    static constexpr float PanelDelay = 1.0f;  // after the win sound
    static constexpr float StarsDelay = 0.5f;  // after the panel

    talon::Ref<talon::ui::Image> Star1, Star2, Star3;
    talon::Sprite StarOn, StarOff;
    talon::Ref<talon::AudioSource> audioWin, audioStar;
    talon::Ref<talon::ui::Text> myScore, goalScore2, goalScore1, goalScore3;
    talon::Ref<Write> myWrite;
    talon::Ref<talon::GameObject> XPRi6;
    talon::Ref<talon::ScreenTexture> i6Ads;
    int StepDraw = 0;
    float scaleStar = 0.0f;
    talon::Ref<AdmobController> admobController;

    void showWin(bool yes);
    void ShowWinDialog();
    void ShowStars();

    // Stores a won rating under the mission's key when it beats the stored one and adds the
    // difference to the star count. Returns the stars added.
    static int SaveRating(int missionId, int wonStars);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static void setStarPose(talon::ui::Image* star, float scale, float turnDegrees);
    void findCompanions();
    bool animating_ = false;
};

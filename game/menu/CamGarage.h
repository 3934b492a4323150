// The garage: the orbit camera round the vehicle on the turntable (dragged or spinning by
// itself), browsing the vehicles, their ratings and locks (stars, a day after the first
// visit, a later version), painting with the colour wheel and equipping.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiTypes.h"

namespace talon {
class AudioSource;
class ScreenTexture;
class Texture;
}  // namespace talon
namespace talon::ui {
class Image;
class ProgressBar;
class Text;
}  // namespace talon::ui
class CarInfo;

class CamGarage : public talon::Component {
public:
    static constexpr double LockSeconds = 86400.0;   // a time lock holds for a day after the first visit
    static constexpr float LockPanelDelay = 0.18f;   // after the switch animation (0.15 s at Speed 10)
    static constexpr int WheelPixels = 280;           // the wheel picture is read on this grid

    std::vector<talon::Ref<talon::GameObject>> allCars;
    int currentCar = 0;
    float Speed = 10.0f;
    talon::Ref<talon::GameObject> objectLock, objectLockTime, objectLockDate;
    talon::Ref<talon::ScreenTexture> guiColorPick;
    std::shared_ptr<talon::Texture> txtColorPick;
    talon::Ref<talon::ui::ProgressBar> progressAcc, progressSpeed, progressHand;
    talon::Ref<talon::ui::Text> carName, txtStarU, txtStars, txtTimeUnlock;
    std::vector<talon::Ref<talon::ui::Image>> allPoints;
    talon::Sprite pointOn, pointOff;
    int carStep = 0;
    float carCountScale = 0.0f;
    float DistanceDefault = 5.6f;
    int AngleDefault = 12;
    talon::Vector2 minAngle{-10.0f, 15.0f};
    talon::Vector3 Target{0.0f, 0.5f, 0.0f};
    talon::Vector3 rotateView{0.0f, 45.0f, 0.0f};
    float previousX = 0.0f, previousY = 0.0f;
    bool leftClick = false;
    float TOUCH_SCALE_FACTOR = 0.1f;
    float distance = 5.6f;
    talon::Vector3 backwardUp{0.0f, 0.0f, -1.0f};
    bool isRetourAngleNormal = true;
    int lastSens = 1;
    float sizeColorPick = 0.0f, sizeColorPickBig = 0.0f, sizeColorPickBigDIV2 = 0.0f, paddingColorPick = 0.0f;
    bool colorPickActive = false;
    double TimeFirstLaunch = 0.0;
    double TimeLeft = 0.0;
    bool CalculUnlockTime = false;
    float tmpCountSec = 0.0f;
    talon::Ref<talon::AudioSource> audioClic;
    bool canSession = false;
    talon::Ref<talon::GameObject> btBack, btPlay;
    std::string storePageURL = "https://kestrel-run.example/store?id=";  // + the game's bundle id

    // Seconds from 2010-01-01 00:00 UTC to now; tests put their own clock here.
    static inline std::function<double()> Clock;
    static double Now();

    // Button handlers.
    void NextCar();
    void PreviousCar();
    void clickStarCar();
    void clickUpdateGame();
    void clickBack();
    void clickPlay();
    // Forwarded to the garage analytics.
    void changeColor(int numbercar);
    void buyCar(int numbercar);
    void exitGarage();

    void updateCarInfo();
    void SetColor(const talon::Color& color);
    void RotateView(float x, float y);
    void delayLockTrue();
    void delayLockTimeTrue();
    void delayLockDateTrue();

    // "07h 05m 09s"; zero once the time has run out.
    static std::string CountdownText(double secondsLeft);
    // The wheel picture's pixel under a pointer at `offset` from the wheel's centre (pixels,
    // y up) on a wheel of radius `radius`: column and row on the 280 grid, the row counted
    // from the bottom, both inside the picture.
    static void WheelPixel(talon::Vector2 offset, float radius, int& column, int& row);
    // The small (or, while picking, the enlarged) wheel rectangle, origin bottom-left.
    talon::Rect WheelRect(bool enlarged) const;
    CarInfo* InfoOf(int index) const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;

private:
    void equip();
    void showOnly(int index);
    void setDots(int on, int off);
    void switchStep();
    void pointerStep();
    void countdownStep();
    void pickColourAt(const talon::Vector2& pointer);
    void click();
    void stopMusic();
    void showWheel(bool shown);
    void placeWheel(bool enlarged);
    bool wheelShown_ = false;
};

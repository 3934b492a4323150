/*
 * Runs the garage screen: browsing vehicles, painting them, unlocking them and circling the camera
 * around them. Awake restores the visit count, the first-launch time and the stored paints before
 * Start shows the equipped vehicle. NextCar and PreviousCar move currentCar and call
 * updateCarInfo, which either schedules a lock panel or calls equip to write the choice to Config
 * and the store. Update advances the swap animation, then the pointer, then the countdown, and
 * LateUpdate places the camera from the angles the pointer left. clickBack and clickPlay keep the
 * music position and load the menu.
 */
#include "game/menu/CamGarage.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScreenTexture.h"
#include "engine/ui/Text.h"
#include "game/core/Config.h"
#include "game/core/StoredKeys.h"
#include "game/menu/DesktopSettings.h"
#include "game/menu/Menu46.h"
#include "game/missions/GarageAnalytics.h"
#include "game/missions/Toast.h"
#include "game/services/GoogleAnalytics.h"
#include "game/services/XPR_Manager.h"
#include "game/vehicle/CarInfo.h"

using talon::PlayerPrefs;

namespace {
// 2010-01-01 00:00 UTC in seconds of the Unix clock.
constexpr double kEpoch2010 = 1262304000.0;

// Scene references may be unset. This helper and SetText skip an empty one, so a layout without
// some panel or label still runs.
void SetActive(const talon::Ref<talon::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}
void SetText(const talon::Ref<talon::ui::Text>& label, const std::string& text) {
    if (label) label->text = text;
}
void LogGarage(const std::string& action, const std::string& label = "") {
    if (GoogleAnalytics::Instance) GoogleAnalytics::Instance->LogEvent("Garage ", action, label, 0);
}
// Takes the vehicle number, which starts at 1, and not an index into allCars: index 0 is vehicle 1
// and counts, index 1 is vehicle 2 and does not.
bool IsPickup(int car) { return car == 1 || car == 3 || car == 5; }

// Mouse button 0, or the first finger: what it did this frame and where (bottom-left pixels).
struct Pointer {
    bool down = false, up = false;
    talon::Vector2 at{0.0f};
};
Pointer ReadPointer() {
    Pointer p;
    // A finger takes precedence, and the mouse is not read while one is present. A cancelled touch
    // counts as a release, so an interrupted drag or colour pick still ends.
    if (talon::Input::touchCount() > 0) {
        const talon::Touch t = talon::Input::GetTouch(0);
        p.down = t.phase == talon::TouchPhase::Began;
        p.up = t.phase == talon::TouchPhase::Ended || t.phase == talon::TouchPhase::Canceled;
        p.at = t.position;
        return p;
    }
    p.down = talon::Input::GetMouseButtonDown(0);
    p.up = talon::Input::GetMouseButtonUp(0);
    const talon::Vector3 m = talon::Input::mousePosition();
    p.at = talon::Vector2(m.x, m.y);
    return p;
}
}  // namespace

// ---- rules -------------------------------------------------------------------------------

double CamGarage::Now() {
    // A set Clock replaces the system time. Either source must count from the same origin as the
    // stored first-launch time, because updateCarInfo subtracts the two. By the system clock,
    // midnight UTC on 2 January 2010 gives 86400.
    if (Clock) return Clock();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count() - kEpoch2010;
}

std::string CamGarage::CountdownText(double secondsLeft) {
    // Past zero the countdown stays at zero rather than showing negative parts.
    const long long total = secondsLeft > 0.0 ? static_cast<long long>(std::floor(secondsLeft)) : 0;
    // Whole seconds are split by division and remainder: 3725.9 is floored to 3725 and becomes
    // "01h 02m 05s".
    char text[32];
    std::snprintf(text, sizeof text, "%02lldh %02lldm %02llds", (total / 3600) % 24, (total / 60) % 60, total % 60);
    return text;
}

void CamGarage::WheelPixel(talon::Vector2 v, float radius, int& column, int& row) {
    // Avoids dividing by zero before the screen sizes are known.
    if (radius <= 0.0f) radius = 1.0f;
    // A pointer outside the circle is pulled back to 98% of the radius, so it still picks a colour
    // near the rim. With radius 100, (300, 0) becomes (98, 0), which gives u = 0.99 and w = 0.5.
    if (v.x * v.x + v.y * v.y > radius * radius) v = talon::Normalized(v) * radius * 0.98f;
    const float u = (v.x / radius + 1.0f) / 2.0f;
    const float w = (v.y / radius + 1.0f) / 2.0f;
    // u or w of exactly 1 would name the pixel past the last one.
    column = std::clamp(talon::RoundToInt(u * WheelPixels), 0, WheelPixels - 1);
    row = std::clamp(talon::RoundToInt(w * WheelPixels), 0, WheelPixels - 1);
}

talon::Rect CamGarage::WheelRect(bool enlarged) const {
    const float w = static_cast<float>(talon::Screen::width), h = static_cast<float>(talon::Screen::height);
    // Both sizes hang from the top-right corner with the same padding, so the wheel grows to the
    // left and downward. On a screen 1000 wide the small wheel is 100 across and starts at x =
    // 880, the enlarged one is 250 across and starts at 730.
    const float size = enlarged ? sizeColorPickBig : sizeColorPick;
    return talon::Rect(w - size - paddingColorPick, h - size - paddingColorPick, size, size);
}

CarInfo* CamGarage::InfoOf(int index) const {
    // Gives null for an index outside the list, an empty slot or an object without CarInfo, so
    // callers have to test the result.
    if (index < 0 || index >= static_cast<int>(allCars.size()) || !allCars[static_cast<size_t>(index)]) return nullptr;
    return allCars[static_cast<size_t>(index)]->GetComponent<CarInfo>();
}

// ---- life of the scene -------------------------------------------------------------------

void CamGarage::Awake() {
    // In this mode the player leaves through the play button instead of the back button; clickPlay
    // clears the flag.
    if (GarageAnalytics::GoPickapMissionGarage) {
        SetActive(btBack, false);
        SetActive(btPlay, true);
    }
    if (!GarageAnalytics::visitedGarage) {
        GarageAnalytics::visitedGarage = true;
        PlayerPrefs::SetFloat(StoredKeys::VisitedGarage, 1.0f);
    }
    // The count includes the present visit: a stored 4 is written back and logged as 5.
    const int visits = PlayerPrefs::GetInt(StoredKeys::VisitGarageCount, 0) + 1;
    PlayerPrefs::SetInt(StoredKeys::VisitGarageCount, visits);
    LogGarage("Garage Visits " + std::to_string(visits));
    // Copied once so that this visit keeps its own answer even after clickBack clears the shared
    // flag.
    canSession = GarageAnalytics::startSession;
    if (talon::GameObject* clic = talon::GameObject::Find("ClicButton")) audioClic = clic->GetComponent<talon::AudioSource>();

    // Missing or unreadable text becomes 0, which stands for "not recorded yet". The present time
    // is then stored as whole seconds and saved, and later visits measure the time lock from that
    // same moment.
    TimeFirstLaunch = talon::ParseDouble(PlayerPrefs::GetString(StoredKeys::SecFirstLaunch, "0")).value_or(0.0);
    if (TimeFirstLaunch == 0.0) {
        TimeFirstLaunch = Now();
        PlayerPrefs::SetString(StoredKeys::SecFirstLaunch, talon::FormatFixed(TimeFirstLaunch, 0));
        PlayerPrefs::Save();
    }
    // Starts the camera at a random whole-degree heading around the vehicle.
    rotateView.y = static_cast<float>(talon::Random::Range(0, 360));
    distance = DistanceDefault;
    // Direction from the target back to the camera, raised by the sine of the default angle and
    // brought to length 1 so that distance alone sets how far away the camera is. At 30 degrees it
    // is (0, 0.5, -1) before normalising. LateUpdate turns it by the view angles.
    backwardUp = talon::Normalized(talon::Vector3(0.0f, std::sin(talon::Deg2Rad * static_cast<float>(AngleDefault)), -1.0f));

    const float w = static_cast<float>(talon::Screen::width);
    // The sizes must be set before placeWheel, which reads them through WheelRect. They are worked
    // out only here: a width of 1000 gives 100, 250, 125 and a padding of 20.
    sizeColorPick = 0.1f * w;
    sizeColorPickBig = 2.5f * sizeColorPick;
    sizeColorPickBigDIV2 = sizeColorPickBig / 2.0f;
    paddingColorPick = 0.2f * sizeColorPick;
    placeWheel(false);

    SetActive(objectLockTime, false);
    SetActive(objectLockDate, false);
    for (size_t i = 0; i < allCars.size(); ++i) {
        CarInfo* info = InfoOf(static_cast<int>(i));
        if (!info || !info->MainTexture) continue;
        const std::string prefix = "color-" + info->ID;
        // Each channel falls back to the vehicle's own default separately. These are the keys
        // SetColor writes, for example "color-car1-r" for the ID "car1".
        info->MainTexture->color = talon::Color(PlayerPrefs::GetFloat(prefix + "-r", info->defaultColor.r),
                                                PlayerPrefs::GetFloat(prefix + "-g", info->defaultColor.g),
                                                PlayerPrefs::GetFloat(prefix + "-b", info->defaultColor.b), 1.0f);
    }
    XPR_Manager::RefreshBanners(0, 1);
}

void CamGarage::Start() {
    if (!Config::muteAll) talon::AudioListener::setPause(false);
    SetText(txtStars, std::to_string(Config::STARS));
    const int count = static_cast<int>(allCars.size());
    // The equipped number starts at 1 and the list at 0, so vehicle 3 is index 2. The clamp covers
    // a list shorter than the number; with an empty list the index is 0 and InfoOf returns null.
    currentCar = count > 0 ? std::clamp(Config::CAR - 1, 0, count - 1) : 0;
    showOnly(currentCar);
    for (int i = 0; i < static_cast<int>(allPoints.size()); ++i)
        if (allPoints[static_cast<size_t>(i)]) allPoints[static_cast<size_t>(i)]->sprite = i == currentCar ? pointOn : pointOff;
    // Comes after currentCar is settled. For an unlocked vehicle it goes on to equip, so merely
    // opening the garage writes to the store.
    updateCarInfo();
}

void CamGarage::OnEnable() {
    auto* music = GetComponent<talon::AudioSource>();
    if (!music) return;
    // Set before the early return so that music already playing gets the right volume too.
    music->volume = Menu46::MusicLevel * DesktopSettings::MusicVolume();
    if (music->isPlaying() || Config::muteMusic) return;
    // Picks up at the position stopMusic recorded, so the tune continues instead of starting over.
    music->setTime(Config::AudioTime);
    music->Play();
}

void CamGarage::OnApplicationPause(bool paused) {
    // Coming back to the program with all sound off pauses the listener again, so that the setting
    // holds.
    if (!paused && Config::muteAll) talon::AudioListener::setPause(true);
}

// ---- the vehicle on show -----------------------------------------------------------------

void CamGarage::showOnly(int index) {
    for (int i = 0; i < static_cast<int>(allCars.size()); ++i)
        if (allCars[static_cast<size_t>(i)]) allCars[static_cast<size_t>(i)]->SetActive(i == index);
}

void CamGarage::updateCarInfo() {
    // A panel still waiting for the previous vehicle must not open over the new one, so pending
    // calls are cancelled and all panels and the countdown are switched off before the new vehicle
    // is examined.
    CancelInvoke();
    CalculUnlockTime = false;
    SetActive(objectLock, false);
    SetActive(objectLockTime, false);
    SetActive(objectLockDate, false);
    CarInfo* info = InfoOf(currentCar);
    if (!info) return;
    showWheel(info->canColor);
    if (progressAcc) progressAcc->value = info->Acc100;
    if (progressSpeed) progressSpeed->value = info->Speed100;
    if (progressHand) progressHand->value = info->Hand100;
    SetText(carName, info->Name);
    SetText(txtStarU, "or " + std::to_string(info->StarToUnlock));
    // The locks are tested in the order time, date, stars, and the first that applies decides
    // alone. An expired time lock equips the vehicle without looking at the other two. While a
    // lock holds, the method returns before equip, so the previously equipped vehicle stays in
    // Config.
    if (info->TimeToUnlock) {
        const double elapsed = Now() - TimeFirstLaunch;
        if (elapsed > LockSeconds) return equip();
        CalculUnlockTime = true;
        tmpCountSec = 0.0f;
        // The remaining time is taken from the clock once here; countdownStep then lowers it by
        // frame time.
        TimeLeft = LockSeconds - elapsed;
        SetText(txtTimeUnlock, CountdownText(TimeLeft));
        Invoke("delayLockTimeTrue", LockPanelDelay);
        return;
    }
    if (info->DateToUnlock) {
        Invoke("delayLockDateTrue", LockPanelDelay);
        return;
    }
    // A price of 0 means no star lock. Otherwise the vehicle's unlocked key must hold 1, which
    // clickStarCar writes after a purchase.
    if (info->StarToUnlock > 0 && PlayerPrefs::GetInt(StoredKeys::VehicleUnlocked(info->ID), 0) != 1) {
        Invoke("delayLockTrue", LockPanelDelay);
        return;
    }
    equip();
}

void CamGarage::equip() {
    CarInfo* info = InfoOf(currentCar);
    // Stored numbers start at 1, so index 0 is saved as 1. Without a paintable material COLORCAR
    // keeps its earlier value, and that is what gets saved.
    Config::CAR = currentCar + 1;
    if (info && info->MainTexture) Config::COLORCAR = info->MainTexture->color;
    PlayerPrefs::SetInt(StoredKeys::Car, Config::CAR);
    PlayerPrefs::SetFloat(StoredKeys::ColorR, Config::COLORCAR.r);
    PlayerPrefs::SetFloat(StoredKeys::ColorG, Config::COLORCAR.g);
    PlayerPrefs::SetFloat(StoredKeys::ColorB, Config::COLORCAR.b);
    PlayerPrefs::Save();
}

// This and the next two are started by name from updateCarInfo after LockPanelDelay, and its
// CancelInvoke drops them if the player moves on sooner.
void CamGarage::delayLockTrue() { SetActive(objectLock, true); }
void CamGarage::delayLockTimeTrue() { SetActive(objectLockTime, true); }
void CamGarage::delayLockDateTrue() { SetActive(objectLockDate, true); }

// Either index may fall outside the row of dots or hit an empty slot; that half is then skipped
// and the other still applied.
void CamGarage::setDots(int on, int off) {
    if (on >= 0 && on < static_cast<int>(allPoints.size()) && allPoints[static_cast<size_t>(on)])
        allPoints[static_cast<size_t>(on)]->sprite = pointOn;
    if (off >= 0 && off < static_cast<int>(allPoints.size()) && allPoints[static_cast<size_t>(off)])
        allPoints[static_cast<size_t>(off)]->sprite = pointOff;
}

// The click sounds even when the press is ignored, which happens during a running swap and at the
// last vehicle, as the list does not wrap round. Step 2 tells switchStep that the outgoing vehicle
// is one index below.
void CamGarage::NextCar() {
    click();
    if (carStep != 0) return;
    if (currentCar + 1 >= static_cast<int>(allCars.size())) return;
    ++currentCar;
    carStep = 2;
    carCountScale = 0.0f;
    if (talon::GameObject* car = allCars[static_cast<size_t>(currentCar)].get()) {
        car->SetActive(true);
        // Begins at scale zero so that the new vehicle does not appear at full size before
        // switchStep starts growing it.
        car->transform()->setLocalScale(talon::Vector3(0.0f));
    }
    setDots(currentCar, currentCar - 1);
    updateCarInfo();
}

// Mirror of NextCar: it stops at index 0, and step 1 marks the outgoing vehicle as one index
// above.
void CamGarage::PreviousCar() {
    click();
    if (carStep != 0) return;
    if (currentCar <= 0) return;
    --currentCar;
    carStep = 1;
    carCountScale = 0.0f;
    if (talon::GameObject* car = allCars[static_cast<size_t>(currentCar)].get()) {
        car->SetActive(true);
        car->transform()->setLocalScale(talon::Vector3(0.0f));
    }
    setDots(currentCar, currentCar + 1);
    updateCarInfo();
}

void CamGarage::switchStep() {
    if (carStep != 1 && carStep != 2) return;
    // currentCar has already moved, so the outgoing vehicle is found from the direction: after
    // going from 2 to 3 the step is 2 and the old index is 3 - 1 = 2.
    const int old = carStep == 1 ? currentCar + 1 : currentCar - 1;
    talon::GameObject* oldCar = old >= 0 && old < static_cast<int>(allCars.size()) ? allCars[static_cast<size_t>(old)].get() : nullptr;
    talon::GameObject* newCar = allCars[static_cast<size_t>(currentCar)].get();
    carCountScale += talon::Time::deltaTime * Speed;
    // The counter runs from 0 to 1.5. At the end both scales are set to exactly 1 and the old
    // vehicle is hidden, and returning the step to 0 lets NextCar and PreviousCar work again.
    if (carCountScale > 1.5f) {
        carStep = 0;
        if (newCar) newCar->transform()->setLocalScale(talon::Vector3(1.0f));
        if (oldCar) {
            oldCar->SetActive(false);
            oldCar->transform()->setLocalScale(talon::Vector3(1.0f));
        }
        return;
    }
    // The two movements overlap: the old vehicle shrinks while the counter goes from 0 to 1, the
    // new one grows from 0.5 to 1.5. At 0.75 both are at a quarter of full size.
    if (newCar) newCar->transform()->setLocalScale(talon::Vector3(talon::Clamp01(carCountScale - 0.5f)));
    if (oldCar) oldCar->transform()->setLocalScale(talon::Vector3(talon::Clamp01(1.0f - carCountScale)));
}

// ---- paint -------------------------------------------------------------------------------

void CamGarage::SetColor(const talon::Color& color) {
    CarInfo* info = InfoOf(currentCar);
    if (!info) return;
    if (info->MainTexture) info->MainTexture->color = color;
    // The paint is stored twice: under the vehicle's own keys, which Awake reads back for each
    // vehicle, and under the fixed colour keys, which go with Config::COLORCAR.
    const std::string prefix = "color-" + info->ID;
    PlayerPrefs::SetFloat(prefix + "-r", color.r);
    PlayerPrefs::SetFloat(prefix + "-g", color.g);
    PlayerPrefs::SetFloat(prefix + "-b", color.b);
    Config::COLORCAR = color;
    PlayerPrefs::SetFloat(StoredKeys::ColorR, color.r);
    PlayerPrefs::SetFloat(StoredKeys::ColorG, color.g);
    PlayerPrefs::SetFloat(StoredKeys::ColorB, color.b);
    PlayerPrefs::Save();
}

void CamGarage::showWheel(bool shown) {
    // Remembered even when no wheel view is set, because pointerStep tests this flag before it
    // opens the wheel.
    wheelShown_ = shown;
    if (guiColorPick) guiColorPick->gameObject()->SetActive(shown);
}

void CamGarage::placeWheel(bool enlarged) {
    // Moves only the drawing. Hit tests and colour picking call WheelRect themselves, so both
    // sides must use the same rectangle.
    if (!guiColorPick) return;
    // The view's anchor is the screen's bottom-left corner: its inset is the rectangle.
    guiColorPick->transform()->setPosition(talon::Vector3(0.0f, 0.0f, guiColorPick->transform()->position().z));
    guiColorPick->pixelInset = WheelRect(enlarged);
}

void CamGarage::pickColourAt(const talon::Vector2& pointer) {
    if (!txtColorPick) return;
    // While picking, the wheel is always the enlarged one. The pointer is turned into an offset
    // from its centre, since WheelPixel expects (0, 0) in the middle.
    const talon::Rect wheel = WheelRect(true);
    int column = 0, row = 0;
    WheelPixel(talon::Vector2(pointer.x - wheel.x - sizeColorPickBigDIV2, pointer.y - wheel.y - sizeColorPickBigDIV2),
               sizeColorPickBigDIV2, column, row);
    const int width = txtColorPick->width(), height = txtColorPick->height();
    // A picture without pixels has no colour to read, and the index arithmetic below would go
    // negative.
    if (width <= 0 || height <= 0) return;
    // The grid's rows count from the bottom; the picture's from the top.
    const int x = std::min(column * width / WheelPixels, width - 1);
    // In a picture 200 high, grid row 0 reads picture row 199, the bottom one. The min keeps the
    // index inside the picture.
    const int y = height - 1 - std::min(row * height / WheelPixels, height - 1);
    talon::Color c = txtColorPick->GetPixel(x, y);
    // The paint is always opaque, whatever transparency the picture has at that pixel.
    c.a = 1.0f;
    SetColor(c);
}

// ---- input, camera, countdown ------------------------------------------------------------

void CamGarage::Update() {
    switchStep();
    pointerStep();
    countdownStep();
}

void CamGarage::pointerStep() {
    // Handled first and on its own: clickBack asks for another scene, so the rest of this frame's
    // pointer input is dropped.
    if (talon::Input::backKeyDown()) {
        clickBack();
        return;
    }
    const Pointer p = ReadPointer();
    // Only a press that begins on the small wheel opens it. The colour is first read on the next
    // frame, when colorPickActive leads to the second branch, which also keeps the camera still
    // while the wheel is in use.
    if (p.down && wheelShown_ && WheelRect(false).Contains(p.at)) {
        colorPickActive = true;
        placeWheel(true);
        if (canSession) GarageAnalytics::ChangeColorAfterMessage(currentCar);
    } else if (colorPickActive) {
        // The release closes the wheel without reading a colour, so the last one picked while
        // holding stays.
        if (p.up) {
            colorPickActive = false;
            placeWheel(false);
        } else {
            pickColourAt(p.at);
        }
    } else {
        // A press on a control belongs to that control and starts no drag. Setting the previous
        // position to the press point makes the first movement zero, so the view does not jump.
        if (p.down && !talon::ui::IsPointerOverControl(p.at)) {
            previousX = p.at.x;
            previousY = p.at.y;
            leftClick = true;
            isRetourAngleNormal = false;
        }
        if (p.up) {
            isRetourAngleNormal = true;
            leftClick = false;
        }
    }
    if (leftClick) {
        // Moves by the change since the last frame. The vertical part is halved and reversed;
        // horizontal movement turns the heading.
        if (previousY != 0.0f) RotateView((p.at.y - previousY) * TOUCH_SCALE_FACTOR * -0.5f, (p.at.x - previousX) * TOUCH_SCALE_FACTOR);
        previousX = p.at.x;
        previousY = p.at.y;
    }
}

void CamGarage::RotateView(float x, float y) {
    // Remembers the direction of the last sideways turn for the idle rotation in LateUpdate. A
    // purely vertical drag leaves it alone.
    if (y != 0.0f) lastSens = y > 0.0f ? 1 : -1;
    rotateView += talon::Vector3(x, y, 0.0f);
    // Only the tilt is limited, with minAngle.x as the lower bound and minAngle.y as the upper;
    // the heading may turn without end.
    rotateView.x = std::clamp(rotateView.x, minAngle.x, minAngle.y);
}

void CamGarage::LateUpdate() {
    // After a drag is released the view drifts on at 10 degrees per second in the direction last
    // dragged. A new drag stops it.
    if (isRetourAngleNormal) rotateView.y += talon::Time::deltaTime * 10.0f * static_cast<float>(lastSens);
    const talon::Quaternion rotation = talon::Euler(rotateView);
    // The position is rebuilt from the angles every frame rather than moved step by step, so no
    // error builds up. LookAt comes after it because the aim depends on the new position.
    transform()->setPosition(Target + rotation * backwardUp * distance);
    transform()->LookAt(Target);
}

void CamGarage::countdownStep() {
    if (!CalculUnlockTime) return;
    // The fraction above a full second is carried over: 0.9 plus a frame of 0.3 makes 1.2, so
    // TimeLeft drops by 1 and 0.2 remains for the next second.
    tmpCountSec += talon::Time::deltaTime;
    if (tmpCountSec >= 1.0f) {
        TimeLeft -= 1.0;
        tmpCountSec -= 1.0f;
    }
    SetText(txtTimeUnlock, CountdownText(TimeLeft));
}

// ---- buttons -----------------------------------------------------------------------------

void CamGarage::clickStarCar() {
    click();
    CarInfo* info = InfoOf(currentCar);
    if (!info) return;
    // Having exactly the price is enough. With 10 stars and a price of 10 the purchase goes
    // through and leaves 0.
    if (Config::STARS < info->StarToUnlock) {
        if (Config::myToast) Config::myToast->showToast("Not enough Stars");
    } else {
        Config::STARS -= info->StarToUnlock;
        SetText(txtStars, std::to_string(Config::STARS));
        equip();
        SetActive(objectLock, false);
        // The unlock mark is saved before the reduced star count. updateCarInfo looks for this
        // mark on the next visit to the vehicle.
        PlayerPrefs::SetInt(StoredKeys::VehicleUnlocked(info->ID), 1);
        PlayerPrefs::Save();
        PlayerPrefs::SetInt(StoredKeys::Stars, Config::STARS);
        PlayerPrefs::Save();
    }
    if (canSession) GarageAnalytics::buyCarAfterMessage(currentCar);
    else LogGarage("Buy Car using stars " + std::to_string(currentCar + 1));
}

void CamGarage::clickUpdateGame() {
    click();
    talon::LinkOpener::OpenURL(storePageURL + Config::BundleID);
}

void CamGarage::clickBack() {
    // Ends the analytics session this visit took over in Awake, so the next visit does not start
    // with it.
    if (canSession) {
        GarageAnalytics::JustExitGarage();
        GarageAnalytics::startSession = false;
    }
    stopMusic();
    LogGarage("Equipped car ", "Car N " + std::to_string(currentCar + 1));
    // Uses the equipped number from Config rather than currentCar, since a locked vehicle may be
    // on show without being equipped.
    if (GarageAnalytics::GoPickapMissionGarage) GarageAnalytics::startMissionWithPickap = IsPickup(Config::CAR);
    talon::Engine::Get().scenes().LoadScene("Menu");
}

void CamGarage::clickPlay() {
    stopMusic();
    // Clears the mode that swapped the buttons in Awake and sets loadInMission before the menu
    // loads. The pickup flag is only ever raised here; for other vehicles it keeps its value.
    GarageAnalytics::GoPickapMissionGarage = false;
    GarageAnalytics::loadInMission = true;
    if (IsPickup(Config::CAR)) GarageAnalytics::startMissionWithPickap = true;
    talon::Engine::Get().scenes().LoadScene("Menu");
}

void CamGarage::changeColor(int numbercar) { GarageAnalytics::ChangeColorAfterMessage(numbercar); }
void CamGarage::buyCar(int numbercar) { GarageAnalytics::buyCarAfterMessage(numbercar); }
void CamGarage::exitGarage() { GarageAnalytics::JustExitGarage(); }

void CamGarage::click() {
    if (audioClic) audioClic->Play();
}

void CamGarage::stopMusic() {
    auto* music = GetComponent<talon::AudioSource>();
    if (!music) return;
    // Recorded before Stop and only while playing, so muted music does not overwrite the position
    // OnEnable resumes from.
    if (music->isPlaying()) Config::AudioTime = music->time();
    music->Stop();
}

// The three delayLock method names are the same strings updateCarInfo passes to Invoke, so rename
// them in both places together.
TALON_REGISTER(CamGarage, talon::TypeBuilder<CamGarage>("CamGarage")
                              .field("allCars", &CamGarage::allCars)
                              .field("currentCar", &CamGarage::currentCar)
                              .field("Speed", &CamGarage::Speed)
                              .field("objectLock", &CamGarage::objectLock)
                              .field("objectLockTime", &CamGarage::objectLockTime)
                              .field("objectLockDate", &CamGarage::objectLockDate)
                              .field("guiColorPick", &CamGarage::guiColorPick)
                              .field("txtColorPick", &CamGarage::txtColorPick)
                              .field("progressAcc", &CamGarage::progressAcc)
                              .field("progressSpeed", &CamGarage::progressSpeed)
                              .field("progressHand", &CamGarage::progressHand)
                              .field("carName", &CamGarage::carName)
                              .field("txtStarU", &CamGarage::txtStarU)
                              .field("txtStars", &CamGarage::txtStars)
                              .field("txtTimeUnlock", &CamGarage::txtTimeUnlock)
                              .field("allPoints", &CamGarage::allPoints)
                              .field("pointOn", &CamGarage::pointOn)
                              .field("pointOff", &CamGarage::pointOff)
                              .field("carStep", &CamGarage::carStep)
                              .field("carCountScale", &CamGarage::carCountScale)
                              .field("DistanceDefault", &CamGarage::DistanceDefault)
                              .field("AngleDefault", &CamGarage::AngleDefault)
                              .field("minAngle", &CamGarage::minAngle)
                              .field("Target", &CamGarage::Target)
                              .field("rotateView", &CamGarage::rotateView)
                              .field("leftClick", &CamGarage::leftClick)
                              .field("TOUCH_SCALE_FACTOR", &CamGarage::TOUCH_SCALE_FACTOR)
                              .field("distance", &CamGarage::distance)
                              .field("isRetourAngleNormal", &CamGarage::isRetourAngleNormal)
                              .field("lastSens", &CamGarage::lastSens)
                              .field("colorPickActive", &CamGarage::colorPickActive)
                              .field("TimeFirstLaunch", &CamGarage::TimeFirstLaunch)
                              .field("TimeLeft", &CamGarage::TimeLeft)
                              .field("CalculUnlockTime", &CamGarage::CalculUnlockTime)
                              .field("tmpCountSec", &CamGarage::tmpCountSec)
                              .field("canSession", &CamGarage::canSession)
                              .field("btBack", &CamGarage::btBack)
                              .field("btPlay", &CamGarage::btPlay)
                              .field("storePageURL", &CamGarage::storePageURL)
                              .method("NextCar", &CamGarage::NextCar)
                              .method("PreviousCar", &CamGarage::PreviousCar)
                              .method("clickStarCar", &CamGarage::clickStarCar)
                              .method("clickUpdateGame", &CamGarage::clickUpdateGame)
                              .method("clickBack", &CamGarage::clickBack)
                              .method("clickPlay", &CamGarage::clickPlay)
                              .method("changeColor", &CamGarage::changeColor)
                              .method("buyCar", &CamGarage::buyCar)
                              .method("exitGarage", &CamGarage::exitGarage)
                              .method("updateCarInfo", &CamGarage::updateCarInfo)
                              .method("RotateView", &CamGarage::RotateView)
                              .method("delayLockTrue", &CamGarage::delayLockTrue)
                              .method("delayLockTimeTrue", &CamGarage::delayLockTimeTrue)
                              .method("delayLockDateTrue", &CamGarage::delayLockDateTrue));

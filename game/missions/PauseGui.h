// The pause dialog ("PauseBox"): stops game time, offers resume, retry, abort, garage and
// home, and lets the player pick the control scheme and the graphics quality (both stored).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UiTypes.h"

namespace talon::ui {
class Text;
class Image;
class Slider;
}  // namespace talon::ui
class ManageDialog;
class ManageGUI;
class ManageMission;
class ManageQuality;
class Write;

class PauseGui : public talon::Component {
public:
    talon::Ref<talon::GameObject> allControl;  // "AllControls"
    talon::Ref<Write> myWrite;
    talon::Ref<ManageGUI> myGui;               // "GuiControl"
    talon::Ref<ManageQuality> myQuality;       // the quality manager ("Fps", or wherever it is)
    talon::Ref<talon::ui::Text> textQuality, textControl, textRespawn;
    talon::Ref<talon::ui::Image> imgCtrlButton, imgCtrlWheel, imgCtrlGyro;
    talon::Sprite ctrlButton1, ctrlButton2, ctrlWheel1, ctrlWheel2, ctrlGyro1, ctrlGyro2;
    talon::Ref<talon::ui::Slider> sliderQuality;
    talon::Ref<ManageMission> myMissions;      // "Missions"
    talon::Ref<talon::GameObject> inMission, inFreeRide;

    // Opens the dialog, or closes it when it is open; some steps ignore it.
    void askForPause();
    void InitPauseDiag();

    void onClick_ControlGyro();
    void onClick_ControlButton();
    void onClick_ControlWheel();
    void onClick_Resume();
    void onClick_Retry();
    void onClick_Abort();
    void onClick_Garage();
    void onClick_GaragePickup();
    void onClick_GarageGameplay();
    void onClick_GarageInterstitial();
    void onClick_Home();
    void onClick_Quality();

    // The quality a slider position selects (-1 low, 0 normal, 1 high) and back.
    static int QualityForSlider(float value);
    static float SliderForQuality(int quality);
    static std::string QualityText(int quality);

protected:
    void Awake() override;

private:
    void findCompanions();
    ManageDialog* layer() const;
    void pause();
    void resume();
    void selectScheme(int padMode);
    void applyScheme(int padMode);
    void goToGarage(const std::string& label);
};

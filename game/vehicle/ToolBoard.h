// The instrument panel of the driving screen: speed, fuel gauge and odometer in the top-left
// corner under the pause button. It burns fuel and runs the odometer while the player drives
// freely, and sends the player to refuel when the tank is empty.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/ui/UiTypes.h"

class CarPhysics;

class ToolBoard : public talon::Component {
public:
    // A full tank lasts 4000 units of travel; the odometer shows 0.003 km a unit.
    static constexpr float fuelPerUnit = 0.00025f;
    static constexpr float kmPerUnit = 0.003f;

    talon::Ref<talon::Component> myGui;          // ManageGUI on "GuiControl": rectPause
    talon::Ref<CarPhysics> myAircraft;           // the truck on "Player": Speed
    talon::Ref<talon::Component> manageMission;  // ManageMission on "Missions": LoadingRefuel
    talon::Rect rectImgSpeed, rectLabelSpeed;
    talon::Rect rectTexture, rectTextureFill;
    talon::Rect rectImgDist, rectLabelKm;
    int tailleTexte = 16;
    talon::TextureRef SpeedTxt, JaugeWater, JaugeFill, DistTxt;
    float fillwaterMin = 0.0f;  // the gauge's fill area inside its frame, pixels from its left
    float fillwaterMax = 0.0f;
    float FillFuelCL = 1.0f;    // 1 full, 0 empty
    bool initFont = false;

    // Places the plates under the pause button, sized by the width ratio.
    void LayOut();

    // The texts the plates show.
    static std::string SpeedText(float speed);
    static std::string DistanceText(float km);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    void findCompanions();
    float speed() const;
    void refuel();
};

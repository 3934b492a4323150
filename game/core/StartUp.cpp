/*
 * Prepares whichever scene carries it: seeds the first paint, runs the once-per-run set-up, then
 * creates the service objects and, if asked, the player's vehicle. The vehicle comes after the
 * set-up because its resource name is built from Config::CAR.
 */
#include "game/core/StartUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/math/Rotation.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/Config.h"
#include "game/core/RunInit.h"
#include "game/core/StoredKeys.h"
#include "game/core/Utils.h"
#include "game/services/AdmobController.h"

using talon::PlayerPrefs;

void StartUp::Awake() {
    // Comes before the stored settings are loaded, so that the load already finds the seeded
    // colour.
    seedFirstVehiclePaint();
    InitializeRunOnce(talon::Screen::width, talon::Screen::height, talon::Screen::dpi);
    if (Config::DEBUG) Utils::Log(std::string("LOW FPS : ") + (Config::LOW_FPS ? "True" : "False"));
    createServiceObjects();
    if (initCAR) createPlayerVehicle();
}

void StartUp::seedFirstVehiclePaint() {
    // The red key stands for all three, so a colour already stored is never overwritten.
    if (!menuOne || PlayerPrefs::HasKey("color-car1-r")) return;
    PlayerPrefs::SetFloat("color-car1-r", color.r);
    PlayerPrefs::SetFloat("color-car1-g", color.g);
    PlayerPrefs::SetFloat("color-car1-b", color.b);
    Config::COLORCAR = color;
}

void StartUp::createServiceObjects() {
    for (const char* name : {"ClicButton", "XPRController", "GoogleAnalytics", "Admob"}) {
        // An object that is already there is kept, which prevents duplicates when another scene
        // runs this again.
        if (talon::GameObject::Find(name)) continue;
        talon::GameObject* service = talon::Resources::Instantiate(name, talon::Vector3(0.0f), talon::QuaternionIdentity, name);
        if (!service) {
            talon::Log::Warning(std::string("StartUp: no service resource \"") + name + "\"");
            continue;
        }
        if (std::string(name) == "Admob")
            if (auto* ads = service->GetComponent<AdmobController>()) ads->loadInterstitial();
    }
}

void StartUp::createPlayerVehicle() {
    talon::Vector3 position(PlayerPrefs::GetFloat("lastposX", -587.0f), PlayerPrefs::GetFloat("lastposY", 10.27f),
                            PlayerPrefs::GetFloat("lastposZ", -1334.98f));
    std::string resource = "car/Car" + std::to_string(Config::CAR);
    if (!talon::Resources::Exists(resource)) {
        // A stored vehicle number without a resource would leave the scene without a player:
        // drive the first vehicle instead.
        talon::Log::Warning("StartUp: no vehicle \"" + resource + "\"; using car/Car1");
        // Corrects the number for this run as well, so that later readers of Config::CAR agree
        // with the vehicle on screen.
        Config::CAR = 1;
        resource = "car/Car1";
    }
    // The name matters: IntroCam looks the truck up as "Player".
    talon::Resources::Instantiate(resource, position, talon::QuaternionIdentity, "Player");
}

TALON_REGISTER(StartUp, talon::TypeBuilder<StartUp>("StartUp")
                            .priority(-100)
                            .field("initCAR", &StartUp::initCAR)
                            .field("color", &StartUp::color)
                            .field("menuOne", &StartUp::menuOne));

#include "game/menu/CarMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "game/core/Config.h"
#include "game/vehicle/CarInfo.h"

std::string CarMenu::ModelFor(int car) {
    const std::string name = "carModel/Car" + std::to_string(car);
    if (talon::Resources::Exists(name)) return name;
    talon::Log::Warning("CarMenu: no vehicle model \"" + name + "\"; showing carModel/Car1");
    return "carModel/Car1";
}

void CarMenu::Awake() {
    // Showing a vehicle makes its default paint the current one (CarInfo); the stand shows
    // the equipped paint, so keep it across the creation.
    const talon::Color equipped = Config::COLORCAR;
    // A child of this object, so that it turns with the stand it stands on.
    talon::GameObject* model = talon::Resources::Instantiate(ModelFor(Config::CAR), transform()->position(),
                                                             transform()->rotation(), "Player", transform());
    Config::COLORCAR = equipped;
    if (!model) return;
    model->transform()->setLocalPosition(talon::Vector3(0.0f));
    model->transform()->setLocalRotation(talon::QuaternionIdentity);
    if (auto* info = model->GetComponent<CarInfo>(); info && info->canColor && info->MainTexture)
        info->MainTexture->color = Config::COLORCAR;
}

TALON_REGISTER(CarMenu, talon::TypeBuilder<CarMenu>("CarMenu"));

/*
 * Tints one material slot of a renderer. Start settles the colour once; after that only a garage
 * part with isUpd set is repainted each frame, so it follows changes to Config::COLORCAR, while a
 * notGarage part keeps what Start read from the prefs.
 */
#include "game/vehicle/CarColor.h"

#include <string>

#include "engine/core/Registry.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Config.h"

void CarColor::paint(const talon::Color& c) {
    // A negative matN paints nothing; without the test, the cast to size_t would turn -1 into a
    // huge index.
    if (talon::MeshRenderer* r = rend.get(); r && matN >= 0) r->material(static_cast<size_t>(matN))->color = c;
}

void CarColor::Start() {
    // Most parts paint their own renderer.
    if (!rend) rend = GetComponent<talon::MeshRenderer>();
    paint(Config::COLORCAR);
    if (!notGarage) return;
    // Stored keys count vehicles from one, so carId 0 reads color-car1-r, -g and -b.
    const std::string key = "color-car" + std::to_string(carId + 1);
    colorM = talon::Color(talon::PlayerPrefs::GetFloat(key + "-r"), talon::PlayerPrefs::GetFloat(key + "-g"),
                          talon::PlayerPrefs::GetFloat(key + "-b"), 1.0f);
    paint(colorM);
}

void CarColor::Update() {
    if (!notGarage && isUpd) paint(Config::COLORCAR);
}

TALON_REGISTER(CarColor, talon::TypeBuilder<CarColor>("CarColor")
                             .field("rend", &CarColor::rend)
                             .field("matN", &CarColor::matN)
                             .field("isUpd", &CarColor::isUpd)
                             .field("notGarage", &CarColor::notGarage)
                             .field("carId", &CarColor::carId)
                             .field("colorM", &CarColor::colorM));

/*
 * Awake strips the scene of its listed detail objects, and two methods callable by name later
 * choose the main camera's rendering path.
 */
#include "game/world/DetailShow.h"

#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"

namespace {
// Both quality levels pass through here and differ only in the path. The light count is a global
// setting and is cleared even when there is no main camera.
void MainCameraPath(talon::RenderingPath path) {
    talon::QualitySettings::pixelLightCount = 0;
    if (talon::Camera* camera = talon::Camera::main()) camera->renderingPath = path;
}
}  // namespace

void DetailShow::Awake() {
    talon::QualitySettings::pixelLightCount = 0;
    for (const auto& o : detailObjects)
        if (o) talon::Destroy(o.get());
}

void DetailShow::setLowQuality() { MainCameraPath(talon::RenderingPath::VertexLit); }
void DetailShow::setHighQuality() { MainCameraPath(talon::RenderingPath::Forward); }

TALON_REGISTER(DetailShow, talon::TypeBuilder<DetailShow>("DetailShow")
                               .field("detailObjects", &DetailShow::detailObjects)
                               .method("setLowQuality", &DetailShow::setLowQuality)
                               .method("setHighQuality", &DetailShow::setHighQuality));

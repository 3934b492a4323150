// The sky as a layer behind the world: the sky object is seen only by its own background
// camera, which turns as the world camera turns but never moves with it; the sky may spin
// slowly about the vertical.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace talon {
class Camera;
class Texture;
}  // namespace talon

class RealSky : public talon::Component {
public:
    static constexpr float kSkyCameraDepth = -10.0f;

    std::shared_ptr<talon::Texture> dayTime;
    float skySpeed = 0.0f;  // degrees a second about the world's vertical
    bool syncSky = true;
    std::vector<talon::Ref<talon::Camera>> cameras;
    int skyBoxLayer = 8;
    talon::Ref<talon::GameObject> skyCamera;

protected:
    void Awake() override;
    // After the cameras have moved for the frame (the sky object comes after them in the scene).
    void LateUpdate() override;

private:
    talon::Routine spin();
    void makeSkyCamera();
};

// A short message line over the scene (garage purchases and the like), shown for four
// seconds. The scene's toast registers itself in Config::myToast so others can reach it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace talon::ui {
class Text;
}

class Toast : public talon::Component {
public:
    static constexpr float ShowSeconds = 4.0f;

    float count = 0.0f;
    talon::Ref<talon::ui::Text> toastText;

    void showToast(std::string msg);

protected:
    void Awake() override;
    void Update() override;
};

// The lost dialog ("LostBox"): "Mission Failed" with the reason on the HUD title, retry (or
// respawn after a loss while driving freely) and abort, the cross-promotion banner; closing
// it paces full-screen ads.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace talon {
class ScreenTexture;
namespace ui {
class Text;
}
}  // namespace talon
class AdmobController;
class Write;

class LostGui : public talon::Component {
public:
    talon::Ref<talon::ui::Text> myRetry;
    talon::Ref<talon::GameObject> myBTAbortMission;
    talon::Ref<Write> myWrite;
    talon::Ref<talon::GameObject> XPRi6;
    talon::Ref<talon::ScreenTexture> i6Ads;
    talon::Ref<AdmobController> admobController;

    void showLost(bool yes);
    void onClick_Home();

protected:
    void Awake() override;
    void Start() override;

private:
    void findCompanions();
};

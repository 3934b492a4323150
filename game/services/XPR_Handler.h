// A cross-promotion banner view on a screen-space picture (the menu's banner, the mission
// dialogs' banner): shows the advert the manager gives its slot and offset once its picture
// is ready, reports the impression, and on a tap reports the click and opens the store link.
// A shown advert stays until the view is switched off or a forced change arrives.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace talon {
class ScreenTexture;
class Texture;
}  // namespace talon

class XPR_Handler : public talon::Component {
public:
    int jsonFileId = 0;
    int adTypeId = 1;  // slot number
    int adOffset = 0;  // 0: the advert after the rotation position
    std::string activeUrl;
    std::string activePackageName;
    bool isTextureAssigned = false;

    void OnXPRReady();
    void OnXPRForced();
    void SetupAdvert();
    // The tap handler: a released tap on the picture.
    void OnTapped();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void findElement();
    virtual bool hasElement() const;
    virtual void showPicture(const std::shared_ptr<talon::Texture>& picture);

private:
    talon::Ref<talon::ScreenTexture> selfTexture;
    std::shared_ptr<talon::Texture> shown_;  // kept while on show
    int readyListener_ = 0;
    int forcedListener_ = 0;
};

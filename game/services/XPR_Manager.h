// The cross-promotion manager on the service object "XPRController". The banner feed
// (download, cache, rotation) comes with the services work; until then it has no banner
// ready, so every view that asks shows nothing.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class XPR_Manager : public talon::Component {
public:
    bool DetailedLogging = false;

    static inline talon::Ref<XPR_Manager> Instance;

    bool IsAdReady(int slot) const;
    std::string GetAdURL(int slot) const;
    std::string GetAdPackageName(int slot) const;
    void RefreshBanners();
    void OnImpression(int slot);
    void OnClick(int slot);

protected:
    void Awake() override;
};

// Detail removal at scene start: objects listed as detail are removed and per-pixel lights
// are turned off, for scenes that must stay light on small devices.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class DetailShow : public talon::Component {
public:
    std::vector<talon::Ref<talon::GameObject>> detailObjects;

    // The main camera lit per vertex (low) or forward (high), both with no per-pixel lights.
    void setLowQuality();
    void setHighQuality();

protected:
    void Awake() override;
};

// Moving water drawn by scrolling a surface's texture: along the flow (rivers), down a
// fall (cascades), or rocking back and forth (lakes). Each works on its own copy of the
// renderer's material and may act only every few frames.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace talon {
class Material;
}

class TextureAnimator : public talon::Component {
public:
    talon::Vector2 Speed{0.0f};   // texture widths a second; x drives the scroll
    talon::Vector2 curPos{0.0f};  // the offset last set
    int frameSkip = 0;            // act every this many frames (0 or 1: every frame)
    int frameCounter = 0;
    std::shared_ptr<talon::Material> _material;

protected:
    void Start() override;
    void Update() override;
    // One scroll of a frame's time.
    virtual void Advance(float dt);
    // Writes the offset to the private material.
    virtual void ApplyOffset();
    bool dueThisFrame();
};

// A waterfall: the scroll runs down the texture (its y), still driven by Speed x.
class TextureAnimatorCascade : public TextureAnimator {
protected:
    void Advance(float dt) override;
    void ApplyOffset() override;
};

// A lake surface: the offset swings as cosines of two phases, each Amplitude wide.
class TextureAnimatorLac : public TextureAnimator {
public:
    talon::Vector2 Amplitude{0.0f};
    talon::Vector2 curCount{0.0f};  // phases, radians

protected:
    void Advance(float dt) override;
};

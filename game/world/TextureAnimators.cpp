/*
 * Scrolls water textures by moving a material's offset a little on each acting frame. Start takes
 * the material to write to. Update then runs one fixed sequence: dueThisFrame decides whether to
 * act, Advance moves curPos, ApplyOffset writes it out. The derived classes replace only steps of
 * that sequence, so the set-up and the frame skipping stay shared.
 */
#include "game/world/TextureAnimators.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {

constexpr float kTwoPi = 6.2831855f;

// Past the end of its range a scroll starts again at 0 (the textures tile, so it shows as
// a small skip at most).
float Wrapped(float value, float range) { return value > range ? 0.0f : value; }

}  // namespace

void TextureAnimator::Start() {
    auto* renderer = GetComponent<talon::MeshRenderer>();
    if (!renderer || !renderer->sharedMaterial()) return;
    // Other surfaces share the picture: they must not inherit a half-scrolled offset.
    renderer->sharedMaterial()->mainTextureOffset = {0.0f, 0.0f};
    // Taken after the reset above, so the private material starts from the zeroed offset. If Start
    // returns early this stays null: Update still advances curPos, but ApplyOffset writes nothing.
    _material = renderer->material();
}

bool TextureAnimator::dueThisFrame() {
    // With frameSkip 3 the counter goes 1, 2, 3: two calls return false, the third resets it and
    // returns true.
    ++frameCounter;
    if (frameSkip <= 0) return true;
    if (frameCounter < frameSkip) return false;
    frameCounter = 0;
    return true;
}

void TextureAnimator::Update() {
    if (!dueThisFrame()) return;
    Advance(talon::Time::deltaTime);
    ApplyOffset();
}

void TextureAnimator::Advance(float dt) { curPos.x = Wrapped(curPos.x + Speed.x * dt, 1.0f); }

void TextureAnimator::ApplyOffset() {
    if (_material) _material->mainTextureOffset = curPos;
}

void TextureAnimatorCascade::Advance(float dt) { curPos.y = Wrapped(curPos.y + Speed.x * dt, 1.0f); }

void TextureAnimatorCascade::ApplyOffset() {
    if (_material) _material->SetTextureOffset("_MainTex", curPos);
}

void TextureAnimatorLac::Advance(float dt) {
    // The phases wrap at a full turn, where the cosine is back at its start: going from 6.30 to 0
    // changes it only from 0.9999 to 1. At phase 0 the offset is the full Amplitude, not zero.
    curCount.x = Wrapped(curCount.x + Speed.x * dt, kTwoPi);
    curCount.y = Wrapped(curCount.y + Speed.y * dt, kTwoPi);
    curPos = {std::cos(curCount.x) * Amplitude.x, std::cos(curCount.y) * Amplitude.y};
}

TALON_REGISTER(TextureAnimator, talon::TypeBuilder<TextureAnimator>("TextureAnimator")
                                    .field("Speed", &TextureAnimator::Speed)
                                    .field("curPos", &TextureAnimator::curPos)
                                    .field("frameSkip", &TextureAnimator::frameSkip)
                                    .field("frameCounter", &TextureAnimator::frameCounter));
TALON_REGISTER(TextureAnimatorCascade, talon::TypeBuilder<TextureAnimatorCascade>("TextureAnimatorCascade")
                                           .base("TextureAnimator"));
TALON_REGISTER(TextureAnimatorLac, talon::TypeBuilder<TextureAnimatorLac>("TextureAnimatorLac")
                                       .base("TextureAnimator")
                                       .field("Amplitude", &TextureAnimatorLac::Amplitude)
                                       .field("curCount", &TextureAnimatorLac::curCount));

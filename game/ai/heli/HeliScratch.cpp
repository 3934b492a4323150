/*
 * Plays a scrape when something on the player layer hits, using a timer that Update fills and
 * Touched empties.
 */
#include "game/ai/heli/HeliScratch.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/mission_types/checkpoint/CourseLinks.h"

void HeliScratch::Update() {
    // Counting stops once the gap is reached. The timer starts at 0, so contacts in the first 0.95
    // s are silent too.
    if (timeBTW2Plop < kBetweenSounds) timeBTW2Plop += talon::Time::deltaTime;
}

void HeliScratch::OnCollisionEnter(const talon::Collision& collision) {
    if (collision.gameObject && collision.gameObject->layer() == CourseLinks::kPlayerLayer) Touched();
}

void HeliScratch::Touched() {
    if (!CourseLinks::InPlay() || timeBTW2Plop < kBetweenSounds) return;
    if (myAudio) myAudio->Play();
    timeBTW2Plop = 0.0f;
}

TALON_REGISTER(HeliScratch, talon::TypeBuilder<HeliScratch>("HeliScratch")
                                .field("myAudio", &HeliScratch::myAudio)
                                .field("timeBTW2Plop", &HeliScratch::timeBTW2Plop));

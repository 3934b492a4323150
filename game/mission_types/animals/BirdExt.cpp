/*
 * Runs one herding round: Start clears the shared score fields and gathers the animals, then
 * Update measures each waiting one's distance to the truck every frame and passes on the reaction.
 * TouchObject counts a hurt animal; OneMore counts an arrival and, once all are out, writes stars
 * and score and schedules missionEnd. Config carries the results, and its opt1 picks the texts,
 * howls and rating. isFinished then stops Update, the howls and further hits.
 */
#include "game/mission_types/animals/BirdExt.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/core/Config.h"
#include "game/mission_types/animals/AnimalRules.h"
#include "game/mission_types/animals/WolfOne.h"
#include "game/mission_types/checkpoint/CourseLinks.h"
#include "game/mission_types/checkpoint/CourseRules.h"
#include "game/missions/ManageMission.h"
#include "game/missions/Write.h"

namespace {
// Only the total on screen; the win looks at the animals gathered in allChildren, and showCount's
// texts spell out the 5 themselves.
constexpr int kAnimals = 5;
constexpr float kFirstHowl = 2.0f;
}  // namespace

// Any opt1 other than 1 gets the sheep's texts and rating.
bool BirdExt::wolves() const { return Config::currentMISSION.opt1 == 1.0f; }

void BirdExt::Start() {
    Config::winScore = "0";
    Config::currentScore = 0.0f;
    Config::currentScore2 = 0.0f;
    nbWolfFind = 0;
    isFinished = false;
    myWrite = CourseLinks::FindWrite();
    allChildren.clear();
    for (WolfOne* animal : GetComponentsInChildren<WolfOne>(true)) allChildren.emplace_back(animal);
    if (talon::GameObject* truck = talon::GameObject::Find("Player")) myHover = truck->transform();
    manageMission = CourseLinks::FindManager();
    showCount();
    // Starts the chain of howls; PlayWolf schedules each later one itself.
    Invoke("PlayWolf", kFirstHowl);
}

void BirdExt::showCount() {
    const std::string what = wolves() ? "Find and frightens the 5 wolves : " : "Find and bring back the 5 sheep : ";
    CourseLinks::ShowTopLeft(myWrite.get(), what + std::to_string(nbWolfFind) + " / " + std::to_string(kAnimals), 0, true);
}

void BirdExt::PlayWolf() {
    if (Config::Step != Config::stepInGame && Config::Step != Config::stepInGameButNotReady) return;
    // Returning before the Invoke at the end breaks the chain, so no howl follows the win.
    if (isFinished) return;
    auto* sound = GetComponent<talon::AudioSource>();
    if (sound) {
        // Only an opt1 of 2 varies the sound; otherwise the source plays the clip it already has.
        // A clip that is not set leaves the previous one in place.
        if (Config::currentMISSION.opt1 == 2.0f) {
            const int pick = talon::Random::Range(0, 3);
            if (auto chosen = pick == 0 ? clip1 : pick == 1 ? clip2 : clip3) sound->clip = chosen;
        }
        sound->Play();
    }
    // The upper bound is left out, so the next howl comes 7 to 11 whole seconds later.
    Invoke("PlayWolf", 7.0f + static_cast<float>(talon::Random::Range(0, 5)));
}

void BirdExt::Update() {
    if ((Config::Step != Config::stepInGame && Config::Step != Config::stepInGameButNotReady) || isFinished) return;
    // Only the arrow waits for this one-second timer; distances and reactions are worked out every
    // frame.
    refreshDist += talon::Time::deltaTime;
    const bool refresh = refreshDist >= 1.0f;
    if (refresh) refreshDist = 0.0f;
    // Also the reach of the search: an animal 1000 or farther away is never the target, and with
    // none waiting the value stays 1000.
    float nearest = 1000.0f;
    WolfOne* target = nullptr;
    for (auto& ref : allChildren) {
        WolfOne* animal = ref.get();
        // Animals that are out, or almost out, neither react again nor draw the arrow.
        if (!animal || animal->isOut || animal->isAlmostOut || !myHover) continue;
        const float d = glm::distance(animal->transform()->position(), myHover->position());
        // The reaction is sent on every frame the truck stays in range, not once on entering it.
        switch (AnimalRules::ReactionAt(d)) {
            case AnimalRules::Reaction::Flee: animal->GoNextCheck(); break;
            case AnimalRules::Reaction::Threaten: animal->Attack(); break;
            case AnimalRules::Reaction::None: break;
        }
        if (d < nearest) nearest = d, target = animal;
    }
    if (refresh && target) CourseLinks::PointArrowAt(myWrite.get(), target->transform());
    Config::currentScore2 = nearest / 1.8f;
    // The clock stands still while the step is stepInGameButNotReady, although the animals already
    // react.
    if (Config::Step == Config::stepInGame) {
        mytime += talon::Time::deltaTime;
        Config::winScore = talon::FormatFixed(mytime, 1);
    }
}

void BirdExt::TouchObject() {
    if (!CourseLinks::InPlay() || isFinished) return;
    CourseLinks::ShowTopLeft(myWrite.get(), wolves() ? "You have hurt a wolf !" : "You have hurt a sheep !", 1, true);
    if (audioHurt) audioHurt->Play();
    // The number of hits, which OneMore later reads for the rating.
    Config::currentScore += 1.0f;
}

void BirdExt::BirdFlown() {
    if (audioOk) audioOk->Play();
}

void BirdExt::OneMore() {
    nbWolfFind += 1;
    showCount();
    bool allOut = true;
    // The arriving animal must have isOut set before OneMore is called, or the last arrival would
    // not end the round. Empty references do not hold up the win.
    for (auto& ref : allChildren)
        if (ref && !ref->isOut) allOut = false;
    if (!allOut || isFinished) {
        if (audioOk) audioOk->Play();
        return;
    }
    if (audioOk) {
        if (succes) audioOk->clip = succes;
        audioOk->Play();
    }
    isFinished = true;
    // Stays at -1 because Update returns early once isFinished is set.
    Config::currentScore2 = -1.0f;
    const OneMission& m = Config::currentMISSION;
    if (!wolves()) {
        CourseLinks::ShowTopLeft(myWrite.get(), "Good !! The Sheep are in the farm", 2, false);
        Config::winNbStar = AnimalRules::FewerIsBetterStars(Config::currentScore, m.star3, m.star2);
        Config::winScore = talon::FormatShortest(Config::currentScore);
    } else {
        CourseLinks::ShowTopLeft(myWrite.get(), "Good !! The Wolfs have left the property", 2, false);
        // Rounded before rating so that stars and shown time agree: 60.04 s becomes 60.0 and still
        // meets a star2 of 60.
        const float t = CourseRules::RoundToTenth(mytime);
        Config::winNbStar = AnimalRules::WolfStars(t, Config::currentScore > 0.0f, m.star2);
        Config::winScore = talon::FormatFixed(t, 1);
    }
    Invoke("missionEnd", AnimalRules::kCelebrationSeconds);
}

void BirdExt::missionEnd() {
    // Play may have ended during the celebration delay; then no win is declared.
    if (!CourseLinks::InPlay()) return;
    if (ManageMission* manager = manageMission.get()) manager->WinMission();
}

// The names given to Invoke, PlayWolf and missionEnd, must match the ones registered here.
TALON_REGISTER(BirdExt, talon::TypeBuilder<BirdExt>("BirdExt")
                            .field("isFinished", &BirdExt::isFinished)
                            .field("mytime", &BirdExt::mytime)
                            .field("refreshDist", &BirdExt::refreshDist)
                            .field("audioHurt", &BirdExt::audioHurt)
                            .field("audioOk", &BirdExt::audioOk)
                            .field("clip1", &BirdExt::clip1)
                            .field("clip2", &BirdExt::clip2)
                            .field("clip3", &BirdExt::clip3)
                            .field("succes", &BirdExt::succes)
                            .field("nbWolfFind", &BirdExt::nbWolfFind)
                            .method("PlayWolf", &BirdExt::PlayWolf)
                            .method("TouchObject", &BirdExt::TouchObject)
                            .method("OneMore", &BirdExt::OneMore)
                            .method("BirdFlown", &BirdExt::BirdFlown)
                            .method("missionEnd", &BirdExt::missionEnd));

/*
 * Keeps the tally of bonus stars and decides which of them are switched on. A StarsOne that is
 * touched calls GetOneMore, which stores the new count, shows a message, plays the effects and
 * adds to Config::STARS. Outside missions Update switches the available stars by their distance to
 * the player, while ActiveAllStars sets them together.
 */
#include "game/missions/StarsMain.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Config.h"
#include "game/core/StoredKeys.h"
#include "game/core/Utils.h"
#include "game/missions/StarsOne.h"
#include "game/missions/Write.h"

namespace {
constexpr float kLimitLineSeconds = 4.0f;
constexpr int kBurstParticles = 60;
constexpr float kBurstSeconds = 2.5f;
}  // namespace

// Only the count varies: FoundText(4) gives "You found 3 Bonus Stars ! (4 / 10)", where the first
// 3 is fixed text.
std::string StarsMain::FoundText(int found) {
    return "You found 3 Bonus Stars ! (" + std::to_string(found) + " / " + std::to_string(bonusStarCount) + ")";
}

void StarsMain::Awake() {
    allStars.clear();
    // The list is built only here, so stars added below this object later are not managed.
    for (StarsOne* star : GetComponentsInChildren<StarsOne>(true)) allStars.push_back(star);
    if (talon::GameObject* camera = talon::GameObject::Find("Main Camera")) myWrite = camera->GetComponent<Write>();
    findStars = talon::PlayerPrefs::GetInt(StoredKeys::FindStars, 0);
    if (talon::GameObject* go = talon::GameObject::Find("Player")) player = go->transform();
}

void StarsMain::GetOneMore(talon::Vector3 pos) {
    // Two totals grow at different rates: with findStars at 4 and STARS at 20, one pickup leaves 5
    // and 23.
    ++findStars;
    talon::PlayerPrefs::SetInt(StoredKeys::FindStars, findStars);
    talon::PlayerPrefs::Save();
    writeLimit(true, FoundText(findStars));
    // WriteClearLimit is called by its registered name, so renaming the method means changing this
    // string and the registration too.
    Invoke("WriteClearLimit", kLimitLineSeconds);
    burst(pos + talon::Vector3(0.0f, 1.0f, 0.0f));
    if (talon::AudioSource* sound = GetComponent<talon::AudioSource>()) sound->Play();
    Config::STARS += starsPerBonus;
    talon::PlayerPrefs::SetInt(StoredKeys::Stars, Config::STARS);
    talon::PlayerPrefs::Save();
}

void StarsMain::ActiveAllStars(bool yes) {
    for (const auto& star : allStars)
        if (star) star->gameObject()->SetActive(yes && star->Available);
}

void StarsMain::Update() {
    // Works only while refreshObjectQuality is set, and leaves the stars alone during a mission so
    // that it does not undo a switch-off by ActiveAllStars.
    if (!Config::refreshObjectQuality || Config::MissionStep != Config::mstepNone) return;
    if (!player) {
        talon::GameObject* go = talon::GameObject::Find("Player");
        if (!go) return;
        player = go->transform();
    }
    const talon::Vector3 at = player->position();
    for (const auto& star : allStars) {
        // Taken stars are skipped, so coming near one does not switch it on again.
        if (!star || !star->Available) continue;
        const bool near = Utils::DistanceFast(star->transform()->position(), at) <= Config::ObjectDistance;
        star->gameObject()->SetActive(near);
    }
}

void StarsMain::burst(const talon::Vector3& at) {
    // The effect is optional: with no resource named, the pickup still counts.
    if (balloonExplode.empty()) return;
    talon::GameObject* effect = talon::Resources::Instantiate(balloonExplode, at, transform()->rotation());
    if (!effect) return;
    if (talon::ParticleSystem* particles = effect->GetComponent<talon::ParticleSystem>()) particles->Emit(kBurstParticles);
    talon::Destroy(effect, kBurstSeconds);
}

void StarsMain::WriteClearLimit() { writeLimit(false, ""); }

void StarsMain::writeLimit(bool write, const std::string& msg) {
    if (myWrite) myWrite->ecrireLimit(write, msg);
}

TALON_REGISTER(StarsMain, talon::TypeBuilder<StarsMain>("StarsMain")
                              .field("allStars", &StarsMain::allStars)
                              .field("myWrite", &StarsMain::myWrite)
                              .field("balloonExplode", &StarsMain::balloonExplode)
                              .field("findStars", &StarsMain::findStars)
                              .field("player", &StarsMain::player)
                              .method("ActiveAllStars", &StarsMain::ActiveAllStars)
                              .method("GetOneMore", &StarsMain::GetOneMore)
                              .method("WriteClearLimit", &StarsMain::WriteClearLimit));

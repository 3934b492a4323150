// The island's ambience: which sounds a place has (the surf on the coast, birds in the woods,
// the village's life in Millbrook, none of them high inland) and the mix following the
// listener through the mixer.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "game/world/IslandAmbience.h"
#include "game/world/IslandGenerator.h"
#include "game/world/IslandWorld.h"

namespace {

// Tests the ambience twice: as a plain function of place, where AmbienceAt must give each sound a
// share within a range, and as a running component whose levels and audible output are measured.
// For the second, an audio system on the null device, a listener and the ambience object are put
// into the engine, which is stepped frame by frame while the device's samples are pulled. Between
// listening spells only the listener is moved, so each spell starts from the levels the last one
// left. Both tests use the shared generated island, with points a little above its ground.
talon::Vector3 Ground(const Island& island, float x, float z, float up = 2.0f) {
    return {x, island.HeightAt(x, z) + up, z};
}

TEST(IslandAmbienceMix, EachPlaceHasItsOwnSounds) {
    auto island = IslandGenerator::Shared();
    ASSERT_TRUE(island) << IslandGenerator::SharedError();
    const RoadPath* forestTrack = island->roads().Find("Forest Track South");
    // The table below reads sample 60 of this track, so a shorter track has to stop the test here.
    ASSERT_TRUE(forestTrack && forestTrack->centre.size() > 60);
    struct Case {
        const char* place;
        talon::Vector3 at;
        // Bounds are inclusive, and a range of 0 to 1 leaves that sound open: on the coast the sea
        // and the village are pinned, the forest is not.
        float seaMin, seaMax, forestMin, forestMax, villageMin, villageMax;
    } cases[] = {
        {"on the south-east coast", Ground(*island, 950, -1400), 0.6f, 1.0f, 0.0f, 1.0f, 0.0f, 0.05f},
        {"on the forest track", forestTrack->centre[60] + talon::Vector3(0, 2, 0), 0.0f, 0.3f, 0.5f, 1.0f, 0.0f, 0.05f},
        {"in Millbrook", Ground(*island, 0, -700), 0.0f, 0.3f, 0.0f, 1.0f, 0.95f, 1.0f},
        {"up the mountain", Ground(*island, 750, 750), 0.0f, 0.1f, 0.0f, 1.0f, 0.0f, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        const AmbienceMix mix = AmbienceAt(*island, c.at);
        EXPECT_GE(mix.sea, c.seaMin);
        EXPECT_LE(mix.sea, c.seaMax);
        EXPECT_GE(mix.forest, c.forestMin);
        EXPECT_LE(mix.forest, c.forestMax);
        EXPECT_GE(mix.village, c.villageMin);
        EXPECT_LE(mix.village, c.villageMax);
    }
    const AmbienceMix offTheMap = AmbienceAt(*island, {5000, 0, 5000});
    EXPECT_FLOAT_EQ(offTheMap.sea, 1.0f) << "out past the grid is all sea";
}

class IslandAmbienceSound : public ::testing::Test {
protected:
    // The engine and the listener's globals outlive a test. Clearing them here, not at the end of
    // the test body, also covers a test cut short by an ASSERT.
    void TearDown() override {
        talon::Engine::Get().Reset();
        talon::AudioListener::ResetGlobals();
    }
    // Plays `seconds` and returns the RMS of the last second's output.
    float Listen(talon::AudioSystem& audio, float seconds) {
        // Must equal the rate given to AudioSystem::Install, or the samples pulled per frame would
        // not last as long as the frame.
        const int rate = 22050;
        // One fixed step's worth of samples, which keeps sound and engine in pace: a step of 0.02
        // s would give 22050 * 0.02 = 441.
        const int perFrame = static_cast<int>(std::lround(rate * talon::Time::fixedDeltaTime));
        const int frames = static_cast<int>(seconds / talon::Time::fixedDeltaTime);
        const int lastSecond = static_cast<int>(1.0f / talon::Time::fixedDeltaTime);
        double sum = 0.0;
        size_t count = 0;
        for (int f = 0; f < frames; ++f) {
            talon::Engine::Get().Frame(talon::Time::fixedDeltaTime);
            const std::vector<float> stereo = audio.nullDevice()->Render(perFrame);
            // The earlier frames are still rendered, so the sound plays on with the engine, but
            // they stay out of the sum and with them most of the easing. With a 0.02 s step, six
            // seconds are 300 frames and the last 50 count.
            if (f < frames - lastSecond) continue;
            for (float s : stereo) sum += static_cast<double>(s) * s;
            count += stereo.size();
        }
        // Both channels go into one figure, and a spell too short for a single frame gives 0
        // instead of dividing by zero.
        return count ? static_cast<float>(std::sqrt(sum / count)) : 0.0f;
    }
};

TEST_F(IslandAmbienceSound, TheMixFollowsTheListenerAndIsHeard) {
    auto island = IslandGenerator::Shared();
    ASSERT_TRUE(island) << IslandGenerator::SharedError();
    talon::AudioSystem& audio = talon::AudioSystem::Install(talon::AudioSystem::Output::Null, 22050);
    IslandWorld::Create("Island", island, false, false);
    talon::GameObject* ear = talon::GameObject::Create("Main Camera");
    ear->AddComponent<talon::AudioListener>();
    ear->transform()->setPosition(Ground(*island, 950, -1400));
    auto* ambience = talon::GameObject::Create("Ambience")->AddComponent<IslandAmbience>();
    ambience->seaClip = talon::Resources::Load<talon::AudioClip>("sfx/sea");
    ambience->forestClip = talon::Resources::Load<talon::AudioClip>("sfx/forest");
    ambience->villageClip = talon::Resources::Load<talon::AudioClip>("sfx/village");
    // All three clips are needed: with one missing, silence could pass for the quiet that the
    // mountain check looks for.
    ASSERT_TRUE(ambience->seaClip && ambience->forestClip && ambience->villageClip);

    const float coast = Listen(audio, 6.0f);
    EXPECT_GT(ambience->level().sea, 0.5f);
    EXPECT_GT(coast, 0.01f) << "the surf is heard on the coast";

    ear->transform()->setPosition(Ground(*island, 0, -700));
    // The loudness is not used here; the call runs the six seconds in which the levels ease from
    // coast to village.
    Listen(audio, 6.0f);
    EXPECT_GT(ambience->level().village, 0.8f) << "eased in once the listener is in the village";
    EXPECT_LT(ambience->level().sea, 0.3f) << "and the surf eased out";

    ear->transform()->setPosition(Ground(*island, 750, 750));
    const float mountain = Listen(audio, 8.0f);
    // Measured against the coast, not a fixed loudness, so it holds when the clips are mastered
    // louder or softer: a coast of 0.10 allows the mountain just under 0.035.
    EXPECT_LT(mountain, coast * 0.35f) << "high inland the island is quiet";
}

}  // namespace

/*
 * Checks the arithmetic of placed sounds with tables of cases: first the fall-off with distance
 * alone, then the left and right gains that join fall-off, side and blend.
 */
#include "engine/audio/Spatial.h"

#include <gtest/gtest.h>

namespace talon {
namespace {

TEST(SpatialTest, DistanceAttenuationFollowsTheRollOff) {
    struct Case {
        const char* name;
        AudioRolloffMode mode;
        float distance, expected;
    } cases[] = {
        {"log, inside min distance", AudioRolloffMode::Logarithmic, 0.5f, 1.0f},
        {"log, at min distance", AudioRolloffMode::Logarithmic, 2.0f, 1.0f},
        {"log, twice min distance", AudioRolloffMode::Logarithmic, 4.0f, 0.5f},
        {"log, stops falling at max distance", AudioRolloffMode::Logarithmic, 1000.0f, 2.0f / 100.0f},
        {"linear, halfway", AudioRolloffMode::Linear, 51.0f, 0.5f},
        {"linear, at max distance", AudioRolloffMode::Linear, 100.0f, 0.0f},
        {"linear, past max distance", AudioRolloffMode::Linear, 500.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share a minimum distance of 2 and a maximum of 100. Logarithmic gain is 2 / d
        // with d held within that range. Linear gain is (100 - d) / 98, so 51 gives 49 / 98 = 0.5.
        EXPECT_NEAR(DistanceAttenuation(c.distance, 2.0f, 100.0f, c.mode), c.expected, 1e-6f);
    }
}

TEST(SpatialTest, SpatialBlendMixesThePlacedSoundWithThePlainOne) {
    const Vector3 ears(0, 0, 0), right(1, 0, 0);
    struct Case {
        const char* name;
        Vector3 source;
        float blend;
        float left, right;
    } cases[] = {
        {"2D sound ignores placement", {40, 0, 0}, 0.0f, 1.0f, 1.0f},
        {"ahead, twice min distance", {0, 0, 2}, 1.0f, 0.5f, 0.5f},
        {"to the right: the left ear turned down", {2, 0, 0}, 1.0f, 0.0f, 0.5f},
        {"to the left", {-2, 0, 0}, 1.0f, 0.5f, 0.0f},
        {"half blended", {2, 0, 0}, 0.5f, 0.5f, 0.75f},
        {"on the listener", {0, 0, 0}, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The minimum distance is 1, so a source 2 away has a fall-off of 0.5. The half-blended
        // case averages the placed gains (0, 0.5) with the plain (1, 1) to give (0.5, 0.75). On
        // the listener there is no direction to normalise, and both sides must still come out as
        // 1.
        StereoGain g = SpatialGain(c.source, ears, right, c.blend, 1.0f, 500.0f, AudioRolloffMode::Logarithmic);
        EXPECT_NEAR(g.left, c.left, 1e-6f);
        EXPECT_NEAR(g.right, c.right, 1e-6f);
    }
}

}  // namespace
}  // namespace talon

// The anisotropic filtering switch: what level a texture gets for its request, the switch
// and the device's limit (1 on software renderers, which must never filter that way).
#include <gtest/gtest.h>

#include "engine/render/QualitySettings.h"

using talon::AnisotropicFiltering;
using talon::QualitySettings;

TEST(QualitySettingsRules, AnisotropicLevelFollowsSwitchRequestAndDevice) {
    struct Case {
        const char* what;
        AnisotropicFiltering mode;
        int requested;
        float deviceMax, level;
    } cases[] = {
        {"disabled ignores the request", AnisotropicFiltering::Disable, 8, 16, 1},
        {"enabled gives the request", AnisotropicFiltering::Enable, 4, 16, 4},
        {"enabled, no request", AnisotropicFiltering::Enable, 0, 16, 1},
        {"enabled, capped by the device", AnisotropicFiltering::Enable, 16, 4, 4},
        {"forced raises a low request", AnisotropicFiltering::ForceEnable, 1, 16, 9},
        {"forced keeps a higher request", AnisotropicFiltering::ForceEnable, 12, 16, 12},
        {"forced, capped by the device", AnisotropicFiltering::ForceEnable, 1, 4, 4},
        {"software renderer: never", AnisotropicFiltering::ForceEnable, 16, 1, 1},
    };
    for (const Case& c : cases) {
        QualitySettings::anisotropicFiltering = c.mode;
        EXPECT_EQ(QualitySettings::EffectiveAnisoLevel(c.requested, c.deviceMax), c.level) << c.what;
    }
    QualitySettings::Reset();
}

// The ears of the scene (normally on the camera), and the global sound switches: pausing
// the listener silences everything and freezes every sound where it is; volume scales all.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace talon {

class AudioListener : public Component {
public:
    AudioListener();
    ~AudioListener() override;

    static void setPause(bool paused);
    static bool pause();
    static void setVolume(float volume);  // 0..1
    static float volume();

    // The listener sounds are placed against: the first enabled one on an active object.
    static AudioListener* Active();
    // Back to un-paused at full volume (tests, start-up).
    static void ResetGlobals();
};

}  // namespace talon

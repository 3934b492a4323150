// Plays named procedural clips on a model's parts, Unity's legacy Animation style: Play
// switches to a clip, CrossFade blends into it over a number of seconds, and each clip's
// state has its own speed and time (set the time before Play to start part-way). Time is
// game time, so animations freeze at time scale 0. Tracks should move child parts of a
// model rather than an object that physics or game code moves: the offsets are laid over
// whatever pose the part has, and a part moved by someone else is taken as its new rest.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace talon {

class Transform;

struct AnimationState {
    std::string name;
    float time = 0.0f;    // seconds into the clip
    float speed = 1.0f;
    float weight = 0.0f;  // share of the blend, 0..1
    bool enabled = false; // playing (also while fading out)
    WrapMode wrapMode = WrapMode::Loop;
    float length = 0.0f;
    float normalizedTime() const { return length > 0.0f ? time / length : 0.0f; }

private:
    friend class Animation;
    size_t clipIndex = 0;
    WrapMode clipWrapMode = WrapMode::Loop;  // the clip's own, last seen: data changes win over it
    float targetWeight = 0.0f;
    float fadeSpeed = 0.0f;  // weight per second; 0 jumps
};

class Animation : public Component {
public:
    std::vector<AnimationClip> clips;
    std::string clip;               // the default clip
    bool playAutomatically = true;  // start the default clip when enabled, unless already playing

    bool Play();                          // the default clip
    bool Play(const std::string& name);   // false when there is no such clip
    void CrossFade(const std::string& name, float fadeLength = 0.3f);
    void Stop();
    void Stop(const std::string& name);
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;

    // The state of a clip, for its speed and time; nullptr when there is no such clip.
    AnimationState* operator[](const std::string& name) { return state(name); }
    AnimationState* state(const std::string& name);
    void AddClip(AnimationClip newClip);

    // Lays the current blend of clips over the parts now.
    void Sample();

    void OnEnable() override;
    void Update() override;

private:
    struct Part {
        Ref<Transform> transform;
        uint64_t writeCount = 0;
        bool posed = false;
        Vector3 restPosition{0.0f};
        Quaternion restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vector3 rotation{0.0f};  // this frame's offsets
        Vector3 position{0.0f};
    };

    void syncStates();
    void advance(float deltaTime);
    void stopState(AnimationState& s);
    Part* part(const std::string& path);

    std::deque<AnimationState> states_;  // stable addresses for state()
    std::map<std::string, Part> parts_;
    bool atRest_ = false;  // nothing playing and the parts already put back
};

}  // namespace talon

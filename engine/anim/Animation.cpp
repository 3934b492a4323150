/*
 * Blends named clips onto the transforms of a model's parts. Each frame Update moves the time and
 * fade weight of the playing states forward; Sample then sums the weighted track offsets for each
 * part and lays them over the part's rest pose. Play and Stop change the states and sample at
 * once, while a CrossFade shows from the next Update. Work on the states starts with syncStates,
 * because states_ mirrors clips by index and Sample reaches a state's tracks through that index.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"

namespace talon {

// Play and Stop are overloaded, so the casts pick which version is registered.
TALON_REGISTER(Animation, TypeBuilder<Animation>("Animation")
                              .field("clips", &Animation::clips)
                              .field("clip", &Animation::clip)
                              .field("playAutomatically", &Animation::playAutomatically)
                              .method("Play", static_cast<bool (Animation::*)(const std::string&)>(&Animation::Play))
                              .method("CrossFade", &Animation::CrossFade)
                              .method("Stop", static_cast<void (Animation::*)()>(&Animation::Stop)));

// States follow the clip list, which scene data or the inspector may replace at any time;
// a state keeps its time and speed while its clip keeps its name.
void Animation::syncStates() {
    bool same = states_.size() == clips.size();
    for (size_t i = 0; same && i < clips.size(); ++i) same = states_[i].name == clips[i].name;
    if (!same) {
        // The old states are destroyed along with this local after the swap, so pointers obtained
        // from state() are valid only until the clip names, count or order change.
        std::deque<AnimationState> rebuilt;
        for (size_t i = 0; i < clips.size(); ++i) {
            auto old = std::find_if(states_.begin(), states_.end(), [&](auto& s) { return s.name == clips[i].name; });
            AnimationState s;
            if (old != states_.end()) s = *old;
            else s.wrapMode = s.clipWrapMode = clips[i].wrapMode;
            s.name = clips[i].name;
            rebuilt.push_back(s);
        }
        states_.swap(rebuilt);
    }
    for (size_t i = 0; i < clips.size(); ++i) {
        AnimationState& s = states_[i];
        s.clipIndex = i;
        s.length = clips[i].length;
        // A wrapMode set on the state by game code lasts until the clip's own mode changes. With a
        // Loop clip, a state set to Once stays Once; when the clip is edited to ClampForever, the
        // state follows.
        if (s.clipWrapMode != clips[i].wrapMode) s.wrapMode = s.clipWrapMode = clips[i].wrapMode;
    }
}

AnimationState* Animation::state(const std::string& name) {
    syncStates();
    for (AnimationState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

// A clip of the same name is replaced in place, so its state keeps its time and speed at the next
// syncStates.
void Animation::AddClip(AnimationClip newClip) {
    for (AnimationClip& c : clips)
        if (c.name == newClip.name) {
            c = std::move(newClip);
            return;
        }
    clips.push_back(std::move(newClip));
}

// Rewinds as well as stops, so the next Play starts from 0. The speed is kept.
void Animation::stopState(AnimationState& s) {
    s.enabled = false;
    s.weight = s.targetWeight = 0.0f;
    s.time = 0.0f;
}

bool Animation::Play() { return !clip.empty() && Play(clip); }

// Play does not rewind a clip that is already playing; the others stop and rewind.
bool Animation::Play(const std::string& name) {
    // state() has just synced the list, so the pointer stays good for the loop below. An unknown
    // name returns before anything is stopped.
    AnimationState* target = state(name);
    if (!target) return false;
    for (AnimationState& s : states_)
        if (&s != target) stopState(s);
    target->enabled = true;
    target->weight = target->targetWeight = 1.0f;
    // A fade speed of 0 makes advance hold the weight at its target, which ends any fade still
    // running.
    target->fadeSpeed = 0.0f;
    Sample();
    return true;
}

void Animation::CrossFade(const std::string& name, float fadeLength) {
    AnimationState* target = state(name);
    if (!target) return;
    // Written as a negation so that NaN also takes the immediate switch, as zero and negative
    // lengths do.
    if (!(fadeLength > 0.0f)) {
        Play(name);
        return;
    }
    // The rate is for a full change from 0 to 1: 0.25 s gives 4 per second. Weights start from
    // where they are, so a state at 0.4 fades out in 0.1 s and an interrupted fade reverses
    // without a jump.
    float rate = 1.0f / fadeLength;
    for (AnimationState& s : states_) {
        if (&s == target || !s.enabled) continue;
        s.targetWeight = 0.0f;
        s.fadeSpeed = rate;
    }
    target->enabled = true;
    target->targetWeight = 1.0f;
    target->fadeSpeed = rate;
}

void Animation::Stop() {
    syncStates();
    for (AnimationState& s : states_) stopState(s);
    // The states are now off but atRest_ is still false after playing, so this pass puts the parts
    // back in their rest pose.
    Sample();
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = state(name)) {
        stopState(*s);
        Sample();
    }
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

bool Animation::IsPlaying(const std::string& name) const {
    return std::any_of(states_.begin(), states_.end(), [&](const AnimationState& s) { return s.enabled && s.name == name; });
}

void Animation::OnEnable() {
    syncStates();
    if (playAutomatically && !clip.empty() && !isPlaying()) Play(clip);
}

void Animation::Update() {
    advance(Time::deltaTime);
    Sample();
}

void Animation::advance(float dt) {
    syncStates();
    for (AnimationState& s : states_) {
        if (!s.enabled) continue;
        // A looping clip's time is not wrapped at its length. The tracks repeat by their own
        // periods, so one of 0.7 s in a clip of 1 s runs on without a jump.
        s.time += dt * s.speed;
        // A clip that plays once drops its offsets at the end and the parts return to rest;
        // ClampForever stays enabled and holds the last pose.
        if (s.wrapMode == WrapMode::Once && s.time >= s.length) {
            stopState(s);
            continue;
        }
        if (s.wrapMode == WrapMode::ClampForever) s.time = std::min(s.time, s.length);
        s.weight = s.fadeSpeed > 0.0f ? MoveTowards(s.weight, s.targetWeight, s.fadeSpeed * dt) : s.targetWeight;
        if (s.targetWeight == 0.0f && s.weight <= 0.0f) stopState(s);  // faded out
    }
}

// Finds a part by path and caches it; an empty reference is looked up again and starts with a new
// rest pose. Missing paths are not cached, so a child added later is found.
Animation::Part* Animation::part(const std::string& path) {
    auto it = parts_.find(path);
    if (it == parts_.end() || !it->second.transform) {
        Transform* t = path.empty() ? transform() : transform()->Find(path);
        if (!t) return nullptr;
        Part fresh;
        fresh.transform = t;
        it = parts_.insert_or_assign(path, fresh).first;
    }
    return &it->second;
}

void Animation::Sample() {
    if (!gameObject()) return;
    syncStates();
    bool anyPlaying = isPlaying();
    if (!anyPlaying && atRest_) return;  // idle models cost nothing
    // The first pass with nothing playing still runs, with zero offsets, to restore the parts;
    // later ones return above.
    atRest_ = !anyPlaying;
    for (auto& [path, p] : parts_) p.rotation = p.position = Vector3(0.0f);

    // Weights past a full share are scaled back, so two clips at 1 each average out.
    float total = 0.0f;
    for (const AnimationState& s : states_)
        if (s.enabled) total += s.weight;
    // Sums below 1 are not scaled up, so a clip fading in alone grows out of the rest pose.
    float scale = total > 1.0f ? 1.0f / total : 1.0f;

    for (const AnimationState& s : states_) {
        if (!s.enabled || s.weight <= 0.0f) continue;
        float w = s.weight * scale;
        float t = s.wrapMode == WrapMode::Loop ? s.time : std::min(s.time, s.length);
        for (const AnimTrack& track : clips[s.clipIndex].tracks) {
            Part* p = part(track.path);
            if (!p) continue;
            float value = track.Evaluate(t);
            int axis = static_cast<int>(track.axis);
            // Blend angles the short way round, or a turn of 350 degrees would unwind.
            if (track.rotates()) p->rotation[axis] += w * DeltaAngle(0.0f, value);
            else p->position[axis] += w * value;
        }
    }

    for (auto& [path, p] : parts_) {
        Transform* t = p.transform.get();
        if (!t) continue;
        if (!p.posed || t->writeCount() != p.writeCount) {  // first use, or moved by someone else
            p.restPosition = t->localPosition();
            p.restRotation = t->localRotation();
            p.posed = true;
        }
        t->setLocalPosition(p.restPosition + p.position);
        // The offset is multiplied on the right, so it turns about the part's own axes at rest.
        t->setLocalRotation(p.restRotation * Euler(p.rotation));
        // Read after both setters. Otherwise the next pass would take these writes for someone
        // else's, adopt the posed transform as the rest pose, and the offsets would pile up.
        p.writeCount = t->writeCount();
    }
}

}  // namespace talon

// A sound on an object: a clip played from the start, stopped, looped, at a volume and
// pitch, placed in the world by its spatial blend, and the playback position read or set.
// Fields are public as game code and scene data set them; the audio system hands changes to
// the mixer every frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Spatial.h"
#include "engine/core/Component.h"

namespace talon {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    bool ignoreListenerPause = false;
    float spatialBlend = 0.0f;  // 0 plain 2D, 1 fully placed in the world
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

    AudioSource();
    ~AudioSource() override;

    // From the start, or from `time` if it was set while stopped.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip over whatever the source is playing, at volume x volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;
    void setTime(float seconds);

    // Where the sound is heard from: the active listener's place and right-hand direction.
    struct Ears {
        Vector3 at{0.0f};
        Vector3 right{1.0f, 0.0f, 0.0f};
        static Ears Now();
    };
    // Hands fields and placement to the mixer (the audio system calls it every frame, with
    // the listener looked up once for all sources).
    void Sync();
    void Sync(const Ears& ears);
    static const std::vector<AudioSource*>& All();
    // A looping source on a new child of `parent`, silent and stopped until its owner sets a
    // volume and plays it; null without a clip.
    static AudioSource* CreateSilentLoop(const char* name, Transform* parent, const std::shared_ptr<AudioClip>& clip);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    VoiceParams currentParams() const { return currentParams(Ears::Now()); }
    VoiceParams currentParams(const Ears& ears) const;
    // The voice in the running mixer, made on first use; nullptr without an audio system.
    AudioMixer* voiceMixer();

    std::weak_ptr<AudioMixer> mixer_;
    AudioMixer::VoiceId voice_ = AudioMixer::NoVoice;
    // What the mixer last had from Sync, and which mixer: unchanged parameters are not sent again.
    VoiceParams sent_;
    const AudioMixer* sentTo_ = nullptr;
    float startTime_ = 0.0f;  // set while stopped: where the next Play starts
};

}  // namespace talon

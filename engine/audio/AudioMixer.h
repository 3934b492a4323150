// The software mixer: voices playing clips at their own volume, pitch (by resampling) and
// left/right gains, summed into interleaved stereo floats. The audio device's thread calls
// Mix; the game thread changes voices. One mutex guards both sides; every call holds it
// only briefly, and a mix of one device buffer takes well under a millisecond.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "engine/audio/AudioClip.h"

namespace talon {

struct VoiceParams {
    float volume = 1.0f;
    float pitch = 1.0f;  // playback rate; 0 holds the sound still, negative counts as 0
    bool loop = false;
    float gainLeft = 1.0f;  // from spatial placement
    float gainRight = 1.0f;
    bool ignoreListenerPause = false;
};

class AudioMixer {
public:
    using VoiceId = uint32_t;
    static constexpr VoiceId NoVoice = 0;

    explicit AudioMixer(int sampleRate);
    int sampleRate() const { return sampleRate_; }

    VoiceId CreateVoice();
    void ReleaseVoice(VoiceId voice);

    // Starts the clip at `startSeconds` into it (a clip past its end stops at once).
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float startSeconds = 0.0f);
    void Stop(VoiceId voice);
    void SetPaused(VoiceId voice, bool paused);
    void SetParams(VoiceId voice, const VoiceParams& params);
    void Seek(VoiceId voice, float seconds);
    // Seconds into the clip; 0 when stopped.
    float Position(VoiceId voice) const;
    // True from Play until Stop or the end of a clip that does not loop (also while the
    // listener is paused; false while the voice itself is paused).
    bool IsPlaying(VoiceId voice) const;
    // Played and not yet stopped or ended, paused or not.
    bool IsStarted(VoiceId voice) const;
    // Fire and forget: a voice of its own that goes away when the clip ends.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, const VoiceParams& params);

    // Listener pause: silence, and every voice holds its place until un-paused.
    void SetListenerPaused(bool paused);
    bool listenerPaused() const;
    void SetMasterVolume(float volume);

    // Overwrites `frames` interleaved stereo frames. Called from the device thread.
    void Mix(float* out, int frames);
    // Moves voices on by `frames` without producing sound (a run with no device).
    void Advance(int frames);

    int playingVoiceCount() const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;  // frames into the clip
        VoiceParams params;
        bool playing = false;
        bool paused = false;
        bool oneShot = false;
    };

    void mixLocked(float* out, int frames);
    static bool audible(const Voice& v, bool listenerPaused);
    // Advances one voice by `frames` output frames, adding to `out` when it is not null.
    void render(Voice& v, float* out, int frames) const;

    mutable std::mutex mutex_;
    int sampleRate_;
    std::map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
    bool listenerPaused_ = false;
    float masterVolume_ = 1.0f;
};

}  // namespace talon

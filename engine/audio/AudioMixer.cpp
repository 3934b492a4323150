/*
 * Mixes voices into one stereo stream. Voices live in a map by id, and the public methods take the
 * mutex before touching them, since the game changes voices while an audio thread may be mixing. A
 * caller creates a voice, sets its parameters and plays a clip; Mix then adds up the audible
 * voices, while Advance moves them on without sound. One-shot voices are erased by either once
 * they end, others stay until ReleaseVoice.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace talon {

AudioMixer::AudioMixer(int sampleRate) : sampleRate_(std::max(1, sampleRate)) {}

AudioMixer::VoiceId AudioMixer::CreateVoice() {
    std::lock_guard lock(mutex_);
    VoiceId id = nextId_++;
    // NoVoice is skipped when the counter comes round, since it stands for no voice at all.
    if (nextId_ == NoVoice) nextId_ = 1;
    voices_[id] = Voice{};
    return id;
}

void AudioMixer::ReleaseVoice(VoiceId voice) {
    std::lock_guard lock(mutex_);
    voices_.erase(voice);
}

// Starts over whatever the voice was doing and lifts its pause, but keeps its parameters. An
// unknown id is ignored.
void AudioMixer::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float startSeconds) {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    v.clip = std::move(clip);
    v.paused = false;
    v.playing = v.clip && v.clip->samples() > 0;
    // Positions count the clip's own frames, not output frames: 0.5 s into a 22050 Hz clip is
    // 11025. A start at or past the end leaves the voice stopped.
    v.position = v.clip ? std::max(0.0, static_cast<double>(startSeconds) * v.clip->frequency()) : 0.0;
    if (v.clip && v.position >= v.clip->samples()) v.playing = false;
}

void AudioMixer::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.playing = false;
        it->second.paused = false;
        it->second.position = 0.0;
    }
}

void AudioMixer::SetPaused(VoiceId voice, bool paused) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void AudioMixer::SetParams(VoiceId voice, const VoiceParams& params) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
}

void AudioMixer::Seek(VoiceId voice, float seconds) {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.clip) return;
    Voice& v = it->second;
    double frames = v.clip->samples();
    double at = std::max(0.0, static_cast<double>(seconds) * v.clip->frequency());
    // Depends on the loop flag set by then, so SetParams comes first. Seeking to 2.5 s in a 2 s
    // clip lands at 0.5 s when looping; otherwise it stops at the end. A stopped voice is not
    // started again.
    v.position = v.params.loop ? std::fmod(at, frames) : std::min(at, frames);
    if (!v.params.loop && at >= frames) v.playing = false;
}

float AudioMixer::Position(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.clip) return 0.0f;
    return static_cast<float>(it->second.position / it->second.clip->frequency());
}

// False while the voice itself is paused, where IsStarted stays true. Neither looks at the
// listener's pause.
bool AudioMixer::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.playing && !it->second.paused;
}

bool AudioMixer::IsStarted(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.playing;
}

// The id is not given back, so the parameters are fixed for the sound's whole life and it cannot
// be stopped on its own.
void AudioMixer::PlayOneShot(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    if (!clip || clip->samples() == 0) return;
    std::lock_guard lock(mutex_);
    VoiceId id = nextId_++;
    if (nextId_ == NoVoice) nextId_ = 1;
    Voice v;
    v.clip = std::move(clip);
    v.params = params;
    // A looping voice would never end, and so never be erased.
    v.params.loop = false;
    v.playing = true;
    v.oneShot = true;
    voices_[id] = std::move(v);
}

void AudioMixer::SetListenerPaused(bool paused) {
    std::lock_guard lock(mutex_);
    listenerPaused_ = paused;
}

bool AudioMixer::listenerPaused() const {
    std::lock_guard lock(mutex_);
    return listenerPaused_;
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

int AudioMixer::playingVoiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&](const auto& p) {
        return audible(p.second, listenerPaused_);
    }));
}

// Audible means due to move on, not loud: a voice at volume 0 still counts and still reaches its
// end.
bool AudioMixer::audible(const Voice& v, bool listenerPaused) {
    return v.playing && !v.paused && v.clip && (!listenerPaused || v.params.ignoreListenerPause);
}

void AudioMixer::Mix(float* out, int frames) {
    std::lock_guard lock(mutex_);
    mixLocked(out, frames);
}

void AudioMixer::Advance(int frames) {
    std::lock_guard lock(mutex_);
    for (auto& [id, v] : voices_)
        if (audible(v, listenerPaused_)) render(v, nullptr, frames);
    // Erased after the loop, because removing entries while walking the map would break the
    // iteration.
    std::erase_if(voices_, [](const auto& p) { return p.second.oneShot && !p.second.playing; });
}

// The caller holds the mutex. The buffer is cleared first because render adds to it.
void AudioMixer::mixLocked(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    for (auto& [id, v] : voices_)
        if (audible(v, listenerPaused_)) render(v, out, frames);
    std::erase_if(voices_, [](const auto& p) { return p.second.oneShot && !p.second.playing; });
    // Volume is applied to the sum before clamping: two voices at 0.8 make 1.6, which a master
    // volume of 0.5 brings to 0.8 with no clipping.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i] * masterVolume_, -1.0f, 1.0f);
}

// Linear interpolation between neighbouring frames; a looping clip wraps to its start for
// the neighbour of its last frame, a one-off clip fades into silence.
void AudioMixer::render(Voice& v, float* out, int frames) const {
    const AudioClip& clip = *v.clip;
    const int clipFrames = clip.samples();
    const int channels = clip.channels();
    // Clip frames per output frame: a 22050 Hz clip at pitch 1 into 44100 Hz moves 0.5 each time.
    // A negative pitch counts as 0, which holds the voice in place.
    const double step = std::max(0.0f, v.params.pitch) * static_cast<double>(clip.frequency()) / sampleRate_;
    const float left = v.params.volume * v.params.gainLeft;
    const float right = v.params.volume * v.params.gainRight;
    if (!out) {  // nothing to hear: jump straight to where the voice ends up
        v.position += step * frames;
        if (v.position >= clipFrames) {
            if (v.params.loop) {
                v.position = std::fmod(v.position, static_cast<double>(clipFrames));
            } else {
                v.playing = false;
                v.position = 0.0;
            }
        }
        return;
    }
    for (int i = 0; i < frames; ++i) {
        int at = static_cast<int>(v.position);
        float frac = static_cast<float>(v.position - at);
        int next = at + 1;
        if (next >= clipFrames) next = v.params.loop ? 0 : -1;
        auto value = [&](int channel) {
            float a = clip.Sample(at, channel);
            float b = next >= 0 ? clip.Sample(next, channel) : 0.0f;
            // At position 2.25, with 0.4 in frame 2 and 0.8 in frame 3, this gives 0.5.
            return a + (b - a) * frac;
        };
        float l = value(0);
        // A mono clip feeds both sides; channels past the second are not heard.
        float r = channels > 1 ? value(1) : l;
        out[2 * i] += l * left;
        out[2 * i + 1] += r * right;
        v.position += step;
        if (v.position >= clipFrames) {
            if (!v.params.loop) {
                v.playing = false;
                v.position = 0.0;
                // The rest of the buffer gets nothing more from this voice.
                return;
            }
            // Keeps the overshoot so the loop stays in time: in a 100-frame clip, 100.25 becomes
            // 0.25, not 0.
            v.position = std::fmod(v.position, static_cast<double>(clipFrames));
        }
    }
}

}  // namespace talon

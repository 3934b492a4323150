/*
 * Plays each source through one voice in the running mixer, made the first time it is needed, and
 * keeps a list of every live source for the audio system to walk. Play sends the current
 * parameters and then starts the clip; after that, Sync compares the fields with what was last
 * sent and passes on only differences. The mixer is held weakly, so a source never keeps a
 * replaced one alive, and each call locks it and checks for a voice first. A voice id has meaning
 * only in the mixer that made it, so mixer_ and voice_ change together.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

namespace talon {
namespace {

// Never destroyed: sources still in the scene when the program exits unregister after
// ordinary statics are gone.
std::vector<AudioSource*>& sources() {
    static auto* all = new std::vector<AudioSource*>();
    return *all;
}

}  // namespace

// "time" is registered through its accessors, so a write goes through setTime and either seeks a
// started voice or is kept for the next Play.
TALON_REGISTER(AudioSource, TypeBuilder<AudioSource>("AudioSource")
                                .field("clip", &AudioSource::clip)
                                .field("volume", &AudioSource::volume)
                                .field("pitch", &AudioSource::pitch)
                                .field("loop", &AudioSource::loop)
                                .field("playOnAwake", &AudioSource::playOnAwake)
                                .field("mute", &AudioSource::mute)
                                .field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
                                .field("spatialBlend", &AudioSource::spatialBlend)
                                .field("minDistance", &AudioSource::minDistance)
                                .field("maxDistance", &AudioSource::maxDistance)
                                .field("rolloffMode", &AudioSource::rolloffMode)
                                .property("time", &AudioSource::time, &AudioSource::setTime)
                                .method("Play", &AudioSource::Play)
                                .method("Stop", &AudioSource::Stop)
                                .method("Pause", &AudioSource::Pause)
                                .method("UnPause", &AudioSource::UnPause));

AudioSource::AudioSource() {
    RegisterAudioClipLoader();
    sources().push_back(this);
}

// The mixer may already be gone, in which case there is no voice left to release.
AudioSource::~AudioSource() {
    std::erase(sources(), this);
    if (auto mixer = mixer_.lock(); mixer && voice_ != AudioMixer::NoVoice) mixer->ReleaseVoice(voice_);
}

const std::vector<AudioSource*>& AudioSource::All() { return sources(); }

AudioSource* AudioSource::CreateSilentLoop(const char* name, Transform* parent, const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return nullptr;
    auto* source = GameObject::Create(name, parent)->AddComponent<AudioSource>();
    // OnEnable plays only when both playOnAwake and a clip are set. Clearing the flag before
    // assigning the clip means the two are at no moment set together.
    source->playOnAwake = false;
    source->clip = clip;
    source->loop = true;
    source->volume = 0.0f;
    return source;
}

// The raw pointer returned stays good because the audio system shares ownership of the mixer; use
// it within the call and don't store it for later use.
AudioMixer* AudioSource::voiceMixer() {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return nullptr;
    std::shared_ptr<AudioMixer> current = audio->sharedMixer();
    if (mixer_.lock() != current) {  // first use, or the audio system was replaced
        if (auto old = mixer_.lock(); old && voice_ != AudioMixer::NoVoice) old->ReleaseVoice(voice_);
        mixer_ = current;
        voice_ = current->CreateVoice();
        // Forgetting the last receiver makes the next Sync send everything to the new voice.
        // Nothing here restarts a clip that was playing in the old mixer.
        sentTo_ = nullptr;
    }
    return current.get();
}

// With no active listener the defaults stand: ears at the origin, with +X to the right.
AudioSource::Ears AudioSource::Ears::Now() {
    Ears e;
    if (AudioListener* listener = AudioListener::Active()) {
        e.at = listener->transform()->position();
        e.right = listener->transform()->right();
    }
    return e;
}

VoiceParams AudioSource::currentParams(const Ears& ears) const {
    VoiceParams p;
    // Clamped on every send, not in the field: a volume of 1.5 stays 1.5 in the source but reaches
    // the mixer as 1.
    p.volume = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    p.pitch = pitch;
    p.loop = loop;
    p.ignoreListenerPause = ignoreListenerPause;
    // A silent voice's placement is never heard: it is worked out only for one that sounds.
    if (spatialBlend > 0.0f && p.volume > 0.0f && gameObject()) {
        StereoGain g = SpatialGain(transform()->position(), ears.at, ears.right, spatialBlend, minDistance, maxDistance, rolloffMode);
        p.gainLeft = g.left;
        p.gainRight = g.right;
    }
    return p;
}

namespace {
// Exact comparison is intended: with a tolerance, a slow fade could move in steps too small to be
// sent.
bool SameParams(const VoiceParams& a, const VoiceParams& b) {
    return a.volume == b.volume && a.pitch == b.pitch && a.loop == b.loop && a.gainLeft == b.gainLeft &&
           a.gainRight == b.gainRight && a.ignoreListenerPause == b.ignoreListenerPause;
}
}  // namespace

void AudioSource::Sync() { Sync(Ears::Now()); }

void AudioSource::Sync(const Ears& ears) {
    if (voice_ == AudioMixer::NoVoice) return;  // never played: nothing to tell the mixer
    const VoiceParams params = currentParams(ears);
    // Most loops sit silent or unchanged from one frame to the next: each send takes the
    // mixer's lock, so only changes go (again at once to a new mixer).
    const AudioSystem* audio = AudioSystem::Current();
    // sentTo_ is a bare pointer and says nothing about lifetime, so expired() confirms that the
    // mixer this voice belongs to still exists.
    if (audio && audio->sharedMixer().get() == sentTo_ && !mixer_.expired() && SameParams(params, sent_)) return;
    if (AudioMixer* mixer = voiceMixer()) {
        mixer->SetParams(voice_, params);
        sent_ = params;
        sentTo_ = mixer;
    }
}

void AudioSource::Play() {
    AudioMixer* mixer = voiceMixer();
    float start = startTime_;
    // Used up even when there is no mixer. After setTime(2.5) on a stopped source, the next Play
    // starts at 2.5 seconds and the one after it at 0.
    startTime_ = 0.0f;
    if (!mixer) return;
    sent_ = currentParams();
    sentTo_ = mixer;
    // Parameters go before the start, as the device thread may mix between the two calls and would
    // otherwise sound the clip at the old volume.
    mixer->SetParams(voice_, sent_);
    mixer->Play(voice_, clip, start);
}

void AudioSource::Stop() {
    startTime_ = 0.0f;
    if (auto mixer = mixer_.lock(); mixer && voice_ != AudioMixer::NoVoice) mixer->Stop(voice_);
}

void AudioSource::Pause() {
    if (auto mixer = mixer_.lock(); mixer && voice_ != AudioMixer::NoVoice) mixer->SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    if (auto mixer = mixer_.lock(); mixer && voice_ != AudioMixer::NoVoice) mixer->SetPaused(voice_, false);
}

// The sound keeps the parameters it had at this call, since Sync updates only voice_. The scale
// applies after the clamp, so volume 0.5 with a scale of 3 gives 1.5.
void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    AudioMixer* mixer = voiceMixer();
    if (!mixer || !oneShot) return;
    VoiceParams p = currentParams();
    p.volume *= std::max(0.0f, volumeScale);
    mixer->PlayOneShot(oneShot, p);
}

bool AudioSource::isPlaying() const {
    auto mixer = mixer_.lock();
    return mixer && voice_ != AudioMixer::NoVoice && mixer->IsPlaying(voice_);
}

// A paused voice still counts as started and reports its real position; a stopped or ended one
// reports where the next Play will begin.
float AudioSource::time() const {
    auto mixer = mixer_.lock();
    if (!mixer || voice_ == AudioMixer::NoVoice || !mixer->IsStarted(voice_)) return startTime_;
    return mixer->Position(voice_);
}

void AudioSource::setTime(float seconds) {
    seconds = std::max(0.0f, seconds);
    auto mixer = mixer_.lock();
    if (mixer && voice_ != AudioMixer::NoVoice && mixer->IsStarted(voice_)) mixer->Seek(voice_, seconds);
    else startTime_ = seconds;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

// Stop also drops a time set beforehand, so a source enabled again starts from the beginning.
void AudioSource::OnDisable() { Stop(); }

}  // namespace talon

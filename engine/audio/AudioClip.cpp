/*
 * Turns WAV bytes into clips of interleaved floats and lets scene data refer to clips by name.
 * LoadWavFile reads a file whole and hands it to FromWav, which has SDL parse it, checks the
 * format and converts the samples without changing rate or channel count. Bad input gives nullptr
 * rather than an exception.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace talon {

// frames_ is declared before data_, so data.size() is read before the vector is moved away; keep
// that order. A partial last frame is not counted: 7 floats in stereo make 3 frames.
AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> data)
    : name_(std::move(name)),
      frequency_(std::max(1, frequency)),
      channels_(std::max(1, channels)),
      frames_(static_cast<int>(data.size() / static_cast<size_t>(std::max(1, channels)))),
      data_(std::move(data)) {}

float AudioClip::Sample(int frame, int channel) const {
    if (frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) return 0.0f;
    // Samples are interleaved: in a stereo clip, frame 3 of channel 1 is at 3 * 2 + 1 = 7.
    return data_[static_cast<size_t>(frame) * static_cast<size_t>(channels_) + static_cast<size_t>(channel)];
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const void* bytes, size_t size, const std::string& name) {
    if (!bytes || size == 0 || size > static_cast<size_t>(INT32_MAX)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!rw) return nullptr;
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw, on failure too, so it must not be closed here.
    if (!SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length)) {
        Log::Warning("audio: \"" + name + "\" is not a readable WAV: " + SDL_GetError());
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip;
    SDL_AudioCVT cvt;
    int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
    // frameBytes is tested before it divides. At 44100 Hz the limit is 44100 * 600 = 26460000
    // frames.
    bool sane = wav.channels >= 1 && wav.freq > 0 && frameBytes > 0 &&
                length / static_cast<Uint32>(frameBytes) <= static_cast<Uint32>(wav.freq) * MaxSeconds;
    if (sane && SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, wav.channels, wav.freq) >= 0) {
        cvt.len = static_cast<int>(length);
        // SDL converts in place, so the buffer needs room for the largest stage. 1000 bytes of
        // 16-bit samples grow to 2000 bytes, or 500 floats.
        std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
        std::memcpy(work.data(), buffer, length);
        cvt.buf = work.data();
        if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
            size_t count = static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len) / sizeof(float);
            std::vector<float> samples(count);
            std::memcpy(samples.data(), work.data(), count * sizeof(float));
            clip = std::make_shared<AudioClip>(name, wav.freq, wav.channels, std::move(samples));
        }
    }
    if (!sane) Log::Warning("audio: \"" + name + "\" has an impossible format or is too long");
    SDL_FreeWAV(buffer);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWavFile(const std::string& path, const std::string& name) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    Sint64 size = SDL_RWsize(rw);
    std::vector<Uint8> bytes(size > 0 ? static_cast<size_t>(size) : 0);
    size_t read = bytes.empty() ? 0 : SDL_RWread(rw, bytes.data(), 1, bytes.size());
    SDL_RWclose(rw);
    // A short read is a failure. An unknown or zero size leaves bytes empty, which FromWav turns
    // down.
    if (read != bytes.size()) return nullptr;
    return FromWav(bytes.data(), bytes.size(), name);
}

Json FieldCodec<std::shared_ptr<AudioClip>>::Write(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return nullptr;
    return clip->name();
}

void FieldCodec<std::shared_ptr<AudioClip>>::Read(const Json& json, std::shared_ptr<AudioClip>& clip, LoadContext*) {
    if (json.is_null()) {
        clip.reset();
        return;
    }
    // Any other JSON type leaves the field's present clip in place; only null clears it.
    if (!json.is_string()) return;
    RegisterAudioClipLoader();
    clip = Resources::Load<AudioClip>(json.get<std::string>());
}

}  // namespace talon

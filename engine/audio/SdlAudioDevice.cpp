/*
 * Opens an SDL audio output and feeds it from an AudioMixer. Opening tries the default driver
 * first and SDL's dummy driver second, then builds the mixer at the rate SDL granted and unpauses
 * the device. From there SDL calls back on its own thread for each block of samples, and the mixer
 * fills it. Destruction closes the device before giving up the audio subsystem.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace talon {
namespace {

// Opens the default output of the current driver; 0 on failure.
SDL_AudioDeviceID openOutput(int wantedRate, void* user, SDL_AudioCallback callback, SDL_AudioSpec& obtained) {
    SDL_AudioSpec wanted{};
    wanted.freq = wantedRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = callback;
    wanted.userdata = user;
    // Only the rate may differ from the request. SDL converts the sample format and channel count
    // itself, so the callback can rely on stereo floats.
    return SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
}

bool startAudio(const char* driver) {
    if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(int wantedRate, std::shared_ptr<AudioMixer>& mixerOut) {
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    SDL_AudioSpec obtained{};
    SDL_AudioDeviceID id = 0;
    if (startAudio(nullptr)) {
        id = openOutput(wantedRate, device.get(), &SdlAudioDevice::callback, obtained);
        // Gives back the reference taken by startAudio. While the subsystem stayed up, a second
        // start would keep the first driver and ignore the dummy hint.
        if (!id) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (!id) {
        // A machine without a sound card (CI, a server) still gets a running device.
        Log::Message(std::string("audio: no sound output (") + SDL_GetError() + "), using the dummy driver");
        if (startAudio("dummy")) {
            id = openOutput(wantedRate, device.get(), &SdlAudioDevice::callback, obtained);
            if (!id) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!id) {
        Log::Warning(std::string("audio: cannot open any audio device: ") + SDL_GetError());
        // On failure mixerOut keeps whatever it held before.
        return nullptr;
    }
    device->device_ = id;
    device->rate_ = obtained.freq;
    const char* driver = SDL_GetCurrentAudioDriver();
    device->driver_ = driver ? driver : "";
    device->mixer_ = std::make_shared<AudioMixer>(obtained.freq);
    mixerOut = device->mixer_;
    SDL_PauseAudioDevice(id, 0);  // devices open paused; start pulling only once the mixer exists
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioDevice::callback(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // One frame is two 4-byte floats, so 8192 bytes make 1024 frames.
    int frames = bytes / static_cast<int>(2 * sizeof(float));
    if (device->mixer_) device->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
    else SDL_memset(stream, 0, static_cast<size_t>(bytes));
}

}  // namespace talon

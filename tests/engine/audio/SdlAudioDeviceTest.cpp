#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace talon {
namespace {

// A machine whose sound output cannot be opened still gets a running device: the dummy
// driver pulls buffers on its thread, so sounds advance and end as they would.
TEST(SdlAudioDeviceTest, FallsBackToTheDummyDriverAndMixesOnItsThread) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
    std::shared_ptr<AudioMixer> mixer;
    auto device = SdlAudioDevice::Open(22050, mixer);
    ASSERT_TRUE(device);
    ASSERT_TRUE(mixer);
    EXPECT_EQ(device->driverName(), "dummy");
    EXPECT_EQ(mixer->sampleRate(), device->sampleRate());

    auto clip = std::make_shared<AudioClip>("long", 22050, 1, std::vector<float>(22050 * 4, 0.1f));
    auto voice = mixer->CreateVoice();
    mixer->Play(voice, clip);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (mixer->Position(voice) == 0.0f && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(mixer->Position(voice), 0.0f);
    device.reset();
    SDL_Quit();
}

}  // namespace
}  // namespace talon
